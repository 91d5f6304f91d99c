// Timers of USER and the clock they run on, for the rest of the stand-in: the message loop
// takes WM_TIMER (and WM_SYSTIMER) from here once nothing else waits, and the waiting loop
// lets virtual time pass here when a wait step asked for it.
//
// A timer falls due every `elapse` milliseconds of the clock (win16/host.h: virtual time in
// tests and scripts, real time in qvview's window). While it is due the task that owns it
// gets one timer message when its queue holds nothing else (after WM_PAINT and WM_QUIT):
// WM_TIMER with the id in wParam and the timer procedure (or 0) in lParam, or WM_SYSTIMER for
// the stand-in's own timers (the caret's blink, a held scroll arrow). Taking the message
// makes it due again `elapse` later; a timer that fell due several times while nobody took
// its message (real time) gives one message, as on Windows.
#pragma once

#include "window_internal.h"

namespace win16::internal {

// Not in the public header: the message of the stand-in's own timers, which the message loop
// hands to their handler (DispatchMessage), whatever the window procedure does.
constexpr UINT kWmSysTimer = 0x0118;

// The stand-in's own timers: handler runs (as the window's task) each time the timer's
// message is dispatched. One timer per window and id; a second SetSystemTimer replaces it.
using SystemTimerHandler = void (*)(HWND hwnd, UINT id);
void SetSystemTimer(HWND hwnd, UINT id, UINT elapse, SystemTimerHandler handler);
void KillSystemTimer(HWND hwnd, UINT id);

struct Task;
// A timer message of the task that is due and matches the filter (a window and its children,
// a message range); remove: it is taken (the timer is due again `elapse` later).
bool TakeTimerMessage(HTASK task, MSG *msg, HWND filter, UINT first, UINT last, bool remove);
// DispatchMessage of WM_TIMER with a procedure and of WM_SYSTIMER: calls it and answers true;
// false for any other message.
bool DispatchTimerMessage(const MSG &msg);

// The clock now, in milliseconds (GetTickCount).
DWORD ClockNow();
// The earliest time after `after` at which a timer falls due; false when none does.
bool NextTimerDue(DWORD after, DWORD &due);

// A wait asked for inside a modal loop's input step: the loop lets the time pass (below)
// once its queues are empty. Virtual time only.
void AskToPassTime(DWORD until);
// The waiting loop's part: when a wait is pending, moves the virtual clock to the next time
// a timer falls due before its end (or to its end, which ends the wait); answers whether the
// clock moved.
bool PassPendingTime();
// A modal loop ended before the wait asked for inside it: outside any input step, the rest of
// the wait passes now (the loop that called this one, or the top, waits on).
void FinishPendingWait();

// For a reset, and for a task that goes.
void ForgetTimers();
void ForgetTaskTimers(HTASK task);

} // namespace win16::internal
