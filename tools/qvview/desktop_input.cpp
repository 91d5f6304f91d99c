// Mouse and keyboard input for qvview's window (desktop_input.h).
#include "desktop_input.h"

#include <win16/automation.h>
#include <win16/host.h>

namespace qvview {
namespace {

// Outside a modal loop's step, the target's task takes its input now.
void Deliver(HWND target, bool modal) {
    if (!modal && IsWindow(target))
        win16::PumpMessages(GetWindowTask(target));
}

// The window that keys go to: the focus, else the active window; 0 when it is disabled.
HWND KeyTarget() {
    HWND target = GetFocus();
    if (!target)
        target = GetActiveWindow();
    return target && IsWindowEnabled(target) ? target : HWND{};
}

// The top-level window of a window (GetParent of a top-level window answers its owner).
HWND TopLevelOf(HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

} // namespace

void DesktopInput::ButtonDown(int x, int y, unsigned long timeMs, bool modal) {
    Deliver(win16::MouseButtonDown(x, y, timeMs), modal);
}

void DesktopInput::ButtonUp(int x, int y, bool modal) { Deliver(win16::MouseButtonUp(x, y), modal); }

void DesktopInput::Motion(int x, int y, bool buttonDown, bool modal) {
    Deliver(win16::MouseMove(x, y, buttonDown), modal);
}

void DesktopInput::Press(WORD virtualKey, bool /*modal*/, bool alt) {
    // The automation layer's key press: to the focus within the window, posted, and
    // dispatched when no modal loop's step is under way.
    HWND target = KeyTarget();
    if (!target)
        return;
    if (alt)
        win16::automation::PressAltKey(TopLevelOf(target), virtualKey);
    else
        win16::automation::PressKey(TopLevelOf(target), virtualKey);
}

void DesktopInput::Type(char ch, bool modal) {
    HWND target = KeyTarget();
    if (!target)
        return;
    PostMessage(target, WM_CHAR, static_cast<BYTE>(ch), 1);
    Deliver(target, modal);
}

} // namespace qvview
