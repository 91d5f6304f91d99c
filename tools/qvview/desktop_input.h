// What a mouse and a keyboard do on the stand-in's screen, as qvview's window passes them
// on: button presses and releases go to the window under the point, keys and characters to
// the focus window. Everything is posted to the target window's task, as real input is;
// outside a step of a modal loop the task's messages are then dispatched (a modal loop that
// this opens takes its steps from the input source).
//
// Decisions: only the left button counts. A window gets a button press (and the others
// nothing) only when it and its top-level window are enabled; a click outside the client
// area of a top-level window (frame, caption) does nothing. A second press within 500 ms and
// 4 pixels of the first, on the same window, is a double click (WM_LBUTTONDBLCLK) when the
// window's class has CS_DBLCLKS; the standard list box, edit, button and combo box classes
// have it, so list boxes get double clicks as they do on Windows 3.1. A third press starts
// over. While a window has the capture, both kinds of button message go to it.
#pragma once

#include <windows.h>


namespace qvview {

// The deepest visible, enabled window under a point of the screen, and the point in its
// client coordinates; 0 when no window takes input there.
HWND WindowAt(int x, int y, POINT *client = nullptr);

class DesktopInput {
public:
    // modal: the call comes from a step of a modal loop, which takes the input itself.
    void ButtonDown(int x, int y, unsigned long timeMs, bool modal);
    void ButtonUp(int x, int y, bool modal);
    // A key (VK_RETURN, VK_ESCAPE, VK_TAB, VK_BACK, the arrows, ...): WM_KEYDOWN and WM_KEYUP
    // to the focus window (the active window when nothing has the focus).
    void Press(WORD virtualKey, bool modal);
    // A typed character: WM_CHAR to the focus window.
    void Type(char ch, bool modal);

private:
    HWND lastDown_{};
    unsigned long lastTime_ = 0;
    int lastX_ = 0, lastY_ = 0;
    bool lastWasDouble_ = true; // no press yet: the next one is a single press
};

} // namespace qvview
