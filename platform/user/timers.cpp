// SetTimer, KillTimer and the stand-in's own timers (timers.h): a table of timers, each due
// at a time of the clock, whose messages the message loop takes once nothing else waits.
//
// Decisions: an elapse of 0 counts as 1 millisecond (Windows 3.1 rounds every elapse up to its
// 55-millisecond tick; the stand-in keeps the elapse it is given). There is no limit on the
// number of timers. A timer without a window belongs to the task that set it; its id is the
// stand-in's choice (from 0x7000 on, never one in use) and its messages have no window.
#include "timers.h"
#include "user_internal.h"

#include "../kernel/reset.h"

#include <algorithm>
#include <vector>

namespace win16::internal {
namespace {

struct Timer {
    HWND hwnd{};
    HTASK task{};
    UINT id = 0;
    DWORD elapse = 1;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
    bool system = false;
    SystemTimerHandler handler = nullptr;
};

std::vector<Timer> &Table() {
    static std::vector<Timer> table;
    return table;
}

UINT &NextFreeId() {
    static UINT id = 0x7000;
    return id;
}

ResetHook resetTimers{[] { ForgetTimers(); }};

struct DestroyedHook {
    DestroyedHook() {
        AddWindowDestroyedHook([](HWND hwnd) {
            auto &t = Table();
            t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer &x) { return x.hwnd == hwnd && hwnd; }),
                    t.end());
        });
    }
} destroyedHook;

bool NotBefore(DWORD a, DWORD b) { return int32_t(a - b) >= 0; }

Timer *Find(HWND hwnd, UINT id, bool system, HTASK task) {
    for (Timer &t : Table())
        if (t.hwnd == hwnd && t.id == id && t.system == system && (hwnd || t.task == task))
            return &t;
    return nullptr;
}

Timer &Put(HWND hwnd, UINT id, UINT elapse, bool system) {
    HTASK task = hwnd ? GetWindowTask(hwnd) : GetCurrentTask();
    Timer *t = Find(hwnd, id, system, task);
    if (!t) {
        Table().push_back(Timer{});
        t = &Table().back();
    }
    t->hwnd = hwnd;
    t->task = task;
    t->id = id;
    t->system = system;
    t->elapse = elapse ? elapse : 1;
    t->due = ClockNow() + t->elapse;
    t->proc = nullptr;
    t->handler = nullptr;
    return *t;
}

bool Remove(HWND hwnd, UINT id, bool system) {
    auto &table = Table();
    HTASK task = GetCurrentTask();
    auto it = std::find_if(table.begin(), table.end(), [&](const Timer &t) {
        return t.hwnd == hwnd && t.id == id && t.system == system && (hwnd || t.task == task);
    });
    if (it == table.end())
        return false;
    table.erase(it);
    return true;
}

bool InFilter(const Timer &t, HWND filter, UINT first, UINT last) {
    if (filter && t.hwnd != filter && !IsChild(filter, t.hwnd))
        return false;
    UINT message = t.system ? kWmSysTimer : WM_TIMER;
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

} // namespace

void SetSystemTimer(HWND hwnd, UINT id, UINT elapse, SystemTimerHandler handler) {
    if (!FindWindowRecord(hwnd))
        return;
    Put(hwnd, id, elapse, true).handler = handler;
}

void KillSystemTimer(HWND hwnd, UINT id) { Remove(hwnd, id, true); }

bool TakeTimerMessage(HTASK task, MSG *msg, HWND filter, UINT first, UINT last, bool remove) {
    DWORD now = ClockNow();
    // The one that fell due first.
    Timer *pick = nullptr;
    for (Timer &t : Table())
        if (t.task == task && NotBefore(now, t.due) && InFilter(t, filter, first, last) &&
            (!pick || int32_t(t.due - pick->due) < 0))
            pick = &t;
    if (!pick)
        return false;
    *msg = MSG{};
    msg->hwnd = pick->hwnd;
    msg->message = pick->system ? kWmSysTimer : WM_TIMER;
    msg->wParam = WPARAM(pick->id);
    msg->lParam = reinterpret_cast<LPARAM>(pick->proc);
    msg->time = now;
    if (remove) {
        pick->due += pick->elapse;
        if (NotBefore(now, pick->due)) // ticks nobody took come as one message
            pick->due = now + pick->elapse;
    }
    return true;
}

bool DispatchTimerMessage(const MSG &msg) {
    if (msg.message == WM_TIMER && msg.lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg.lParam);
        HTASK task = msg.hwnd ? GetWindowTask(msg.hwnd) : GetCurrentTask();
        TaskScope scope(task);
        proc(msg.hwnd, WM_TIMER, UINT(msg.wParam), ClockNow());
        return true;
    }
    if (msg.message != kWmSysTimer)
        return false;
    Timer *t = Find(msg.hwnd, UINT(msg.wParam), true, HTASK{});
    if (t && t->handler) {
        SystemTimerHandler handler = t->handler;
        TaskScope scope(t->task);
        handler(msg.hwnd, UINT(msg.wParam));
    }
    return true;
}

bool NextTimerDue(DWORD after, DWORD &due) {
    bool any = false;
    for (const Timer &t : Table())
        if (int32_t(t.due - after) > 0 && (!any || int32_t(t.due - due) < 0)) {
            due = t.due;
            any = true;
        }
    return any;
}

void ForgetTimers() {
    Table().clear();
    NextFreeId() = 0x7000;
}

void ForgetTaskTimers(HTASK task) {
    auto &t = Table();
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer &x) { return x.task == task; }), t.end());
}

} // namespace win16::internal

using namespace win16::internal;

UINT SetTimer(HWND hWnd, UINT nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    if (hWnd && !FindWindowRecord(hWnd))
        return 0;
    if (!hWnd) {
        // A new id, never one of the task's timers in use.
        HTASK task = GetCurrentTask();
        UINT id;
        do {
            id = NextFreeId()++;
            if (NextFreeId() >= 0xFFF0)
                NextFreeId() = 0x7000;
        } while (Find(HWND{}, id, false, task));
        Put(HWND{}, id, uElapse, false).proc = lpTimerFunc;
        return id;
    }
    Put(hWnd, nIDEvent, uElapse, false).proc = lpTimerFunc;
    return nIDEvent ? nIDEvent : 1;
}

BOOL KillTimer(HWND hWnd, UINT uIDEvent) { return Remove(hWnd, uIDEvent, false) ? TRUE : FALSE; }
