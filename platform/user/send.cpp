// Sent messages: a window procedure always runs as the task that owns its window.
#include "user_internal.h"

#include <win16/kernel.h>

namespace win16::internal {
namespace {

// Returned by reference so that CallAsWindowTask can save the flag, set it and put it back.
bool &SentFromOtherTask() {
    static bool flag = false;
    return flag;
}

} // namespace

LRESULT CallAsWindowTask(HWND hwnd, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return 0;
    Window *w = FindWindowRecord(hwnd);
    HTASK caller = GetCurrentTask();
    HTASK target = w ? w->task : caller;
    // The destructor puts both values back even when the procedure throws, so nested sends unwind
    // in order. The initializers run left to right: the task is switched and its previous value
    // kept, then the old flag is copied before it is overwritten.
    struct Restore {
        HTASK task;
        bool sent;
        ~Restore() {
            win16::SetCurrentTask(task);
            SentFromOtherTask() = sent;
        }
    } restore{win16::SetCurrentTask(target), SentFromOtherTask()};
    SentFromOtherTask() = target != caller;
    return proc(hwnd, msg, wParam, lParam);
}

} // namespace win16::internal

using namespace win16::internal;

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // The loop walks a copy and looks up each handle again, as a procedure may create or destroy
    // windows meanwhile.
    if (hWnd == HWND_TOPMOST) { // 0xFFFF: every top-level window
        for (HWND top : std::vector<HWND>(TopLevelOrder()))
            if (Window *w = FindWindowRecord(top))
                CallAsWindowTask(top, w->proc, Msg, wParam, lParam);
        return 0;
    }
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return 0;
    return CallAsWindowTask(hWnd, w->proc, Msg, wParam, lParam);
}

// Calls the procedure directly, so the current task and the InSendMessage flag stay as they are.
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

BOOL InSendMessage(void) { return SentFromOtherTask(); }
