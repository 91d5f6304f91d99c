// Tasks: each program on the stand-in runs as a task with its own message queue.
#include "timers.h"
#include "user_internal.h"

#include <win16/kernel.h>

#include <algorithm>

namespace win16::internal {
namespace {

// Keeps the table of tasks by 16-bit handle, with their creation order, the current task and a
// default task made on demand. MakeTask adds a record to the map and the order list together, and
// DestroyTask and ForgetTasks take it out of both. PumpMessages drains one task's queue, while
// CurrentTaskRecord makes sure callers get a record even when no task was made current.
struct TaskState {
    std::map<WORD, Task> tasks;
    std::vector<HTASK> order;
    HTASK current{};
    HTASK defaultTask{};
    HandleCounter handles{0x0200};
};

TaskState &State() {
    static TaskState state;
    return state;
}

HTASK MakeTask(const char *moduleName) {
    auto &s = State();
    HTASK h = static_cast<HTASK>(s.handles.Next([&](WORD w) { return s.tasks.count(w) != 0; }));
    Task &t = s.tasks[h];
    t.handle = h;
    t.moduleName = moduleName ? moduleName : "";
    s.order.push_back(h);
    return h;
}

} // namespace

Task *FindTask(HTASK task) {
    auto &s = State();
    auto it = s.tasks.find(task);
    return it == s.tasks.end() ? nullptr : &it->second;
}

// A current handle that is zero or whose task has gone falls back to the default task, which is
// made at first need and then becomes current.
Task &CurrentTaskRecord() {
    auto &s = State();
    if (Task *t = FindTask(s.current))
        return *t;
    if (!FindTask(s.defaultTask))
        s.defaultTask = MakeTask("WIN16");
    s.current = s.defaultTask;
    return *FindTask(s.current);
}

std::vector<HTASK> AllTasks() { return State().order; }

void ForgetTasks() {
    auto &s = State();
    for (HTASK t : std::vector<HTASK>(s.order))
        DestroyTaskWindows(t);
    s.tasks.clear();
    s.order.clear();
    s.current = HTASK{};
    s.defaultTask = HTASK{};
    s.handles.Restart();
}

} // namespace win16::internal

using namespace win16::internal;

HTASK GetCurrentTask(void) { return CurrentTaskRecord().handle; }

namespace win16 {

HTASK CreateTask(const char *moduleName) { return MakeTask(moduleName); }

void DestroyTask(HTASK task) {
    auto &s = State();
    if (!FindTask(task))
        return;
    // Windows go while the task's record still exists, since their procedures run during
    // destruction and may ask for it.
    DestroyTaskWindows(task);
    ForgetTaskTimers(task);
    s.tasks.erase(task);
    s.order.erase(std::remove(s.order.begin(), s.order.end(), task), s.order.end());
    if (s.current == task)
        s.current = HTASK{};
    if (s.defaultTask == task)
        s.defaultTask = HTASK{};
}

HTASK SetCurrentTask(HTASK task) {
    auto &s = State();
    HTASK previous = s.current;
    // An unknown handle selects no task, so handing back a previous value of zero is valid.
    s.current = FindTask(task) ? task : HTASK{};
    return previous;
}

bool QueueEmpty(HTASK task) {
    Task *t = FindTask(task);
    return !t || (t->queue.empty() && !t->quitPending);
}

// False means WM_QUIT was taken; true means the queue ran dry or the task is gone.
bool PumpMessages(HTASK task) {
    if (!FindTask(task))
        return true;
    TaskScope scope(task);
    for (;;) {
        // Looked up afresh each round, because a dispatched message may destroy the task.
        Task *t = FindTask(task);
        if (!t)
            return true;
        MSG msg;
        if (!TakeMessage(*t, &msg, HWND{}, 0, 0, true))
            return true;
        if (msg.message == WM_QUIT)
            return false;
        DispatchAsOwnLoop(msg);
    }
}

} // namespace win16
