// ScrollWindow: moves the pixels of a window's client area (or of a rectangle of it) by dx,
// dy on the screen and invalidates only what the move uncovers, with an erase.
//
// Pixels move only where both the place they come from and the place they go to show on
// the screen (inside the scrolled rectangle and the clip rectangle, not covered by another
// window); a place whose pixels cannot come from the screen (from outside the scrolled
// rectangle, or from under a covering window) is invalidated instead. An update that was
// waiting moves with the pixels, so what was due to be painted is painted where it now
// shows. The update of a window is one rectangle (paint.cpp): a moved update is joined with
// what the move uncovers. When the whole client area scrolls (no rectangle) the child windows
// move with the pixels, as on Windows: their pixels move with the window's (whatever its
// WS_CLIPCHILDREN), each hears WM_MOVE, and what the move uncovers paints again in them too.
#include "gdi_internal.h"
#include "gdi_user.h"
#include "painting.h"

#include <win16/user.h>

#include <algorithm>

namespace win16::internal {
namespace {

bool EmptyRect(const RECT &r) { return IsRectEmpty(&r) != FALSE; }

RECT Meet(const RECT &a, const RECT &b) {
    RECT r{};
    IntersectRect(&r, &a, &b);
    return r;
}

bool Inside(const RECT &r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

} // namespace
} // namespace win16::internal

using namespace win16::internal;

extern "C" void ScrollWindow(HWND hWnd, int dx, int dy, LPCRECT lpRect, LPCRECT lpClipRect) {
    Window *w = FindWindowRecord(hWnd);
    if (!w || (dx == 0 && dy == 0))
        return;
    RECT client{};
    GetClientRect(hWnd, &client);
    RECT scroll = lpRect ? Meet(*lpRect, client) : client;
    RECT clip = lpClipRect ? Meet(*lpClipRect, client) : client;
    RECT target = Meet(scroll, clip);
    if (EmptyRect(target))
        return;

    // The waiting update moves with the pixels it lies over.
    if (w->update.pending && !EmptyRect(w->update.rect)) {
        RECT moving = Meet(w->update.rect, scroll);
        if (!EmptyRect(moving)) {
            OffsetRect(&moving, dx, dy);
            moving = Meet(moving, clip);
            // When the whole client area scrolls nothing of the old update stays put.
            RECT next = lpRect ? w->update.rect : RECT{};
            if (!EmptyRect(moving)) {
                if (EmptyRect(next))
                    next = moving;
                else
                    UnionRect(&next, &next, &moving);
            }
            w->update.rect = next;
        }
    }

    RECT uncovered{};
    auto uncover = [&](int x, int y) {
        RECT px{int16_t(x), int16_t(y), int16_t(x + 1), int16_t(y + 1)};
        if (EmptyRect(uncovered))
            uncovered = px;
        else
            UnionRect(&uncovered, &uncovered, &px);
    };
    const bool withChildren = lpRect == nullptr;
    if (IsVisibleOnScreen(hWnd)) {
        HDC hdc = NewWindowDC(hWnd, true);
        Surface s = withChildren ? ClientSurfaceWithChildren(hWnd) : SurfaceOf(hdc);
        ReleaseDC(hWnd, hdc);
        if (s) {
            int width = target.right - target.left, height = target.bottom - target.top;
            std::vector<DWORD> moved(size_t(width) * size_t(height));
            std::vector<char> ok(moved.size(), 0);
            for (int y = target.top; y < target.bottom; ++y)
                for (int x = target.left; x < target.right; ++x) {
                    int sx = x - dx, sy = y - dy;
                    size_t i = size_t(y - target.top) * size_t(width) + size_t(x - target.left);
                    if (Inside(scroll, sx, sy) && s.Visible(s.originX + sx, s.originY + sy)) {
                        moved[i] = s.raster->At(s.originX + sx, s.originY + sy);
                        ok[i] = 1;
                    }
                }
            for (int y = target.top; y < target.bottom; ++y)
                for (int x = target.left; x < target.right; ++x) {
                    size_t i = size_t(y - target.top) * size_t(width) + size_t(x - target.left);
                    if (!s.Visible(s.originX + x, s.originY + y))
                        continue;
                    if (ok[i])
                        s.raster->At(s.originX + x, s.originY + y) = moved[i];
                    else
                        uncover(x, y);
                }
        }
    } else {
        // Nothing shows: what the move uncovers is all that the pixels cannot give.
        RECT from = scroll;
        OffsetRect(&from, dx, dy);
        for (int y = target.top; y < target.bottom; ++y)
            for (int x = target.left; x < target.right; ++x)
                if (!Inside(from, x, y))
                    uncover(x, y);
    }
    if (withChildren)
        OffsetChildren(hWnd, dx, dy);
    if (!EmptyRect(uncovered) && IsWindow(hWnd))
        Invalidate(hWnd, &uncovered, true, withChildren); // as InvalidateRect does, children too when they moved
}
