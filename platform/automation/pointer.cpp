// The pointer: the left button and the moves at points of the screen, delivered as Windows
// delivers the mouse (automation.h).
#include "automation_internal.h"

#include <win16/host.h>

namespace win16::automation {
namespace {

enum class Action { Down, DoubleDown, Move, Up };

UINT ClientMessage(Action a) {
    switch (a) {
    case Action::Down: return WM_LBUTTONDOWN;
    case Action::DoubleDown: return WM_LBUTTONDBLCLK;
    case Action::Move: return WM_MOUSEMOVE;
    default: return WM_LBUTTONUP;
    }
}

UINT NonClientMessage(Action a) {
    switch (a) {
    case Action::Down: return WM_NCLBUTTONDOWN;
    case Action::DoubleDown: return WM_NCLBUTTONDBLCLK;
    case Action::Move: return WM_NCMOUSEMOVE;
    default: return WM_NCLBUTTONUP;
    }
}

bool HasDoubleClicks(HWND hwnd) {
    char name[64] = {0};
    if (GetClassName(hwnd, name, sizeof name) <= 0)
        return false;
    WNDCLASS wc{};
    HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
    if (!GetClassInfo(instance, name, &wc) && !GetClassInfo(HINSTANCE{}, name, &wc))
        return false;
    return (wc.style & CS_DBLCLKS) != 0;
}

HWND TopLevelOf(HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

// The button is held between a press and its release (the moves carry MK_LBUTTON then).
bool &ButtonHeld() {
    static bool held = false;
    return held;
}

LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

void Pointer(int x, int y, Action action) {
    POINT screen{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    HWND target = GetCapture();
    LRESULT hit = HTCLIENT;
    if (!target) {
        target = WindowFromPoint(screen);
        if (!target)
            return;
        hit = SendMessage(target, WM_NCHITTEST, 0, At(screen));
    }
    if ((action == Action::Down || action == Action::DoubleDown) && !GetCapture()) {
        HWND top = TopLevelOf(target);
        if (top != GetActiveWindow()) {
            TaskScope scope(GetWindowTask(top));
            SetActiveWindow(top);
        }
    }
    if (action == Action::DoubleDown && !HasDoubleClicks(target))
        action = Action::Down;
    ButtonHeld() = action == Action::Move ? ButtonHeld() : action != Action::Up;
    if (hit == HTCLIENT) {
        POINT client = screen;
        ScreenToClient(target, &client);
        PostMessage(target, ClientMessage(action), ButtonHeld() ? MK_LBUTTON : 0, At(client));
    } else if (hit != HTNOWHERE) {
        PostMessage(target, NonClientMessage(action), static_cast<WPARAM>(hit), At(screen));
    }
    detail::Finish(GetWindowTask(target));
}

} // namespace

void PointerDown(int x, int y) { Pointer(x, y, Action::Down); }
void PointerMove(int x, int y) { Pointer(x, y, Action::Move); }
void PointerUp(int x, int y) { Pointer(x, y, Action::Up); }

void PointerClick(int x, int y) {
    PointerDown(x, y);
    PointerUp(x, y);
}

void PointerDoubleClick(int x, int y) {
    PointerClick(x, y);
    Pointer(x, y, Action::DoubleDown);
    PointerUp(x, y);
}

} // namespace win16::automation
