// The mouse: the left button and the pointer at screen points, turned into the messages that
// Windows 3.1 posts (see win16/host.h). Moving and sizing a window with it is DefWindowProc's
// loop (window_sizing.cpp), which takes these messages.
#include "user_internal.h"

#include "../kernel/reset.h"

#include <cstdlib>

namespace win16::internal {
namespace {

constexpr unsigned long kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

struct MouseState {
    // The last press, for double clicks.
    HWND lastDown{};
    LRESULT lastHit = HTNOWHERE;
    unsigned long lastTime = 0;
    POINT lastPoint{};
    bool lastWasDouble = true; // no press yet: the next one is a single press
    unsigned long previousTime = 0; // the press before the last one
    POINT previousPoint{};
    // The button and the pointer as the hardware has them now.
    bool buttonDown = false;
    POINT pointer{};
};

MouseState &State() {
    static MouseState state;
    return state;
}

ResetHook resetMouse{[] { State() = MouseState{}; }};

LPARAM Packed(POINT pt) { return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); }

bool HasDoubleClicks(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    return w && w->cls && (w->cls->style & CS_DBLCLKS);
}

// Where a mouse message goes: the capture (always its client area), else the window under
// the point and the part of it that the point is in.
HWND Target(POINT screen, LRESULT &hit) {
    if (HWND capture = GetCapture()) {
        hit = HTCLIENT;
        return capture;
    }
    return WindowUnderPoint(screen, false, &hit);
}

// Disabled windows and windows of a disabled top-level window (the owner of a modal
// dialog) take no mouse input.
bool TakesMouse(HWND hwnd) {
    if (!IsWindowEnabled(hwnd))
        return false;
    HWND top = TopLevelAncestor(hwnd);
    return top && IsWindowEnabled(top);
}

// Posts a button message: client messages carry client coordinates, the others the hit
// code and the screen point.
void PostButton(HWND target, LRESULT hit, POINT screen, UINT client, UINT nonClient, WPARAM keys) {
    if (hit == HTCLIENT) {
        POINT local = screen;
        ScreenToClient(target, &local);
        PostMessage(target, client, keys, Packed(local));
    } else {
        PostMessage(target, nonClient, static_cast<WPARAM>(hit), Packed(screen));
    }
}

} // namespace

bool MouseButtonHeld() { return State().buttonDown; }
POINT PointerOnScreen() { return State().pointer; }

bool LastPressWasQuick() {
    const MouseState &st = State();
    return st.lastTime - st.previousTime <= kDoubleClickMs &&
           std::abs(st.lastPoint.x - st.previousPoint.x) <= kDoubleClickDistance &&
           std::abs(st.lastPoint.y - st.previousPoint.y) <= kDoubleClickDistance;
}

} // namespace win16::internal

using namespace win16::internal;

namespace win16 {

HWND MouseButtonDown(int x, int y, unsigned long timeMs) {
    POINT screen{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    MouseState &st = State();
    st.buttonDown = true;
    st.pointer = screen;
    LRESULT hit = HTNOWHERE;
    HWND target = Target(screen, hit);
    if (!target || !TakesMouse(target)) {
        st.lastWasDouble = true;
        return HWND{};
    }
    bool isDouble = !st.lastWasDouble && target == st.lastDown && hit == st.lastHit &&
                    timeMs - st.lastTime <= kDoubleClickMs &&
                    std::abs(x - st.lastPoint.x) <= kDoubleClickDistance &&
                    std::abs(y - st.lastPoint.y) <= kDoubleClickDistance &&
                    (hit != HTCLIENT || HasDoubleClicks(target));
    st.previousTime = st.lastTime;
    st.previousPoint = st.lastPoint;
    st.lastDown = target;
    st.lastHit = hit;
    st.lastTime = timeMs;
    st.lastPoint = screen;
    st.lastWasDouble = isDouble;
    HWND top = TopLevelAncestor(target);
    if (top != GetActiveWindow() && !GetCapture()) {
        TaskScope scope(GetWindowTask(top));
        SetActiveWindow(top);
    }
    if (!IsWindow(target))
        return HWND{};
    PostButton(target, hit, screen, isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN,
               isDouble ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN, MK_LBUTTON);
    return target;
}

HWND MouseButtonUp(int x, int y) {
    POINT screen{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    MouseState &st = State();
    st.buttonDown = false;
    st.pointer = screen;
    LRESULT hit = HTNOWHERE;
    HWND target = Target(screen, hit);
    if (!target || !TakesMouse(target))
        return HWND{};
    PostButton(target, hit, screen, WM_LBUTTONUP, WM_NCLBUTTONUP, 0);
    return target;
}

HWND MouseMove(int x, int y, bool buttonDown) {
    POINT screen{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    State().pointer = screen;
    LRESULT hit = HTNOWHERE;
    HWND target = Target(screen, hit);
    if (!target || !TakesMouse(target))
        return HWND{};
    PostButton(target, hit, screen, WM_MOUSEMOVE, WM_NCMOUSEMOVE, buttonDown ? MK_LBUTTON : 0);
    return target;
}

} // namespace win16
