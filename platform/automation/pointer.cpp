// The pointer: the left button and the moves at points of the screen, through the platform's
// mouse (win16::MouseButtonDown and its kin), as a person uses it (automation.h).
#include "automation_internal.h"

#include "../kernel/reset.h"

#include <win16/host.h>

namespace win16::automation {
namespace {

// The button is held between a press and its release (the moves carry MK_LBUTTON then).
bool &ButtonHeld() {
    static bool held = false;
    return held;
}

// Where the pointer was last put.
POINT &LastPoint() {
    static POINT last{-1, -1};
    return last;
}

internal::ResetHook resetPointer{[] {
    LastPoint() = POINT{-1, -1};
    ButtonHeld() = false;
}};

void Put(int x, int y) { LastPoint() = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

// Outside a modal loop's step, the window's task takes the input now.
void Deliver(HWND to) {
    if (to)
        detail::Finish(GetWindowTask(to));
}

void Press(int x, int y, unsigned long time) {
    Put(x, y);
    ButtonHeld() = true;
    Deliver(MouseButtonDown(x, y, time));
}

} // namespace

void PointerDown(int x, int y) { Press(x, y, detail::NextPressTime()); }

void PointerMove(int x, int y) {
    Put(x, y);
    Deliver(MouseMove(x, y, ButtonHeld()));
}

void PointerUp(int x, int y) {
    // A release somewhere else than the last point: the pointer moves there first, as a
    // mouse does.
    if (ButtonHeld() && (LastPoint().x != x || LastPoint().y != y))
        PointerMove(x, y);
    Put(x, y);
    ButtonHeld() = false;
    Deliver(MouseButtonUp(x, y));
}

void PointerRelease() {
    if (ButtonHeld())
        PointerUp(LastPoint().x, LastPoint().y);
}

// A click is quick: the press and the release are both in the queue before the window takes
// the press (a menu that the press opens finds the release waiting, as it would on Windows).
void PointerClick(int x, int y) {
    Put(x, y);
    HWND down = MouseButtonDown(x, y, detail::NextPressTime());
    HWND up = MouseButtonUp(x, y);
    Deliver(down);
    Deliver(up);
}

void PointerDoubleClick(int x, int y) {
    unsigned long time = detail::NextPressTime();
    Put(x, y);
    HWND first = MouseButtonDown(x, y, time);
    MouseButtonUp(x, y);
    MouseButtonDown(x, y, time + 1);
    HWND last = MouseButtonUp(x, y);
    Deliver(first);
    Deliver(last);
}

void PointerDrag(int fromX, int fromY, int toX, int toY) {
    Put(toX, toY);
    HWND down = MouseButtonDown(fromX, fromY, detail::NextPressTime());
    MouseMove((fromX + toX) / 2, (fromY + toY) / 2, true);
    MouseMove(toX, toY, true);
    HWND up = MouseButtonUp(toX, toY);
    Deliver(down);
    Deliver(up);
}

} // namespace win16::automation
