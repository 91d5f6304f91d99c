// Lines, rectangles, ellipses and single pixels.
#include "gdi_internal.h"

#include <win16/user.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace win16::internal {

// Real brush handles are tried first, then the small COLOR_xxx + 1 values; 6, for example, gives
// the colour of COLOR_WINDOW (5). In the second case the result points into scratch, which must
// live as long as the result is used. A null or unknown handle gives nullptr.
const BrushData *ResolveBrush(HBRUSH brush, BrushData &scratch) {
    if (const BrushData *b = FindBrush(brush))
        return b;
    WORD value = WORD(brush);
    if (value >= 1 && value <= COLOR_INFOBK + 1) { // COLOR_xxx + 1: that system colour
        scratch = BrushData{};
        scratch.color = GetSysColor(value - 1) & 0xFFFFFF;
        return &scratch;
    }
    return nullptr;
}

void FillWithBrush(Surface &surface, const RECT &r, const BrushData &brush, COLORREF bkColor,
                   int rop2) {
    if (brush.style == BS_NULL)
        return;
    // A solid brush has one pixel value throughout, so the rectangle goes to the surface in a
    // single call; hatches and patterns have to be worked out pixel by pixel.
    if (brush.style == BS_SOLID) {
        surface.FillPixels(r, surface.Pixel(brush.color), rop2);
        return;
    }
    // BrushPixel is given raster coordinates, with the surface origin added, while Plot adds the
    // origin itself. The pattern is thus anchored to the raster and not to r, and neighbouring
    // fills join without a seam.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            surface.Plot(x, y, BrushPixel(brush, surface, x + surface.originX, y + surface.originY, bkColor),
                         rop2);
}

namespace {

// Accepts the corners in either order: (30, 5, 10, 20) becomes left 10, top 5, right 30, bottom
// 20.
RECT Normalized(int l, int t, int r, int b) {
    return RECT{int16_t(std::min(l, r)), int16_t(std::min(t, b)), int16_t(std::max(l, r)),
                int16_t(std::max(t, b))};
}

// On/off run lengths of the dashed pen styles.
const std::vector<int> &DashPattern(int style) {
    // Entries at even places are drawn and those at odd places are gaps. The lists are static, so
    // the returned references stay valid; an empty list means an unbroken line.
    static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3}, solid{};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

// Draws one line with the pen and attributes of a device context. It holds references, so the
// surface, pen and state must outlive it.
struct PenPainter {
    Surface &surface;
    const PenData &pen;
    const DcState &state;
    DWORD penPixel;
    DWORD gapPixel;
    // Counts the points visited, gaps included. LineTo makes a new painter for each call, so the
    // dashes start afresh with every segment.
    int step = 0; // position along a dashed line

    void Stamp(int x, int y, DWORD pixel) {
        if (pen.width <= 1) {
            surface.Plot(x, y, pixel, state.rop2);
            return;
        }
        // A wide pen is a square around the point: width 3 covers x - 1 to x + 1, width 4 covers x
        // - 2 to x + 1.
        int half = pen.width / 2;
        for (int dy = 0; dy < pen.width; ++dy)
            for (int dx = 0; dx < pen.width; ++dx)
                surface.Plot(x - half + dx, y - half + dy, pixel, state.rop2);
    }

    void Point(int x, int y) {
        // The dash styles apply to pens one pixel wide; wider pens are drawn unbroken.
        const std::vector<int> &pattern = pen.width <= 1 ? DashPattern(pen.style) : DashPattern(PS_SOLID);
        if (pattern.empty()) {
            Stamp(x, y, penPixel);
            return;
        }
        int period = 0;
        for (int n : pattern)
            period += n;
        // For PS_DASH the period is 24, so steps 0 to 17 fall in the first run and are drawn, 18
        // to 23 fall in the gap, and step 24 starts again at 0. Gaps are painted in the background
        // colour when the mode is OPAQUE and are otherwise left as they were.
        int at = step++ % period, run = 0;
        for (size_t i = 0; i < pattern.size(); ++i) {
            run += pattern[i];
            if (at < run) {
                if (i % 2 == 0)
                    Stamp(x, y, penPixel);
                else if (state.bkMode == OPAQUE)
                    Stamp(x, y, gapPixel);
                return;
            }
        }
    }

    // Bresenham from (x0, y0) towards (x1, y1), the end point excluded. A solid thin line
    // along a row or a column is filled as the rectangle it covers.
    void Line(int x0, int y0, int x1, int y1) {
        // The last condition keeps out a line of no length, which would otherwise be filled as one
        // pixel; the loop below draws nothing for it.
        if (pen.width <= 1 && pen.style == PS_SOLID && (x0 == x1 || y0 == y1) && (x0 != x1 || y0 != y1)) {
            int left = std::min(x0, x1), right = std::max(x0, x1), top = std::min(y0, y1), bottom = std::max(y0, y1);
            if (x0 == x1) {
                right = left + 1;
                // The start pixel belongs to the line and the end pixel doesn't. Going up from y
                // 10 to 5, top and bottom move from 5 and 10 to 6 and 11, which covers rows 6 to
                // 10.
                if (y0 > y1) // from y0 down to y1 + 1
                    ++top, ++bottom;
            } else {
                bottom = top + 1;
                if (x0 > x1)
                    ++left, ++right;
            }
            // RECT holds 16-bit values, and adding one can pass 32767; such a line falls through
            // to the loop, which works in int.
            if (left >= -32768 && right <= 32767 && top >= -32768 && bottom <= 32767) {
                surface.FillPixels(RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)}, penPixel,
                                   state.rop2);
                return;
            }
        }
        // dy is kept negative, so err balances both axes in one number. From (0, 0) to (4, 2), dx
        // is 4, dy is -2 and err starts at 2; the points drawn are (0, 0), (1, 1), (2, 1) and (3,
        // 2).
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        while (x0 != x1 || y0 != y1) {
            Point(x0, y0);
            // Taken once per step, before err changes, so that both tests judge the same error and
            // a diagonal step can move x and y together.
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
};

} // namespace
} // namespace win16::internal

using namespace win16::internal;

extern "C" {

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return 0;
    POINT previous = dc->state.position;
    dc->state.position = POINT{int16_t(x), int16_t(y)};
    return DWORD(MAKELONG(previous.x, previous.y));
}

BOOL LineTo(HDC hdc, int nXEnd, int nYEnd) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    POINT from = dc->state.position;
    // The position moves before the checks below, so a null pen or a missing surface still
    // advances it and the next LineTo starts from the right place.
    dc->state.position = POINT{int16_t(nXEnd), int16_t(nYEnd)};
    const PenData *pen = FindPen(dc->state.pen);
    Surface surface = SurfaceOf(hdc);
    if (!pen || pen->style == PS_NULL || !surface)
        return TRUE;
    PenPainter painter{surface, *pen, dc->state, surface.Pixel(pen->color),
                       surface.Pixel(dc->state.bkColor)};
    painter.Line(from.x, from.y, nXEnd, nYEnd);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    Surface surface = SurfaceOf(hdc);
    if (!surface)
        return TRUE;
    RECT r = Normalized(nLeftRect, nTopRect, nRightRect, nBottomRect);
    const PenData *pen = FindPen(dc->state.pen);
    const BrushData *brush = FindBrush(dc->state.brush);
    bool outline = pen && pen->style != PS_NULL;
    if (!outline) { // without a pen the filled area is one pixel smaller each way
        if (brush)
            FillWithBrush(surface, RECT{r.left, r.top, int16_t(r.right - 1), int16_t(r.bottom - 1)},
                          *brush, dc->state.bkColor, dc->state.rop2);
        return TRUE;
    }
    // A pen of width 0 draws one pixel wide. The brush fills just the part inside the outline, so
    // a mixing raster operation such as XOR doesn't hit a pixel twice.
    int w = std::max(1, pen->width);
    if (brush)
        FillWithBrush(surface,
                      RECT{int16_t(r.left + w), int16_t(r.top + w), int16_t(r.right - w),
                           int16_t(r.bottom - w)},
                      *brush, dc->state.bkColor, dc->state.rop2);
    // The outline lies inside the rectangle: w pixels wide along each edge.
    DWORD penPixel = surface.Pixel(pen->color);
    int rop2 = dc->state.rop2;
    // One pass over the rectangle plots each outline pixel once. Drawing four separate edges would
    // plot the corners twice, and under XOR they would vanish.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (x < r.left + w || x >= r.right - w || y < r.top + w || y >= r.bottom - w)
                surface.Plot(x, y, penPixel, rop2);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    Surface surface = SurfaceOf(hdc);
    RECT r = Normalized(nLeftRect, nTopRect, nRightRect, nBottomRect);
    // A shape less than two pixels wide or high draws nothing, yet counts as success.
    if (!surface || r.right - r.left < 2 || r.bottom - r.top < 2)
        return TRUE;
    const PenData *pen = FindPen(dc->state.pen);
    const BrushData *brush = FindBrush(dc->state.brush);
    // Centre and radii are measured between pixel centres. For 0 to 10 the centre is 4.5 and the
    // radius 4.5; the test adds half a pixel, making 5. Pixel (0, 4) gives 0.81 + 0.01 and is
    // inside, while the corner (0, 0) gives 0.81 + 0.81 and is outside.
    double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
    double rx = (r.right - r.left - 1) / 2.0, ry = (r.bottom - r.top - 1) / 2.0;
    auto inside = [&](int x, int y) {
        double nx = (x - cx) / (rx + 0.5), ny = (y - cy) / (ry + 0.5);
        return nx * nx + ny * ny <= 1.0;
    };
    bool outline = pen && pen->style != PS_NULL;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            if (!inside(x, y))
                continue;
            // An edge pixel is one inside the ellipse with a neighbour above, below, left or right
            // that isn't. Without a pen, edge pixels are filled by the brush like the rest.
            bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge && outline)
                surface.Plot(x, y, surface.Pixel(pen->color), dc->state.rop2);
            else if (brush && brush->style != BS_NULL)
                surface.Plot(x, y,
                             BrushPixel(*brush, surface, x + surface.originX, y + surface.originY,
                                        dc->state.bkColor),
                             dc->state.rop2);
        }
    return TRUE;
}

int FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    DeviceContext *dc = FindDC(hdc);
    BrushData scratch;
    const BrushData *brush = ResolveBrush(hbr, scratch);
    if (!dc || !lprc || !brush)
        return 0;
    Surface surface = SurfaceOf(hdc);
    // The brush replaces what is there, whatever raster operation is set in the device context;
    // FrameRect does the same.
    FillWithBrush(surface, *lprc, *brush, dc->state.bkColor, R2_COPYPEN);
    return 1;
}

int FrameRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    DeviceContext *dc = FindDC(hdc);
    BrushData scratch;
    const BrushData *brush = ResolveBrush(hbr, scratch);
    if (!dc || !lprc || !brush)
        return 0;
    const RECT &r = *lprc;
    // An empty rectangle succeeds without drawing; the strips below would otherwise put pixels
    // outside it.
    if (r.right <= r.left || r.bottom <= r.top)
        return 1;
    Surface surface = SurfaceOf(hdc);
    COLORREF bk = dc->state.bkColor;
    // The four strips overlap at the corners, which does no harm because R2_COPYPEN gives the same
    // result twice.
    FillWithBrush(surface, RECT{r.left, r.top, r.right, int16_t(r.top + 1)}, *brush, bk, R2_COPYPEN);
    FillWithBrush(surface, RECT{r.left, int16_t(r.bottom - 1), r.right, r.bottom}, *brush, bk, R2_COPYPEN);
    FillWithBrush(surface, RECT{r.left, r.top, int16_t(r.left + 1), r.bottom}, *brush, bk, R2_COPYPEN);
    FillWithBrush(surface, RECT{int16_t(r.right - 1), r.top, r.right, r.bottom}, *brush, bk, R2_COPYPEN);
    return 1;
}

void InvertRect(HDC hdc, LPCRECT lprc) {
    if (!FindDC(hdc) || !lprc)
        return;
    Surface surface = SurfaceOf(hdc);
    // XOR with white flips the 24 colour bits, so a second call with the same rectangle brings the
    // picture back.
    surface.FillPixels(*lprc, 0xFFFFFF, R2_XORPEN);
}

void DrawFocusRect(HDC hdc, LPCRECT lprc) {
    if (!FindDC(hdc) || !lprc)
        return;
    const RECT &r = *lprc;
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    Surface surface = SurfaceOf(hdc);
    // Every second pixel of the border, each visited once, so a second call restores.
    auto dot = [&](int x, int y) {
        // The chequer is counted from the rectangle's own corner, so the same rectangle hits the
        // same pixels wherever it lies.
        if (((x - r.left) + (y - r.top)) % 2 == 0)
            surface.Plot(x, y, 0xFFFFFF, R2_XORPEN);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one row high the top and bottom edges are the same row; a second XOR
        // would wipe out the first.
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    // Starts below the top row and stops above the bottom one, as the corners were done by the
    // loop above.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
}

COLORREF SetPixel(HDC hdc, int X, int Y, COLORREF crColor) {
    if (!FindDC(hdc))
        return CLR_INVALID;
    Surface surface = SurfaceOf(hdc);
    // Visible takes raster coordinates, hence the added origin. A pixel that can't be seen is
    // reported as CLR_INVALID and not drawn.
    if (!surface.Visible(X + surface.originX, Y + surface.originY))
        return CLR_INVALID;
    DWORD pixel = surface.Pixel(crColor);
    surface.Plot(X, Y, pixel);
    // The answer is converted back from the pixel value written, so it is the colour the surface
    // holds and may differ from crColor.
    return win16::ToColor(pixel);
}

COLORREF GetPixel(HDC hdc, int nXPos, int nYPos) {
    if (!FindDC(hdc))
        return CLR_INVALID;
    Surface surface = SurfaceOf(hdc);
    int rx = nXPos + surface.originX, ry = nYPos + surface.originY;
    if (!surface.Visible(rx, ry))
        return CLR_INVALID;
    return win16::ToColor(surface.raster->At(rx, ry));
}

} // extern "C"
