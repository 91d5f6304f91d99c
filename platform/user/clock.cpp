// The clock that GetTickCount answers and timers run on, virtual or real (win16/host.h), and
// the waits that let virtual time pass.
#include "timers.h"
#include "user_internal.h"

#include "../kernel/reset.h"

#include <chrono>
#include <thread>

namespace win16::internal {
namespace {

struct ClockState {
    TimeMode mode = TimeMode::Virtual;
    DWORD virtualNow = 0;
    bool waitPending = false; // a wait asked for inside a modal loop's step
    DWORD waitUntil = 0;
};

ClockState &State() {
    static ClockState state;
    return state;
}

using Steady = std::chrono::steady_clock;
const Steady::time_point kStart = Steady::now();

DWORD RealNow() {
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - kStart).count());
}

ResetHook resetClock{[] { State() = ClockState{}; }};

// Time that runs on: is `a` at or after `b` (the clock wraps after 49 days).
bool NotBefore(DWORD a, DWORD b) { return int32_t(a - b) >= 0; }

} // namespace

DWORD ClockNow() { return State().mode == TimeMode::Real ? RealNow() : State().virtualNow; }

void AskToPassTime(DWORD until) {
    ClockState &s = State();
    if (!s.waitPending || NotBefore(until, s.waitUntil))
        s.waitUntil = until;
    s.waitPending = true;
}

bool PassPendingTime() {
    ClockState &s = State();
    if (!s.waitPending || s.mode != TimeMode::Virtual)
        return false;
    DWORD due = 0;
    if (NextTimerDue(s.virtualNow, due) && !NotBefore(due, s.waitUntil + 1)) {
        s.virtualNow = due;
        return true;
    }
    s.virtualNow = s.waitUntil;
    s.waitPending = false;
    return true;
}

namespace {

// Lets virtual time pass up to `until` with every task handling its timers as they fall due.
void PassTimeTo(DWORD until) {
    ClockState &s = State();
    for (;;) {
        win16::PumpAllTasks();
        DWORD due = 0;
        if (!NextTimerDue(s.virtualNow, due) || NotBefore(due, until + 1))
            break;
        s.virtualNow = due;
    }
    if (NotBefore(until, s.virtualNow))
        s.virtualNow = until;
    win16::PumpAllTasks();
}

} // namespace

void FinishPendingWait() {
    ClockState &s = State();
    if (!s.waitPending || InInputStep())
        return;
    s.waitPending = false;
    PassTimeTo(s.waitUntil);
}

} // namespace win16::internal

using namespace win16::internal;

DWORD GetTickCount(void) { return ClockNow(); }
DWORD GetCurrentTime(void) { return ClockNow(); }

namespace win16 {

void SetTimeMode(TimeMode mode) {
    ClockState &s = State();
    if (s.mode == mode)
        return;
    // The clock goes on from where it stands: virtual time starts at the real time.
    if (mode == TimeMode::Virtual)
        s.virtualNow = RealNow();
    s.mode = mode;
    s.waitPending = false;
}

TimeMode GetTimeMode() { return State().mode; }

void PumpAllTasks() {
    for (HTASK task : AllTasks())
        PumpMessages(task);
}

long MillisecondsToNextTimer() {
    DWORD now = ClockNow(), due = 0;
    if (!NextTimerDue(now - 1, due))
        return -1;
    return NotBefore(now, due) ? 0 : long(due - now);
}

void Wait(DWORD ms) {
    ClockState &s = State();
    DWORD until = ClockNow() + ms;
    if (s.mode == TimeMode::Real) {
        // Real time passes by itself; the tasks take their timers as they fall due.
        while (!NotBefore(ClockNow(), until)) {
            if (!InInputStep())
                PumpAllTasks();
            DWORD now = ClockNow(), due = 0;
            DWORD next = NextTimerDue(now, due) && NotBefore(until, due) ? due : until;
            if (!NotBefore(now, next))
                std::this_thread::sleep_for(std::chrono::milliseconds(next - now));
        }
        return;
    }
    if (InInputStep()) {
        // A modal loop asked for this step: it lets the time pass once its queues are empty,
        // taking each timer as it falls due.
        AskToPassTime(until);
        return;
    }
    PassTimeTo(until);
}

} // namespace win16
