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
#include <memory>

namespace win16::internal {
namespace {

bool EmptyRect(const RECT &r) { return IsRectEmpty(&r) != FALSE; }

RECT Meet(const RECT &a, const RECT &b) {
    RECT r{};
    IntersectRect(&r, &a, &b);
    return r;
}

// A run of logical columns [from, to) of one row.
struct Span {
    int from, to;
};

// The runs of the logical columns [left, right) of logical row y that the surface shows (as
// Surface::Visible answers for each pixel), in order. The clip rectangles do not overlap.
std::vector<Span> ShownSpans(const Surface &s, int left, int right, int y) {
    std::vector<Span> spans;
    int ry = s.originY + y;
    if (ry < 0 || ry >= s.raster->height)
        return spans;
    for (const RECT &r : s.clip) {
        if (ry < r.top || ry >= r.bottom)
            continue;
        int from = std::max({int(r.left) - s.originX, left, -s.originX});
        int to = std::min({int(r.right) - s.originX, right, s.raster->width - s.originX});
        if (from < to)
            spans.push_back({from, to});
    }
    std::sort(spans.begin(), spans.end(), [](const Span &x, const Span &y) { return x.from < y.from; });
    return spans;
}

// The smallest rectangle holding every pixel added.
struct Bounds {
    RECT r{};
    bool any = false;
    void Add(int left, int right, int y) {
        if (!any) {
            r = RECT{int16_t(left), int16_t(y), int16_t(right), int16_t(y + 1)};
            any = true;
            return;
        }
        r.left = int16_t(std::min(int(r.left), left));
        r.right = int16_t(std::max(int(r.right), right));
        r.top = int16_t(std::min(int(r.top), y));
        r.bottom = int16_t(std::max(int(r.bottom), y + 1));
    }
};

// Moves the pixels of target by dx, dy where both places show and the source lies within
// scroll; adds the pixels that cannot come from the screen to uncovered. Every row is read
// before any is written, so a move onto itself reads what was there before.
void MovePixels(Surface &s, const RECT &target, const RECT &scroll, int dx, int dy, Bounds &uncovered) {
    const int width = target.right - target.left, height = target.bottom - target.top;
    // Only the given runs of it are read, so it is left unset (a fill would cost as much as
    // the move).
    std::unique_ptr<DWORD[]> moved(new DWORD[size_t(width) * size_t(height)]);
    // The columns of each target row whose pixels the screen can give, in target columns.
    std::vector<std::vector<Span>> given(static_cast<size_t>(height));
    auto pixel = [&s](int x, int y) { return &s.raster->At(s.originX + x, s.originY + y); };
    for (int y = target.top; y < target.bottom; ++y) {
        const int sy = y - dy;
        if (sy < scroll.top || sy >= scroll.bottom)
            continue;
        size_t row = size_t(y - target.top);
        int left = std::max(int(scroll.left), target.left - dx), right = std::min(int(scroll.right), target.right - dx);
        for (const Span &from : ShownSpans(s, left, right, sy)) {
            std::copy_n(pixel(from.from, sy), from.to - from.from,
                        &moved[row * size_t(width) + size_t(from.from + dx - target.left)]);
            given[row].push_back({from.from + dx, from.to + dx});
        }
    }
    for (int y = target.top; y < target.bottom; ++y) {
        size_t row = size_t(y - target.top);
        for (const Span &to : ShownSpans(s, target.left, target.right, y)) {
            int at = to.from; // what lies before at is done
            for (const Span &g : given[row]) {
                int from = std::max(at, g.from), end = std::min(to.to, g.to);
                if (from >= end)
                    continue;
                if (from > at)
                    uncovered.Add(at, from, y);
                std::copy_n(&moved[row * size_t(width) + size_t(from - target.left)], end - from, pixel(from, y));
                at = end;
            }
            if (at < to.to)
                uncovered.Add(at, to.to, y);
        }
    }
}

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

    Bounds uncovered;
    const bool withChildren = lpRect == nullptr;
    if (IsVisibleOnScreen(hWnd)) {
        HDC hdc = NewWindowDC(hWnd, true);
        Surface s = withChildren ? ClientSurfaceWithChildren(hWnd) : SurfaceOf(hdc);
        ReleaseDC(hWnd, hdc);
        if (s)
            MovePixels(s, target, scroll, dx, dy, uncovered);
    } else {
        // Nothing shows: what the move uncovers is all that the pixels cannot give.
        RECT from = scroll;
        OffsetRect(&from, dx, dy);
        for (int y = target.top; y < target.bottom; ++y) {
            if (y < from.top || y >= from.bottom) {
                uncovered.Add(target.left, target.right, y);
                continue;
            }
            if (target.left < from.left)
                uncovered.Add(target.left, std::min(target.right, from.left), y);
            if (target.right > from.right)
                uncovered.Add(std::max(target.left, from.right), target.right, y);
        }
    }
    if (withChildren)
        OffsetChildren(hWnd, dx, dy);
    if (uncovered.any && IsWindow(hWnd))
        Invalidate(hWnd, &uncovered.r, true, withChildren); // as InvalidateRect does, children too when they moved
}
