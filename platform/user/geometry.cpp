// Window rectangles, the client area inside the frame, moving and sizing, z-order changes.
#include "caption95.h"
#include "menu_internal.h"
#include "scroll_bars.h"
#include "user_internal.h"

#include "../gdi/gdi_user.h"

namespace win16::internal {

RECT BorderInsets(DWORD style, DWORD exStyle) {
    if (style & WS_MINIMIZE)
        return RECT{}; // an icon has no frame
    int frame = 0;
    // On Windows 95 a caption (WS_BORDER | WS_DLGFRAME) comes with the fixed dialog frame.
    bool dialogFrame = (exStyle & WS_EX_DLGMODALFRAME) ||
                       ((style & WS_DLGFRAME) && (!(style & WS_BORDER) || Windows95Look()));
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if (dialogFrame)
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    RECT r{static_cast<int16_t>(frame), static_cast<int16_t>(frame), static_cast<int16_t>(frame),
           static_cast<int16_t>(frame)};
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top = static_cast<int16_t>(r.top + GetSystemMetrics(SM_CYCAPTION));
    return r;
}

RECT FrameInsets(DWORD style, DWORD exStyle) {
    RECT r = BorderInsets(style, exStyle);
    if (style & WS_MINIMIZE)
        return r;
    if (style & WS_VSCROLL)
        r.right = static_cast<int16_t>(r.right + GetSystemMetrics(SM_CXVSCROLL));
    if (style & WS_HSCROLL)
        r.bottom = static_cast<int16_t>(r.bottom + GetSystemMetrics(SM_CYHSCROLL));
    return r;
}

RECT WindowInsets(const Window &w, bool scrollBars) {
    RECT r = scrollBars ? FrameInsets(w.style, w.exStyle) : BorderInsets(w.style, w.exStyle);
    if (!(w.style & WS_MINIMIZE)) // an icon shows no bar either
        r.top = static_cast<int16_t>(r.top + w.menuBarHeight);
    return r;
}

// A child's rect is relative to its parent's client area, so this and ClientOriginOnScreen call
// each other up the parent chain until a top-level window. With a 4 pixel frame and a 20 pixel
// caption, a child at (10, 10) in a top-level window at (100, 50) lies at (114, 84) on the screen.
RECT WindowScreenRect(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return RECT{};
    RECT r = w->rect;
    if (w->parent) {
        POINT o = ClientOriginOnScreen(w->parent);
        OffsetRect(&r, o.x, o.y);
    }
    return r;
}

POINT ClientOriginOnScreen(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return POINT{};
    RECT r = WindowScreenRect(hwnd);
    RECT in = WindowInsets(*w, true);
    return POINT{static_cast<int16_t>(r.left + in.left), static_cast<int16_t>(r.top + in.top)};
}

namespace {

void SendMoveAndSize(HWND hwnd, bool moved, bool sized) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    if (sized) {
        RECT c;
        GetClientRect(hwnd, &c);
        // 2 means maximized, 1 minimized and 0 any other size; maximized wins if both bits are
        // set.
        WPARAM kind = (w->style & WS_MAXIMIZE) ? 2 : (w->style & WS_MINIMIZE) ? 1 : 0;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(c.right, c.bottom));
    }
    // The WM_SIZE handler may have destroyed or moved the window, so its existence is checked and
    // its position read afresh. WM_MOVE carries the client origin, not the corner of the frame.
    if (moved && IsWindow(hwnd)) {
        POINT o = ClientOriginOnScreen(hwnd);
        if (Window *again = FindWindowRecord(hwnd); again && again->parent)
            ScreenToClient(again->parent, &o);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
    }
}

} // namespace

// Changes the rectangle (parent coordinates) and tells the window.
void MoveWindowRecord(HWND hwnd, const RECT &to) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    RECT from = w->rect;
    bool moved = from.left != to.left || from.top != to.top;
    bool sized = (from.right - from.left) != (to.right - to.left) ||
                 (from.bottom - from.top) != (to.bottom - to.top);
    if (!moved && !sized)
        return;
    w->rect = to;
    if (sized && w->menu)
        LayOutMenuBar(hwnd); // the bar's rows follow the width
    if (w->style & WS_VISIBLE) {
        // What the window uncovers repaints: its parent's area, or for a top-level window
        // the desktop and the windows beneath. The window itself paints again whole where it
        // now stands, every window inside it too (they moved with it, whatever its
        // WS_CLIPCHILDREN: its own painting leaves them out, so they paint themselves).
        InvalidateUncovered(w->parent, from);
        InvalidateMoved(hwnd);
    }
    SendMoveAndSize(hwnd, moved, sized);
}

void OffsetChildren(HWND parent, int dx, int dy) {
    Window *w = FindWindowRecord(parent);
    if (!w)
        return;
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        if (Window *cw = FindWindowRecord(c)) {
            OffsetRect(&cw->rect, dx, dy);
            SendMoveAndSize(c, true, false);
        }
}

} // namespace win16::internal

using namespace win16::internal;

void GetWindowRect(HWND hWnd, LPRECT lpRect) {
    if (lpRect)
        *lpRect = WindowScreenRect(hWnd);
}

void GetClientRect(HWND hWnd, LPRECT lpRect) {
    if (!lpRect)
        return;
    *lpRect = RECT{};
    Window *w = FindWindowRecord(hWnd);
    if (!w || (w->style & WS_MINIMIZE))
        return; // a minimized window is all icon: no client area
    RECT in = WindowInsets(*w, true);
    int width = (w->rect.right - w->rect.left) - in.left - in.right;
    int height = (w->rect.bottom - w->rect.top) - in.top - in.bottom;
    lpRect->right = static_cast<int16_t>(width < 0 ? 0 : width);
    lpRect->bottom = static_cast<int16_t>(height < 0 ? 0 : height);
}

void ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    if (!lpPoint || !FindWindowRecord(hWnd))
        return;
    POINT o = ClientOriginOnScreen(hWnd);
    lpPoint->x = static_cast<int16_t>(lpPoint->x + o.x);
    lpPoint->y = static_cast<int16_t>(lpPoint->y + o.y);
}

// The inverse of ClientToScreen. An unknown window leaves the point unchanged.
void ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    if (!lpPoint || !FindWindowRecord(hWnd))
        return;
    POINT o = ClientOriginOnScreen(hWnd);
    lpPoint->x = static_cast<int16_t>(lpPoint->x - o.x);
    lpPoint->y = static_cast<int16_t>(lpPoint->y - o.y);
}

// Works in a fixed order: z-order, rectangle, show or hide, then activation. Each of the later
// steps may run window procedures, so the window is looked up again before it is used.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    if (!(uFlags & SWP_NOZORDER)) {
        // The topmost values apply to top-level windows only. They change the style bit before the
        // window is placed, while HWND_BOTTOM also takes a window out of the topmost group.
        if (!w->parent && hWndInsertAfter == HWND_TOPMOST) {
            w->exStyle |= WS_EX_TOPMOST;
            MakeTopOfZOrder(hWnd);
        } else if (!w->parent && hWndInsertAfter == HWND_NOTOPMOST) {
            w->exStyle &= ~WS_EX_TOPMOST;
            MakeTopOfZOrder(hWnd);
        } else {
            if (!w->parent && hWndInsertAfter == HWND_BOTTOM)
                w->exStyle &= ~WS_EX_TOPMOST;
            PlaceInZOrder(hWnd, hWndInsertAfter);
        }
    }
    RECT to = w->rect;
    // Shifting the whole rectangle keeps its size, and the size step then measures from the new
    // corner. From 10..110, X = 20 gives 20..120, and cx = 50 then gives 20..70.
    if (!(uFlags & SWP_NOMOVE))
        OffsetRect(&to, X - to.left, Y - to.top);
    if (!(uFlags & SWP_NOSIZE)) {
        to.right = static_cast<int16_t>(to.left + (cx < 0 ? 0 : cx));
        to.bottom = static_cast<int16_t>(to.top + (cy < 0 ? 0 : cy));
    }
    MoveWindowRecord(hWnd, to);
    if ((uFlags & SWP_SHOWWINDOW) && IsWindow(hWnd))
        ShowWindow(hWnd, (uFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if ((uFlags & SWP_HIDEWINDOW) && IsWindow(hWnd))
        ShowWindow(hWnd, SW_HIDE);
    w = FindWindowRecord(hWnd);
    // Activation needs a visible, enabled top-level window and a call that neither keeps the
    // z-order nor forbids activation, so a plain move or resize with SWP_NOZORDER leaves the
    // active window alone.
    if (w && !w->parent && !(uFlags & (SWP_NOACTIVATE | SWP_NOZORDER | SWP_HIDEWINDOW)) &&
        (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
        SetActiveWindow(hWnd);
    return TRUE;
}

void MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL) {
    SetWindowPos(hWnd, HWND{}, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// PtInRect leaves out the right and bottom edges, so adjoining rectangles never both hold a point.
bool Contains(const RECT &r, POINT p) { return PtInRect(&r, p); }

// Asks the window procedure itself, so a window can give its own answer, such as HTTRANSPARENT.
LRESULT HitTest(HWND hwnd, POINT screen) {
    return SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
}

// The window under a screen point among parent's children (top-level windows for 0), the
// way Windows 3.1 searches: visible windows in z-order from the top, into the children of
// the one found while the point lies in its client area; a window that answers
// HTTRANSPARENT lets the search go on to the windows beneath it; a disabled child is
// passed over (the point goes to what lies beneath it) unless withDisabled.
HWND SearchAt(HWND parent, POINT screen, bool withDisabled, LRESULT *code) {
    for (HWND c : ChildrenInZOrder(parent)) {
        Window *w = FindWindowRecord(c);
        if (!w || !(w->style & WS_VISIBLE) || !Contains(WindowScreenRect(c), screen))
            continue;
        // Only children are passed over for being disabled; a disabled top-level window is still
        // found, and callers must test for it.
        if (w->parent && (w->style & WS_DISABLED) && !withDisabled)
            continue;
        LRESULT hit = HitTest(c, screen);
        if (hit == HTTRANSPARENT)
            continue;
        // The hit test ran the window's own code, which may have destroyed it, so the earlier
        // pointer can't be used.
        w = FindWindowRecord(c);
        if (!w)
            continue;
        if (hit == HTCLIENT && !w->children.empty()) {
            LRESULT inner = HTCLIENT;
            // When no child takes the point, the search falls back to this window with its own hit
            // code.
            if (HWND deeper = SearchAt(c, screen, withDisabled, &inner)) {
                *code = inner;
                return deeper;
            }
        }
        *code = hit;
        return c;
    }
    return HWND{};
}

} // namespace

namespace win16::internal {

LRESULT NonClientHitTest(HWND hwnd, POINT screen) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return HTNOWHERE;
    RECT outer = WindowScreenRect(hwnd);
    if (!Contains(outer, screen))
        return HTNOWHERE;
    if (w->style & WS_MINIMIZE)
        return HTCAPTION; // an icon moves as a caption does
    RECT in = WindowInsets(*w, true);
    RECT client{int16_t(outer.left + in.left), int16_t(outer.top + in.top),
                int16_t(outer.right - in.right), int16_t(outer.bottom - in.bottom)};
    if (Contains(client, screen))
        return HTCLIENT;
    int frame = in.left;
    int x = screen.x - outer.left, y = screen.y - outer.top;
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    bool inFrame = x < frame || y < frame || x >= width - frame || y >= height - frame;
    if (inFrame) {
        if (!(w->style & WS_THICKFRAME))
            return HTBORDER;
        // A sizing frame: the corners reach as far along each side as a caption box is wide.
        int corner = GetSystemMetrics(SM_CXSIZE);
        bool left = x < corner, right = x >= width - corner;
        bool top = y < corner, bottom = y >= height - corner;
        if (y < frame || y >= height - frame) {
            bool upper = y < frame;
            return left ? (upper ? HTTOPLEFT : HTBOTTOMLEFT)
                 : right ? (upper ? HTTOPRIGHT : HTBOTTOMRIGHT)
                         : (upper ? HTTOP : HTBOTTOM);
        }
        bool onLeft = x < frame;
        return top ? (onLeft ? HTTOPLEFT : HTTOPRIGHT)
             : bottom ? (onLeft ? HTBOTTOMLEFT : HTBOTTOMRIGHT)
                      : (onLeft ? HTLEFT : HTRIGHT);
    }
    if (LRESULT bar = ScrollBarHitTest(hwnd, screen); bar != HTNOWHERE)
        return bar;
    int captionBottom = BorderInsets(w->style, w->exStyle).top;
    if (w->menuBarHeight > 0 && y >= captionBottom && y < captionBottom + w->menuBarHeight)
        return HTMENU;
    if ((w->style & WS_CAPTION) == WS_CAPTION && y < frame + GetSystemMetrics(SM_CYCAPTION)) {
        if (Windows95Look())
            return CaptionHitTest95(hwnd, POINT{int16_t(x), int16_t(y)});
        int box = GetSystemMetrics(SM_CXSIZE);
        if ((w->style & WS_SYSMENU) && x < frame + box)
            return HTSYSMENU;
        int right = width - frame;
        if (!w->parent && (w->style & WS_MAXIMIZEBOX)) {
            if (x >= right - box)
                return HTZOOM;
            right -= box + 1;
        }
        if (!w->parent && (w->style & WS_MINIMIZEBOX) && x >= right - box && x < right)
            return HTREDUCE;
        return HTCAPTION;
    }
    return HTBORDER; // the square between two scroll bars
}

// The code pointer may be null; otherwise it receives HTNOWHERE when no window is found.
HWND WindowUnderPoint(POINT screen, bool withDisabled, LRESULT *code) {
    LRESULT hit = HTNOWHERE;
    HWND found = SearchAt(HWND{}, screen, withDisabled, &hit);
    if (code)
        *code = found ? hit : HTNOWHERE;
    return found;
}

} // namespace win16::internal

HWND WindowFromPoint(POINT pt) { return WindowUnderPoint(pt, false, nullptr); }

// Windows' rule: the child (hidden, disabled and transparent ones included) whose window
// rectangle holds the point, the first in z-order; the parent itself when none does; 0 when
// the point lies outside the parent's client area. pt is in the parent's client coordinates.
HWND ChildWindowFromPoint(HWND hWndParent, POINT pt) {
    if (!FindWindowRecord(hWndParent))
        return HWND{};
    RECT client;
    GetClientRect(hWndParent, &client);
    if (!Contains(client, pt))
        return HWND{};
    POINT screen = pt;
    ClientToScreen(hWndParent, &screen);
    // Looks at direct children only, without descending or sending hit-test messages.
    for (HWND c : ChildrenInZOrder(hWndParent))
        if (Contains(WindowScreenRect(c), screen))
            return c;
    return hWndParent;
}
