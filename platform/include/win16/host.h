// What the stand-in offers beyond the Windows API: its settings, tasks for the programs that
// run on it (viewer instances), the input source that modal loops take their next step
// from, the records that tests read, and a reset between tests.
#pragma once

#include "types.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace win16 {

// ---- settings ----
// Read once at start from the environment (QV_WINDOWS_VERSION such as "3.10" or "3.95",
// QV_WINDOWS_DIR, QV_SCREEN such as "640x480"); tests and tools change them afterwards.
struct Settings {
    BYTE versionMajor = 3;
    BYTE versionMinor = 10;
    std::string windowsDir; // default: $XDG_CONFIG_HOME/qv/windows (or ~/.config/qv/windows)
    int screenWidth = 640;
    int screenHeight = 480;
    // When set, ShellExecute and WinExec record their request instead of starting a process.
    bool recordShellRequests = false;
    // When set, ShellExecute and WinExec start nothing: the request is recorded as refused
    // and answered 5 (the program may not be run). It comes before recordShellRequests.
    bool refusePrograms = false;
    // The widest vectors the scanning code uses (win16::VectorWidth): 0 the widest the
    // processor has, else at most 16 or 32 bytes (QV_VECTOR_WIDTH).
    int vectorWidth = 0;
    // How the DOS file reading holds a file (QV_FILE_MAPPING): mapped where that pays (the
    // default), always mapped (every file that can be mapped), or never (read with pread).
    enum class FileMapping { WherePays, Always, Never } fileMapping = FileMapping::WherePays;
};
Settings &GetSettings();
// Parses "3.10" / "3.95" / "4.0"; false (settings unchanged) when the text is no version.
bool SetWindowsVersion(const std::string &text);
void SetWindowsDirectory(const std::string &dir); // creates it when missing

// ---- tasks ----
// Every program on the stand-in runs as a task with its own message queue. Code runs as the
// current task; sending or dispatching a message to a window runs its window procedure as
// the task that created the window.
HTASK CreateTask(const char *moduleName);
void DestroyTask(HTASK task); // destroys the task's windows and drops its queue
HTASK SetCurrentTask(HTASK task); // answers the task that was current
class TaskScope {
public:
    explicit TaskScope(HTASK task) : previous_(SetCurrentTask(task)) {}
    ~TaskScope() { SetCurrentTask(previous_); }
    TaskScope(const TaskScope &) = delete;
    TaskScope &operator=(const TaskScope &) = delete;

private:
    HTASK previous_;
};
// Dispatches every message waiting in the task's queue (and those its windows post while it
// runs), as the task; answers false when WM_QUIT was taken (it is consumed).
bool PumpMessages(HTASK task);
// The task's queue is empty (posted messages only).
bool QueueEmpty(HTASK task);

// ---- the clipboard ----
// Counts every change of the clipboard's content (EmptyClipboard, SetClipboardData), for a
// program outside the stand-in that hands it on (qvview's X11 selection).
DWORD ClipboardChanges();
// The Unicode character of an ANSI one (code page 1252, which text here is in); 0 for the
// few that code page leaves out.
uint32_t AnsiToUnicode(BYTE ch);

// ---- input ----
// A modal loop (DialogBox, MessageBox, GetMessage) whose queue is empty asks the input source
// for its next step. Step() carries out one step (a test's next action, a script line, a real
// event) and answers false when there is no step left; the loop then throws NoInput, naming
// the window it was waiting in. Nothing ever waits for input that cannot come.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual bool Step() = 0;
};
// A queue of actions, the usual source in tests.
class ScriptedInput : public InputSource {
public:
    void Add(std::function<void()> action) { actions_.push_back(std::move(action)); }
    bool Step() override;
    size_t Remaining() const { return actions_.size() - next_; }

private:
    std::vector<std::function<void()>> actions_;
    size_t next_ = 0;
};
void SetInputSource(InputSource *source); // nullptr: no input at all
InputSource *GetInputSource();

struct NoInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A check run each time the input of a step has been taken and what it caused has run (every
// queue is empty): before a loop that waits asks the input source for its next step, and after
// each action of the automation layer taken outside such a step. The desktop tests compare
// the screen with a fresh repaint here (StalePixels in gdi_host.h). An empty function: none.
// It does not run again while it runs; a reset takes it away.
void SetInputSettledCheck(std::function<void()> check);
void InputSettled();
// A modal loop (DialogBox or MessageBox) opened by the task is running now (for task 0: one
// of any task). The code that opened it is on the stack until the loop ends.
bool ModalLoopRunning(HTASK task = HTASK{});
// A loop that waits for input is asking the input source for its next step now: a modal
// dialog's or message box's, a menu's being tracked, a move or size by the keys, a task's own
// GetMessage. The code that runs the loop is on the stack.
bool InputStepRunning();

// ---- time ----
// The clock that GetTickCount answers and timers run on. In virtual time (the default: tests
// and scripts) it stands still until Wait lets time pass, so what timers do is the same at
// every run; in real time (qvview's window) it is the milliseconds since the program started.
// win16::Reset puts it back to virtual time at 0.
enum class TimeMode { Virtual, Real };
void SetTimeMode(TimeMode mode);
TimeMode GetTimeMode();
// Lets ms milliseconds pass, as a person waits: every timer that falls due meanwhile comes in
// its turn (the clock stands at its time while its message is handled), and the tasks handle
// what their timers cause. From a step of a modal loop's input source, the loop lets the time
// pass once its queues are empty, before it asks for the next step.
void Wait(DWORD ms);
// Dispatches every task's waiting messages (timers that are due included), each as its task.
void PumpAllTasks();
// The milliseconds until the next timer falls due, or -1 when no timer runs.
long MillisecondsToNextTimer();

// ---- the mouse ----
// The left button and the pointer at a point of the screen, as the hardware reports them.
// Each call posts what Windows 3.1 posts: to the window that has the capture (client
// messages), else to the window WindowFromPoint finds there, with WM_NCHITTEST deciding the
// message: WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE in client
// coordinates for HTCLIENT, WM_NCLBUTTONDOWN ... WM_NCMOUSEMOVE with the hit code and the
// screen point otherwise. A press in an inactive top-level window activates it first. A
// disabled window, or any window of a disabled top-level window (the owner of a modal
// dialog), gets nothing. A second press within 500 ms and 4 pixels of the first, on the
// same window and part, is a double click (in the client area only for classes with
// CS_DBLCLKS). A press on a caption or a sizing border (DefWindowProc's answer to
// WM_NCLBUTTONDOWN) starts the window's own loop, which takes the moves and the release from
// the queue (and asks the input source when it is empty) and then moves or sizes the window.
// Each answers the window the input went to (0 for none): its task is to dispatch it.
HWND MouseButtonDown(int x, int y, unsigned long timeMs);
HWND MouseButtonUp(int x, int y);
HWND MouseMove(int x, int y, bool buttonDown);
// A window is being moved or sized (its loop runs).
bool MovingWindow();

// ---- the keyboard ----
// A key goes down (or comes up), as the hardware reports it: the key's state changes and
// what Windows 3.1 posts follows, to target, else the focus window, else the active window:
// WM_KEYDOWN / WM_KEYUP, or WM_SYSKEYDOWN / WM_SYSKEYUP while Alt is held without Ctrl, for
// F10, for the Alt key tapped alone, and for every key when no window has the focus. lParam
// carries the repeat count 1, the key's scan code, the extended-key bit of the grey keys,
// Alt in bit 29, the previous state in bit 30 and the transition in bit 31. A disabled
// window gets nothing (the key's state changes all the same). Answers the window the message
// went to (0 for none): its task is to dispatch it.
HWND KeyboardEvent(WORD virtualKey, bool down, HWND target = HWND{});
// The key of the US layout that types an ASCII character, and whether Shift is needed for
// it ('a' is 'A' without Shift, '?' is the key of '/' with Shift); false when no key does.
bool KeyOfCharacter(char ch, WORD &virtualKey, bool &shift);
// The accelerators that a task's own message loop translates before it dispatches, as a
// program's GetMessage loop calls TranslateAccelerator(window, table, &msg); 0 for none.
void SetTaskAccelerators(HTASK task, HWND window, HACCEL table);

// ---- files held in memory ----
// The host may hold a file's bytes in memory in place of the file at a path: while it does,
// the DOS file reading (win16::dos::fopen) of that path, named in any case as DOS names are,
// reads those bytes, and the file on disk (there or not) is neither read nor written. qvview
// --watch holds there an index file it built from the project, so the libraries' keyword
// links and full-text search read it while nothing is written beside the author's help file.
// HoldFileInMemory answers false (and holds nothing) when no memory file can be made; the
// path then reads the disk's file again. win16::Reset forgets every file held.
bool HoldFileInMemory(const std::string &path, const std::string &bytes);
void ForgetFileInMemory(const std::string &path);
bool FileHeldInMemory(const std::string &path);

// ---- records that tests read ----
struct ShellRequest {
    std::string function;          // "ShellExecute" or "WinExec"
    std::string file;              // program or document
    std::vector<std::string> args; // the argument vector after the program
    int show = 0;
    bool started = false; // a process was started (false when recorded only or failed)
    bool refused = false; // refused by the setting refusePrograms
};
std::vector<ShellRequest> &ShellRequests();

struct CursorChange {
    std::string what; // "SetCursor" or "ShowCursor"
    std::string cursor; // the cursor set ("IDC_WAIT", "IDC_ARROW", ...) for SetCursor
    int showCount = 0;  // the show count after a ShowCursor
};
std::vector<CursorChange> &CursorHistory();
// The name of a system cursor handle ("IDC_WAIT"), or "" for none.
std::string CursorName(HCURSOR cursor);

struct Ctl3dCall {
    std::string function; // "Ctl3dRegister", "Ctl3dAutoSubclass", "Ctl3dColorChange"
    HINSTANCE instance;
};
std::vector<Ctl3dCall> &Ctl3dCalls();
// A module has switched on the kit's automatic subclassing (its dialogs get the 3D look).
bool Ctl3dSubclassing(HINSTANCE module);

struct MessageBoxRecord {
    HWND owner;
    std::string caption;
    std::string text;
    UINT style = 0;
    int answer = 0; // the button id that ended it; 0 while it is open
};
std::vector<MessageBoxRecord> &MessageBoxes();

// ---- top-level windows, in z-order from the top ----
std::vector<HWND> TopLevelWindows();

// ---- tests ----
// Destroys every window and task, forgets records, unloads nothing that is still loaded
// (modules keep their own life), and puts the settings back to those read at start.
void Reset();

} // namespace win16
