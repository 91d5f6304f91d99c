// State shared by the source files of USER: tasks and their queues, the window table, the
// class table, and the waiting loop behind GetMessage and the modal loops.
#pragma once

#include "window_internal.h"

#include <win16/host.h>
#include <win16/kernel.h>

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace win16::internal {

struct Task {
    HTASK handle{};
    std::string moduleName;
    std::deque<MSG> queue;
    bool quitPending = false; // PostQuitMessage: WM_QUIT comes when nothing else is waiting
    int quitCode = 0;
};

// nullptr for an unknown task.
Task *FindTask(HTASK task);
// The current task's record; a default task is made when no task was ever made current.
Task &CurrentTaskRecord();
// All tasks in creation order.
std::vector<HTASK> AllTasks();

// The next handle of a 16-bit handle space: never 0, never one in use, not soon reused.
class HandleCounter {
public:
    explicit HandleCounter(WORD first) : first_(first), next_(first) {}
    template <class InUse> WORD Next(InUse inUse) {
        for (;;) {
            WORD h = next_++;
            if (next_ >= 0xFFF0)
                next_ = first_;
            if (!inUse(h))
                return h;
        }
    }
    void Restart() { next_ = first_; }

private:
    WORD first_;
    WORD next_;
};

// ---- windows ----
std::map<WORD, std::unique_ptr<Window>> &WindowTable();
std::vector<HWND> &TopLevelOrder(); // top first; topmost windows before the others
void MakeTopOfZOrder(HWND hwnd);     // among its siblings, respecting topmost; owned ones follow
void PlaceInZOrder(HWND hwnd, HWND after); // after a sibling, HWND_TOP or HWND_BOTTOM
void DestroyAllWindows(); // for a reset
// Destroys every window of the task (top-level ones and what they own).
void DestroyTaskWindows(HTASK task);
// Runs the window procedure as the window's task.
LRESULT CallAsWindowTask(HWND hwnd, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam);

// Sets a window's rectangle (parent coordinates); sends WM_SIZE/WM_MOVE when they change.
void MoveWindowRecord(HWND hwnd, const RECT &to);
// Little-endian access to the window extra bytes; 0 outside them.
LONG ReadWindowExtra(HWND hwnd, int offset, int size);
LONG WriteWindowExtra(HWND hwnd, int offset, int size, DWORD value);

// ---- classes ----
void EnsureSystemClasses();
std::shared_ptr<const WindowClass> FindClass(LPCSTR name, HINSTANCE instance);
void ForgetClasses();

// ---- focus and activation ----
void WindowGoing(HWND hwnd); // moves focus, activation and capture away from a window
void ForgetFocus();

// ---- waiting for messages ----
enum class WaitResult { Message, Quit, Stopped };
// Takes the task's next posted message (filtered like PeekMessage). When the task has none
// it runs the other tasks' waiting messages, then asks the input source for a step; with no
// input left it throws NoInput with "<what> is waiting for input, but no input is left".
// stop (may be empty) is checked before each attempt; when it answers true, Stopped.
WaitResult WaitForMessage(HTASK task, MSG *msg, HWND filter, UINT first, UINT last,
                          const std::function<bool()> &stop, const std::string &what);
// Takes a message from the task's queue without waiting; false when none matches.
bool TakeMessage(Task &task, MSG *msg, HWND filter, UINT first, UINT last, bool remove);
// Dispatches one message the way the task's own loop would (dialog keys included).
void DispatchAsOwnLoop(const MSG &msg);

// ---- a reset forgets, in this order ----
void ForgetInputState();
void ForgetTasks();
void ForgetCursors();
void ForgetMessageBoxes();

} // namespace win16::internal
