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
    // A key goes down or comes up, as the keyboard reports it (win16::KeyboardEvent):
    // WM_KEYDOWN / WM_KEYUP, or WM_SYSKEYDOWN / WM_SYSKEYUP while Alt is held (and for F10
    // and Alt alone), to the focus window, else the active window; the message loop adds
    // the character (WM_CHAR, WM_SYSCHAR) with the Shift and Ctrl state of the moment.
    void Key(WORD virtualKey, bool down, bool modal);
    // Shift, Ctrl and Alt held as the X server says they are: those that differ go down or
    // come up first (a window that missed a modifier's own event still gets its state).
    void Modifiers(bool shift, bool ctrl, bool alt, bool modal);
    // A key pressed and released (with Alt held: its own press and release around it).
    void Press(WORD virtualKey, bool modal, bool alt = false);
    // A typed character that no key of the layout types (an accented letter): WM_CHAR to
    // the focus window.
    void Type(char ch, bool modal);
    // The mouse wheel turned a notch (up or down; sideways for the horizontal wheel) with the
    // pointer at a screen point: Windows 3.1 has no wheel, so it scrolls as the scroll bar's
    // arrows do, kWheelLines lines (SB_LINEUP or SB_LINEDOWN, then SB_ENDSCROLL), the window
    // under the pointer that shows that bar, or the nearest of its parents that does (the
    // topic window under its embedded windows); nothing when none does or it is disabled.
    static constexpr int kWheelLines = 3;
    void Wheel(int x, int y, bool up, bool sideways, bool modal);
};

} // namespace qvview
