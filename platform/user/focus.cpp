// The keyboard focus, the active window, the mouse capture.
#include "user_internal.h"

#include "../gdi/gdi_user.h"

namespace win16::internal {
namespace {

// One instance of this holds all focus, activation and capture state, and every function here
// works on it. The handles may outlive their windows, so the getters check IsWindow before handing
// one out.
struct FocusState {
    HWND focus{};
    HWND active{};
    HWND capture{};
};

FocusState &State() {
    static FocusState state;
    return state;
}

// A null h is never in a tree, so an unset focus or capture matches no window.
bool InTree(HWND root, HWND h) { return h && (h == root || IsChild(root, h)); }

bool CanBeActivated(HWND h, HWND going) {
    Window *w = FindWindowRecord(h);
    if (!w || w->destroying || w->parent || h == going)
        return false;
    if (!(w->style & WS_VISIBLE) || (w->style & WS_DISABLED))
        return false;
    // Follows the whole owner chain, so a dialog owned by a dialog of the going window is refused
    // too.
    for (Window *o = w; o && o->owner; o = FindWindowRecord(o->owner))
        if (o->owner == going)
            return false; // owned by the window that goes
    return true;
}

// The window that becomes active when `going` is hidden or destroyed: its owner when it can
// be, else the highest window that can.
HWND NextToActivate(HWND going) {
    Window *w = FindWindowRecord(going);
    if (w && w->owner && CanBeActivated(w->owner, going))
        return w->owner;
    for (HWND h : TopLevelOrder())
        if (CanBeActivated(h, going))
            return h;
    return HWND{};
}

} // namespace

// Capture goes first, then activation, then focus, because activating another window can already
// move the focus out of this tree.
void WindowGoing(HWND hwnd) {
    auto &s = State();
    if (InTree(hwnd, s.capture))
        s.capture = HWND{};
    if (s.active == hwnd) {
        HWND next = NextToActivate(hwnd);
        if (next)
            SetActiveWindow(next);
        else {
            SetActiveWindow(HWND{});
        }
    }
    if (InTree(hwnd, s.focus)) {
        Window *w = FindWindowRecord(hwnd);
        HWND parent = w ? w->parent : HWND{};
        Window *p = FindWindowRecord(parent);
        SetFocus(p && !p->destroying ? parent : HWND{});
        // SetFocus changes nothing when it refuses, for example when the parent is disabled.
        // Clearing the field here keeps the focus from staying inside the going window.
        if (InTree(hwnd, s.focus))
            s.focus = HWND{};
    }
}

void ForgetFocus() { State() = FocusState{}; }

} // namespace win16::internal

using namespace win16::internal;

HWND SetFocus(HWND hWnd) {
    auto &s = State();
    HWND old = s.focus;
    // The walk checks the window and each ancestor up to the top level. A minimized top-level
    // window passes, since WS_MINIMIZE counts only for windows with a parent.
    if (hWnd) {
        // A window in a disabled or minimized window can't take the focus.
        for (Window *w = FindWindowRecord(hWnd); w; w = FindWindowRecord(w->parent)) {
            if (w->destroying || (w->style & WS_DISABLED) || (w->parent && (w->style & WS_MINIMIZE)))
                return HWND{};
            if (!w->parent)
                break;
        }
        if (!FindWindowRecord(hWnd))
            return HWND{};
        HWND top = TopLevelAncestor(hWnd);
        if (s.active != top) {
            SetActiveWindow(top);
            old = s.focus; // the activation may have moved it
        }
    }
    if (old == hWnd)
        return old;
    // Stored before any message goes out, so a handler that calls GetFocus sees the new window. If
    // the WM_KILLFOCUS handler moves the focus elsewhere, the test below skips the outdated
    // WM_SETFOCUS.
    s.focus = hWnd;
    if (IsWindow(old))
        SendMessage(old, WM_KILLFOCUS, hWnd, 0);
    if (s.focus == hWnd && IsWindow(hWnd))
        SendMessage(hWnd, WM_SETFOCUS, old, 0);
    return IsWindow(old) ? old : HWND{};
}

HWND GetFocus(void) { return IsWindow(State().focus) ? State().focus : HWND{}; }

HWND SetActiveWindow(HWND hWnd) {
    auto &s = State();
    HWND old = s.active;
    if (hWnd) {
        Window *w = FindWindowRecord(hWnd);
        if (!w)
            return HWND{};
        if (w->parent)
            hWnd = TopLevelAncestor(hWnd);
    }
    // Activating the window that is already active sends no messages but still raises it.
    if (hWnd == old) {
        if (hWnd)
            MakeTopOfZOrder(hWnd);
        return old;
    }
    s.active = hWnd;
    if (IsWindow(old)) {
        SendMessage(old, WM_ACTIVATE, 0, MAKELPARAM(hWnd, IsIconic(old) ? 1 : 0));
        RedrawFrame(old); // the caption shows the window inactive
    }
    // The old window's WM_ACTIVATE handler may have activated another window or destroyed this
    // one, so both are checked again.
    if (hWnd && s.active == hWnd && IsWindow(hWnd)) {
        MakeTopOfZOrder(hWnd);
        SendMessage(hWnd, WM_ACTIVATE, 1, MAKELPARAM(old, IsIconic(hWnd) ? 1 : 0));
        RedrawFrame(hWnd);
    }
    // With no active window there can be no focus; a null handle skips SetFocus's ancestor checks
    // and its activation step.
    if (!hWnd && s.focus)
        SetFocus(HWND{});
    return IsWindow(old) ? old : HWND{};
}

HWND GetActiveWindow(void) { return IsWindow(State().active) ? State().active : HWND{}; }

BOOL BringWindowToTop(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    // A child, hidden or disabled window is only raised, without activation.
    if (!w->parent && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
        SetActiveWindow(hWnd);
    else
        MakeTopOfZOrder(hWnd);
    return TRUE;
}

HWND SetCapture(HWND hWnd) {
    HWND old = State().capture;
    State().capture = IsWindow(hWnd) ? hWnd : HWND{};
    return IsWindow(old) ? old : HWND{};
}

void ReleaseCapture(void) { State().capture = HWND{}; }

HWND GetCapture(void) { return IsWindow(State().capture) ? State().capture : HWND{}; }
