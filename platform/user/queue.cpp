// Posted messages: each task's queue, PostMessage, PeekMessage, GetMessage, WM_QUIT, and the
// waiting loop that lets the other tasks run and asks the input source for the next step.
#include "caption95.h"
#include "keyboard_internal.h"
#include "scroll_bars.h"
#include "timers.h"
#include "user_internal.h"

#include "../gdi/gdi_user.h"

#include <win16/kernel.h>

namespace win16::internal {
namespace {

// A queue that grows past this is a runaway loop; PostMessage then fails.
constexpr size_t kQueueLimit = 100000;

DWORD &Clock() {
    static DWORD clock = 0;
    return clock;
}
DWORD &LastMessageTime() {
    static DWORD time = 0;
    return time;
}

bool Matches(const MSG &m, HWND filter, UINT first, UINT last) {
    if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd))
        return false;
    if (first == 0 && last == 0)
        return true;
    return m.message >= first && m.message <= last;
}

bool Enqueue(HTASK task, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool front = false) {
    Task *t = FindTask(task);
    if (!t || t->queue.size() >= kQueueLimit)
        return false;
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = ++Clock();
    if (front)
        t->queue.push_front(m);
    else
        t->queue.push_back(m);
    return true;
}

// Dispatches the messages waiting for the other tasks (their timers' included), as those
// tasks, the way their own loops would when the waiting task yields. Answers whether
// anything ran.
bool RunOtherTasks(HTASK waiting) {
    bool ran = false;
    for (HTASK other : AllTasks()) {
        if (other == waiting)
            continue;
        for (;;) {
            Task *t = FindTask(other);
            if (!t || (!t->queue.empty() && t->queue.front().message == WM_QUIT))
                break;
            MSG m;
            if (!t->queue.empty()) {
                m = t->queue.front();
                t->queue.pop_front();
            } else if (!TakeTimerMessage(other, &m, HWND{}, 0, 0, true)) {
                break;
            }
            LastMessageTime() = m.time;
            TaskScope scope(other);
            DispatchAsOwnLoop(m);
            ran = true;
        }
    }
    return ran;
}

int &InputStepDepth() {
    static int depth = 0;
    return depth;
}

struct InputStepScope {
    InputStepScope() { ++InputStepDepth(); }
    ~InputStepScope() { --InputStepDepth(); }
};

std::string TaskLoopName(HTASK task) {
    Task *t = FindTask(task);
    return "message loop of task \"" + (t ? t->moduleName : std::string()) + "\"";
}

} // namespace

bool InInputStep() { return InputStepDepth() > 0; }

bool TakeMessage(Task &task, MSG *msg, HWND filter, UINT first, UINT last, bool remove) {
    for (auto it = task.queue.begin(); it != task.queue.end(); ++it) {
        if (!Matches(*it, filter, first, last))
            continue;
        *msg = *it;
        if (remove) {
            task.queue.erase(it);
            NoteKeyMessageTaken(*msg);
        }
        LastMessageTime() = msg->time;
        return true;
    }
    // A window with something to paint gets its WM_PAINT once nothing else is waiting.
    bool paintWanted = (first == 0 && last == 0) || (WM_PAINT >= first && WM_PAINT <= last);
    if (paintWanted && TakePaintMessage(task.handle, msg, filter)) {
        LastMessageTime() = msg->time;
        return true;
    }
    bool quitWanted = (first == 0 && last == 0) || (WM_QUIT >= first && WM_QUIT <= last);
    if (task.quitPending && quitWanted) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(task.quitCode);
        msg->time = Clock();
        if (remove)
            task.quitPending = false;
        return true;
    }
    // Timers last of all, as on Windows.
    if (TakeTimerMessage(task.handle, msg, filter, first, last, remove)) {
        LastMessageTime() = msg->time;
        return true;
    }
    return false;
}

WaitResult WaitForMessage(HTASK task, MSG *msg, HWND filter, UINT first, UINT last,
                          const std::function<bool()> &stop, const std::string &what) {
    for (;;) {
        if (stop && stop())
            return WaitResult::Stopped;
        Task *t = FindTask(task);
        if (!t)
            return WaitResult::Quit;
        if (TakeMessage(*t, msg, filter, first, last, true))
            return msg->message == WM_QUIT ? WaitResult::Quit : WaitResult::Message;
        if (RunOtherTasks(task))
            continue;
        // A wait step asked for time to pass: it does while everyone is idle, a timer at a time.
        if (PassPendingTime())
            continue;
        InputSource *source = win16::GetInputSource();
        bool stepped = false;
        if (source) {
            win16::InputSettled();
            InputStepScope scope;
            stepped = source->Step();
        }
        if (!stepped)
            throw win16::NoInput(what + " is waiting for input, but no input is left");
    }
}

void DispatchAsOwnLoop(const MSG &msg) {
    if (TranslateTaskAccelerators(msg))
        return;
    HWND top = TopLevelAncestor(msg.hwnd);
    Window *w = FindWindowRecord(top);
    if (w && w->isDialog) {
        MSG copy = msg;
        if (IsDialogMessage(top, &copy))
            return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

void ForgetInputState() {
    Clock() = 0;
    LastMessageTime() = 0;
}

} // namespace win16::internal

using namespace win16::internal;

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd == HWND{})
        return Enqueue(GetCurrentTask(), hWnd, Msg, wParam, lParam);
    if (hWnd == HWND_TOPMOST) { // 0xFFFF: every top-level window
        for (HWND top : TopLevelOrder())
            if (Window *w = FindWindowRecord(top))
                Enqueue(w->task, top, Msg, wParam, lParam);
        return TRUE;
    }
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    return Enqueue(w->task, hWnd, Msg, wParam, lParam);
}

BOOL PostAppMessage(HTASK hTask, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return Enqueue(hTask, HWND{}, Msg, wParam, lParam);
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                 UINT wRemoveMsg) {
    if (!lpMsg)
        return FALSE;
    return TakeMessage(CurrentTaskRecord(), lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax,
                       (wRemoveMsg & PM_REMOVE) != 0);
}

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    MSG local{};
    MSG *msg = lpMsg ? lpMsg : &local;
    HTASK task = GetCurrentTask();
    WaitResult r = WaitForMessage(task, msg, hWnd, wMsgFilterMin, wMsgFilterMax, {},
                                  TaskLoopName(task));
    return r == WaitResult::Message;
}

void PostQuitMessage(int nExitCode) {
    Task &t = CurrentTaskRecord();
    t.quitPending = true;
    t.quitCode = nExitCode;
}

DWORD GetMessageTime(void) { return LastMessageTime(); }

BOOL TranslateMessage(const MSG *lpMsg) {
    if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    // The character of the key with Shift and Ctrl as they were when the key was taken.
    int ch = KeyCharacter(lpMsg->wParam);
    Window *w = FindWindowRecord(lpMsg->hwnd);
    if (ch < 0 || !w)
        return FALSE;
    UINT charMessage = lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Characters come before any further input, as keyboard input waits behind posted messages.
    return Enqueue(w->task, lpMsg->hwnd, charMessage, static_cast<WPARAM>(ch), lpMsg->lParam, true);
}

LONG DispatchMessage(const MSG *lpMsg) {
    if (!lpMsg)
        return 0;
    // A timer without a window still calls its procedure.
    if (lpMsg->hwnd == HWND{} && DispatchTimerMessage(*lpMsg))
        return 0;
    Window *w = FindWindowRecord(lpMsg->hwnd);
    if (!w)
        return 0;
    // A press held on a scroll bar takes the mouse before the window does.
    if (ScrollTrackTakes(*lpMsg) || CaptionButtonTakes(*lpMsg))
        return 0;
    // A timer with a procedure calls it; the stand-in's own timers their handler.
    if (DispatchTimerMessage(*lpMsg))
        return 0;
    LONG result = CallAsWindowTask(lpMsg->hwnd, w->proc, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
    SyncOverlays(); // what the message drew lies under the caret and the outline again
    return result;
}

bool win16::InputStepRunning() { return win16::internal::InInputStep(); }
