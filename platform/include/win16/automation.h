// Automation: the one way tests, scripts and tools act on the screen as a person would and
// read what a person would see.
//
// Every action goes through the messages that real input causes (the mouse's button-down and
// button-up at the control's place on the screen, through hit testing as win16::MouseButtonDown
// does it; characters typed one by one, keys to the focus window, the system menu's Close),
// posted to the target window's task. Called from a step of the input source
// (inside a modal loop), an action only posts: the loop that asked for the step takes the
// input. Called from anywhere else, the action then dispatches the target task's messages
// until its queue is empty (and a modal loop that this opens takes its steps from the input
// source). Controls are addressed by their id within a dialog or window.
#pragma once

#include "host.h"
#include "types.h"

#include <string>
#include <vector>

namespace win16::automation {

struct WindowInfo {
    HWND hwnd;
    std::string caption;
    std::string className; // "#32770" for dialogs
    HWND owner;
    HTASK task;
    bool visible = false;
    bool enabled = false;
    bool topmost = false;
    bool isDialog = false;
    bool isMessageBox = false;
    RECT rect{}; // screen coordinates
};

struct ControlInfo {
    HWND hwnd;
    int id = 0;
    std::string className; // "Button", "Static", "Edit", "ListBox", "ComboBox", or the class's own name
    DWORD style = 0;
    std::string text;
    bool enabled = false;
    bool visible = false;
    int checked = -1;               // buttons with a check state: 0 or 1; -1 for other controls
    std::vector<std::string> items; // list and combo boxes; a tab control's tabs
    int selection = -1;             // list and combo boxes, tab controls: the selected index, -1 for none
    int position = 0;               // a progress bar: its position in rangeLow..rangeHigh
    int rangeLow = 0, rangeHigh = 0;
    RECT rect{};                    // in the parent's client coordinates
};

// Top-level windows in z-order from the top (hidden ones included).
std::vector<WindowInfo> Windows();
WindowInfo Describe(HWND window);
// The visible top-level window whose caption is exactly caption (the topmost in z-order);
// "active" names the active window. 0 when none.
HWND Find(const std::string &caption);
HWND Active();
// What a person sees under the pointer at a screen point: the window WindowFromPoint finds
// there, except that a disabled window counts (WindowFromPoint passes over it). 0 for none.
HWND WindowAt(int x, int y);

std::vector<ControlInfo> Controls(HWND window); // the direct children, in z-order
ControlInfo Control(HWND window, int id);       // hwnd 0 when there is no such control

// A readable dump: caption, class, state, and each control by id. One line for the window,
// '"caption" (class)' with " hidden" / " disabled" when so; then per control, in z-order,
// '  id Class "text"' with " disabled", " hidden", " checked" (or " indeterminate") when so;
// after a list or combo box one line per item, '    * item' for the selected one and
// '      item' for the others. Tabs, CR and LF in texts are written as \t, \r and \n.
std::string Dump(HWND window);

void Type(HWND window, int id, const std::string &text); // focus, select all, type the text

// The pointer's actions: the left button pressed and released (twice for a double click)
// where the control (or the list row) is on the screen. Each first checks that a person
// could point there: the control exists, is shown, and is what lies under the pointer at
// that point (a window inside it counts). Else nothing is done and the answer is false, with
// why it could not be done in *why ("Button 1 "OK" lies outside the visible part of the
// window "Full Text Search" (#32770) at (x, y)" when the point is outside the client area
// of a window it stands in, "... lies outside the screen at (x, y)", "... is covered at
// (x, y) by ComboBox 106", "... is hidden"). A disabled control can be pointed at; the click then does nothing.
// Select in a list box clicks the row (scrolled into view first); in a drop-down combo box
// it clicks the field, which drops the list, and then the row in the dropped list.
bool Click(HWND window, int id, std::string *why = nullptr);
bool Select(HWND window, int id, int index, std::string *why = nullptr);
bool DoubleClick(HWND window, int id, int index, std::string *why = nullptr);
// A click at a point of a window's client area (a point outside it fails); the window (or
// one inside it) must be what lies under the pointer there.
bool ClickAt(HWND window, int x, int y, std::string *why = nullptr);
// A click at the centre of any window (a control, an embedded window, a top-level window).
bool ClickWindow(HWND hwnd, std::string *why = nullptr);
// How automation names a window in its messages: 'Button 120 "&Find"' for a child,
// 'the window "Topics Found" (#32770)' for a top-level window.
std::string Name(HWND hwnd);

// Message-level input, for the tests that try a control's own answer to input wherever it
// stands: button-down and button-up posted straight to the control (at its centre, or at the
// row), without the pointer or hit testing; a combo box gets CB_SETCURSEL and its parent
// CBN_SELCHANGE. Nothing is done for a missing control or an index outside the list.
void ClickByMessages(HWND window, int id);
void SelectByMessages(HWND window, int id, int index);

// Keys as a person presses them: the key with Shift, Ctrl and Alt held or not.
struct KeyChord {
    WORD key = 0; // a virtual key (VK_RETURN, 'A', '7', VK_F4, VK_MENU for Alt alone, ...)
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
// Reads a key's name: a letter, a digit, enter, esc, tab, space, backspace, insert, delete,
// home, end, pageup, pagedown, up, down, left, right, comma, period (shift+comma is "<"),
// f1 ... f12, or alt, shift, ctrl alone;
// before it shift+, ctrl+ and alt+ in any order and combination (ctrl+end, shift+tab, alt+m,
// alt+f4, ctrl+shift+f1); without regard to case. False, with why, for anything else.
bool ParseKeys(const std::string &text, KeyChord &chord, std::string *why = nullptr);
// Presses keys at the window's focus (the window itself when the focus is not in it), as
// the keyboard does it (win16::KeyboardEvent): Ctrl, Shift and Alt go down as the chord
// holds them, the key goes down and comes up, and they come up again.
void PressKeys(HWND window, const KeyChord &chord);
void PressEnter(HWND window); // to the window's focus control (or the window)
void PressEscape(HWND window);
void PressKey(HWND window, WORD virtualKey);
void PressAltKey(HWND window, WORD virtualKey); // the key with Alt held (WM_SYSKEYDOWN)
void Close(HWND window); // the system menu's Close
void Move(HWND window, int x, int y);
void Resize(HWND window, int width, int height);

// The pointer at a point of the screen (screen coordinates), with the left button, as a
// person moves the mouse, through win16::MouseButtonDown, MouseMove and MouseButtonUp: the
// window under the point (or the one that has captured the mouse) hears the button and the
// moves, through WM_NCHITTEST: in its client area as WM_LBUTTONDOWN / WM_MOUSEMOVE /
// WM_LBUTTONUP at a client point, elsewhere (a scroll bar, the caption) as their non-client
// forms with the hit-test code. A press activates the top-level window it lands in; a release away from where the pointer last was is
// preceded by a move there, as the mouse gets there before it is released. A double click is a press and a release, then
// WM_LBUTTONDBLCLK (WM_NCLBUTTONDBLCLK) and a release; a window whose class lacks
// CS_DBLCLKS hears a second press instead. Nothing happens where no window is.
void PointerDown(int x, int y);
void PointerMove(int x, int y);
void PointerUp(int x, int y);
void PointerRelease(); // the button released where the pointer is
void PointerClick(int x, int y);
void PointerDoubleClick(int x, int y);
// A drag with the button held, as quick as a person makes it: the press at the first point,
// moves to the second (halfway, then there) and the release there, all in the queue before
// the window takes the press (so the loop that moves or sizes a window takes them all).
void PointerDrag(int fromX, int fromY, int toX, int toY);

// Menus as a person sees them: the items of a window's bar and of the popups open now, each
// with its text (as written, with '&' before the underlined letter and a tab before the
// accelerator's name), its id, its state and where it stands on the screen.
struct MenuItemInfo {
    std::string text;
    int id = 0; // 0 for a popup item or a separator
    bool grayed = false;
    bool checked = false;
    bool popup = false;
    bool separator = false;
    bool selected = false; // highlighted now
    RECT rect{};           // on the screen
};
std::vector<MenuItemInfo> MenuBar(HWND window);
struct OpenMenuInfo {
    HWND hwnd{}; // the popup's window ("#32768")
    RECT rect{}; // on the screen
    std::vector<MenuItemInfo> items;
};
// The popups open now, the innermost first.
std::vector<OpenMenuInfo> OpenMenus();
// Where a window's system-menu box is on the screen (empty when it has none).
RECT SystemMenuBox(HWND window);
// The system-menu box shows pressed: its menu is being tracked.
bool SystemMenuBoxPressed(HWND window);
// Where a top-level window's minimize and maximize boxes are on the screen, in the look of the
// Windows version (empty when it has none, or is minimized).
RECT MinimizeBox(HWND window);
RECT MaximizeBox(HWND window);

// Where the parts of a window's scroll bar (SB_VERT or SB_HORZ) stand on the screen, as a
// person sees them: the arrow at each end, the page areas and the thumb; all empty when the
// bar does not show, a page area empty where the thumb touches the arrow, the thumb empty
// when the bar has none.
struct ScrollBarParts {
    RECT lineUp{}, pageUp{}, thumb{}, pageDown{}, lineDown{};
};
ScrollBarParts ScrollBarPartsOf(HWND window, int bar);

// Message boxes: the open one of a task or the topmost one, its texts and buttons, and its
// answer by button text ("OK", "Cancel", "Yes", "No", ...) or by id.
struct MessageBoxInfo {
    HWND hwnd;
    HWND owner;
    std::string caption;
    std::string text;
    UINT style = 0;
    std::vector<std::string> buttons;
};
HWND FindMessageBox(); // the topmost open message box, 0 when none
MessageBoxInfo ReadMessageBox(HWND box);
bool Answer(HWND box, const std::string &buttonText);

// An input source for a program that shows no one its message boxes (a tool, a fuzz target):
// each step answers the topmost open message box with its first button and counts it; with
// no box open there is no step, and the loop waiting fails as it would with no input.
class AnswerMessageBoxes : public InputSource {
public:
    bool Step() override;
    int answered() const { return answered_; }

private:
    int answered_ = 0;
};

} // namespace win16::automation
