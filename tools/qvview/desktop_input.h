// What a mouse and a keyboard do on the stand-in's screen, as qvview's window passes them
// on: the left button and the pointer through the platform's mouse (win16::MouseButtonDown
// and the rest: hit testing, the capture, double clicks, moving a window by its caption),
// keys and characters to the focus window. Everything is posted to the target window's
// task, as real input is; outside a step of a modal loop the task's messages are then
// dispatched (a modal loop that this opens takes its steps from the input source).
#pragma once

#include <windows.h>

namespace qvview {

class DesktopInput {
public:
    // modal: the call comes from a step of a modal loop, which takes the input itself.
    void ButtonDown(int x, int y, unsigned long timeMs, bool modal);
    void ButtonUp(int x, int y, bool modal);
    // The pointer moved with the left button held (or not).
    void Motion(int x, int y, bool buttonDown, bool modal);
    // A key (VK_RETURN, VK_ESCAPE, VK_TAB, VK_BACK, the arrows, F4, ...): WM_KEYDOWN and
    // WM_KEYUP (WM_SYSKEYDOWN and WM_SYSKEYUP with Alt held) to the focus window (the active
    // window when nothing has the focus).
    void Press(WORD virtualKey, bool modal, bool alt = false);
    // A typed character: WM_CHAR to the focus window.
    void Type(char ch, bool modal);
};

} // namespace qvview
