// The mouse: the left button and the pointer at screen points, turned into the messages that
// Windows 3.1 posts (see win16/host.h), and the moving of a window by its caption.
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
    bool buttonDown = false;
    // A window being moved by its caption (dragHit HTCAPTION) or sized by a border: where it
    // stood and where the pointer took hold of it.
    HWND dragging{};
    LRESULT dragHit = HTCAPTION;
    RECT dragStart{};
    POINT dragFrom{};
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

void DragTo(POINT screen) {
    MouseState &st = State();
    Window *w = FindWindowRecord(st.dragging);
    if (!w) {
        st.dragging = HWND{};
        return;
    }
    RECT to = SizedRect(st.dragStart, st.dragHit, screen.x - st.dragFrom.x, screen.y - st.dragFrom.y,
                        MinimumTrackSize(st.dragging));
    POINT at{to.left, to.top};
    if (w->parent)
        ScreenToClient(w->parent, &at);
    TaskScope scope(w->task);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (st.dragHit == HTCAPTION ? SWP_NOSIZE : 0);
    SetWindowPos(st.dragging, HWND{}, at.x, at.y, to.right - to.left, to.bottom - to.top, flags);
}

} // namespace

void BeginFrameDrag(HWND hwnd, LRESULT hit, POINT screen) {
    MouseState &st = State();
    if (!st.buttonDown) // released already: a click on the caption moves nothing
        return;
    st.dragging = hwnd;
    st.dragHit = hit;
    st.dragStart = WindowScreenRect(hwnd);
    st.dragFrom = screen;
}

bool MouseButtonHeld() { return State().buttonDown; }

bool LastPressWasQuick() {
    const MouseState &st = State();
    return st.lastTime - st.previousTime <= kDoubleClickMs &&
           std::abs(st.lastPoint.x - st.previousPoint.x) <= kDoubleClickDistance &&
           std::abs(st.lastPoint.y - st.previousPoint.y) <= kDoubleClickDistance;
}

SIZE MinimumTrackSize(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return SIZE{};
    RECT in = WindowInsets(*w, false);
    int boxes = 3 * GetSystemMetrics(SM_CXSIZE);
    return SIZE{static_cast<int16_t>(in.left + in.right + boxes), static_cast<int16_t>(in.top + in.bottom)};
}

RECT SizedRect(const RECT &start, LRESULT hit, int dx, int dy, SIZE minimum) {
    RECT r = start;
    if (hit == HTCAPTION) {
        OffsetRect(&r, dx, dy);
        return r;
    }
    bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
    bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
    if (left)
        r.left = static_cast<int16_t>(std::min(start.left + dx, start.right - minimum.cx));
    if (right)
        r.right = static_cast<int16_t>(std::max(start.right + dx, start.left + minimum.cx));
    if (top)
        r.top = static_cast<int16_t>(std::min(start.top + dy, start.bottom - minimum.cy));
    if (bottom)
        r.bottom = static_cast<int16_t>(std::max(start.bottom + dy, start.top + minimum.cy));
    return r;
}

} // namespace win16::internal

using namespace win16::internal;

namespace win16 {

HWND MouseButtonDown(int x, int y, unsigned long timeMs) {
    POINT screen{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    MouseState &st = State();
    st.buttonDown = true;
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
    if (st.dragging) {
        DragTo(screen);
        HWND moved = st.dragging;
        st.dragging = HWND{};
        return IsWindow(moved) ? moved : HWND{};
    }
    LRESULT hit = HTNOWHERE;
    HWND target = Target(screen, hit);
    if (!target || !TakesMouse(target))
        return HWND{};
    PostButton(target, hit, screen, WM_LBUTTONUP, WM_NCLBUTTONUP, 0);
    return target;
}

HWND MouseMove(int x, int y, bool buttonDown) {
    POINT screen{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    if (State().dragging) {
        DragTo(screen);
        return IsWindow(State().dragging) ? State().dragging : HWND{};
    }
    LRESULT hit = HTNOWHERE;
    HWND target = Target(screen, hit);
    if (!target || !TakesMouse(target))
        return HWND{};
    PostButton(target, hit, screen, WM_MOUSEMOVE, WM_NCMOUSEMOVE, buttonDown ? MK_LBUTTON : 0);
    return target;
}

bool MovingWindow() { return State().dragging != HWND{}; }

} // namespace win16
