// Mouse and keyboard input for qvview's window (desktop_input.h).
#include "desktop_input.h"

#include <win16/automation.h>
#include <win16/host.h>

#include <cstdlib>

namespace qvview {
namespace {

constexpr unsigned long kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

bool Inside(HWND hwnd, POINT screen) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    return PtInRect(&rc, screen) != FALSE;
}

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

LPARAM At(POINT pt) { return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); }

} // namespace

HWND WindowAt(int x, int y, POINT *client) {
    POINT pt{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    HWND target{};
    for (HWND top : win16::TopLevelWindows()) {
        if (IsWindowVisible(top) && Inside(top, pt)) {
            target = top;
            break;
        }
    }
    if (!target || !IsWindowEnabled(target))
        return HWND{};
    POINT local = pt;
    ScreenToClient(target, &local);
    RECT rc;
    GetClientRect(target, &rc);
    if (!PtInRect(&rc, local))
        return HWND{}; // the frame or the caption
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (HWND c = GetWindow(target, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (IsWindowVisible(c) && IsWindowEnabled(c) && Inside(c, pt)) {
                target = c;
                deeper = true;
                break;
            }
        }
    }
    if (client) {
        *client = pt;
        ScreenToClient(target, client);
    }
    return target;
}

void DesktopInput::ButtonDown(int x, int y, unsigned long timeMs, bool modal) {
    POINT pt{};
    HWND target = GetCapture();
    if (target) {
        pt = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ScreenToClient(target, &pt);
    } else {
        target = WindowAt(x, y, &pt);
    }
    if (!target) {
        lastWasDouble_ = true;
        return;
    }
    bool isDouble = !lastWasDouble_ && target == lastDown_ && timeMs - lastTime_ <= kDoubleClickMs &&
                    std::abs(x - lastX_) <= kDoubleClickDistance &&
                    std::abs(y - lastY_) <= kDoubleClickDistance && win16::automation::ReceivesDoubleClicks(target);
    lastDown_ = target;
    lastTime_ = timeMs;
    lastX_ = x;
    lastY_ = y;
    lastWasDouble_ = isDouble;
    HWND top = TopLevelOf(target);
    if (top != GetActiveWindow()) {
        win16::TaskScope scope(GetWindowTask(top));
        SetActiveWindow(top);
    }
    PostMessage(target, isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    Deliver(target, modal);
}

void DesktopInput::ButtonUp(int x, int y, bool modal) {
    POINT pt{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    HWND target = GetCapture();
    if (target)
        ScreenToClient(target, &pt);
    else
        target = WindowAt(x, y, &pt);
    if (!target)
        return;
    PostMessage(target, WM_LBUTTONUP, 0, At(pt));
    Deliver(target, modal);
}

void DesktopInput::Press(WORD virtualKey, bool /*modal*/) {
    // The automation layer's key press: to the focus within the window, posted, and
    // dispatched when no modal loop's step is under way.
    HWND target = KeyTarget();
    if (!target)
        return;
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
