// Scroll bars as Windows 3.1 draws them, in the window's non-client area: a black line along
// the edge that meets the client area, an arrow button at each end (a grey face, white at
// the top and left, a two-pixel grey shadow at the bottom and right, a black triangle, and a
// black line between it and the track), the track in COLOR_SCROLLBAR, and the thumb, a
// raised grey box between two black lines. A pushed arrow is flat, with a one-pixel shadow
// at its top and left and its triangle a pixel further down and right; a page area held
// pressed is shown inverted. Where both bars meet, the corner is grey, with black lines along
// its top and left.
//
// On Windows 95 the bars are flat: no black lines, the arrows and the thumb raised grey boxes
// (light grey and black outside, white and shadow grey inside) over the whole width, the
// track a checkerboard of white and face grey; a pushed arrow is flat, a one-pixel shadow ring
// with its triangle a pixel down and right, a held page area inverted; the corner is grey.
#include "gdi_internal.h"
#include "gdi_user.h"
#include "three_d_look.h"

#include "../user/scroll_bars.h"

#include <win16/user.h>

namespace win16::internal {
namespace {

struct Pen {
    Surface &s;
    void Fill(int l, int t, int r, int b, int colour) {
        if (r > l && b > t)
            s.FillPixels(RECT{int16_t(l), int16_t(t), int16_t(r), int16_t(b)}, s.Pixel(GetSysColor(colour)));
    }
    void Invert(const RECT &r) {
        if (!IsRectEmpty(&r))
            s.FillPixels(r, 0, R2_NOT);
    }
    // A raised (or pushed) grey face.
    void Face(int l, int t, int r, int b, bool pushed) {
        Fill(l, t, r, b, COLOR_BTNFACE);
        if (pushed) {
            Fill(l, t, r, t + 1, COLOR_BTNSHADOW);
            Fill(l, t, l + 1, b, COLOR_BTNSHADOW);
            return;
        }
        Fill(l, t, r - 1, t + 1, COLOR_BTNHIGHLIGHT);
        Fill(l, t, l + 1, b - 1, COLOR_BTNHIGHLIGHT);
        Fill(l + 1, b - 2, r, b, COLOR_BTNSHADOW);
        Fill(r - 2, t + 1, r, b, COLOR_BTNSHADOW);
    }
    // A black triangle of four rows centred in a face, pointing up, down, left or right.
    void Arrow(int l, int t, int r, int b, bool vertical, bool towardsStart, int shift) {
        int cx = (l + r - 1) / 2 + shift, cy = (t + b - 1) / 2 + shift;
        for (int step = 0; step < 4; ++step) {
            int half = towardsStart ? step : 3 - step;
            if (vertical)
                Fill(cx - half, cy - 2 + step, cx + half + 1, cy - 1 + step, COLOR_BTNTEXT);
            else
                Fill(cx - 2 + step, cy - half, cx - 1 + step, cy + half + 1, COLOR_BTNTEXT);
        }
    }
};

Pointing Way(bool vertical, bool towardsStart) {
    if (vertical)
        return towardsStart ? Pointing::Up : Pointing::Down;
    return towardsStart ? Pointing::Left : Pointing::Right;
}

void DrawBar95(HWND hwnd, HDC hdc, Surface &s, int bar, const ScrollBarLayout &L) {
    ScrollPress press = CurrentScrollPress();
    auto pressed = [&](ScrollPart part) { return press.hwnd == hwnd && press.bar == bar && press.part == part; };
    const RECT &b = L.bar;
    // The track: white and face grey in turn, aligned to the screen as a pattern brush is.
    DWORD white = s.Pixel(GetSysColor(COLOR_3DHILIGHT)), face = s.Pixel(GetSysColor(COLOR_SCROLLBAR));
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x)
            s.Plot(x, y, ((x + s.originX + y + s.originY) & 1) ? white : face);
    auto arrowButton = [&](const RECT &r, bool first, ScrollPart part) {
        if (IsRectEmpty(&r))
            return;
        bool down = pressed(part);
        DrawRaisedBox95(hdc, r, down);
        DrawArrowGlyph(hdc, r, Way(L.vertical, first), down ? 1 : 0);
    };
    arrowButton(L.lineUp, true, ScrollPart::LineUp);
    arrowButton(L.lineDown, false, ScrollPart::LineDown);
    Pen p{s};
    for (auto [part, area] : {std::pair{ScrollPart::PageUp, L.pageUp}, std::pair{ScrollPart::PageDown, L.pageDown}})
        if (pressed(part))
            p.Invert(area);
    if (!IsRectEmpty(&L.thumb))
        DrawRaisedBox95(hdc, L.thumb, false);
}

void DrawBar(HWND hwnd, HDC hdc, Surface &s, int bar) {
    ScrollBarLayout L = LayOutScrollBar(hwnd, bar);
    if (!L.shown)
        return;
    if (Windows95Look()) {
        DrawBar95(hwnd, hdc, s, bar, L);
        return;
    }
    Pen p{s};
    ScrollPress press = CurrentScrollPress();
    auto pressed = [&](ScrollPart part) { return press.hwnd == hwnd && press.bar == bar && press.part == part; };
    const RECT &b = L.bar;
    p.Fill(b.left, b.top, b.right, b.bottom, COLOR_SCROLLBAR);
    // The edge towards the client area; the parts stand beside it.
    int l = b.left, t = b.top;
    if (L.vertical) {
        p.Fill(b.left, b.top, b.left + 1, b.bottom, COLOR_WINDOWFRAME);
        l = b.left + 1;
    } else {
        p.Fill(b.left, b.top, b.right, b.top + 1, COLOR_WINDOWFRAME);
        t = b.top + 1;
    }
    auto arrowButton = [&](RECT r, bool first, ScrollPart part) {
        if (IsRectEmpty(&r))
            return;
        r.left = std::max(r.left, int16_t(l));
        r.top = std::max(r.top, int16_t(t));
        // The black line between the button and the track.
        RECT face = r;
        if (L.vertical) {
            int line = first ? r.bottom - 1 : r.top;
            p.Fill(r.left, line, r.right, line + 1, COLOR_WINDOWFRAME);
            (first ? face.bottom : face.top) = int16_t(first ? r.bottom - 1 : r.top + 1);
        } else {
            int line = first ? r.right - 1 : r.left;
            p.Fill(line, r.top, line + 1, r.bottom, COLOR_WINDOWFRAME);
            (first ? face.right : face.left) = int16_t(first ? r.right - 1 : r.left + 1);
        }
        bool down = pressed(part);
        p.Face(face.left, face.top, face.right, face.bottom, down);
        p.Arrow(face.left, face.top, face.right, face.bottom, L.vertical, first, down ? 1 : 0);
    };
    arrowButton(L.lineUp, true, ScrollPart::LineUp);
    arrowButton(L.lineDown, false, ScrollPart::LineDown);
    for (auto [part, area] : {std::pair{ScrollPart::PageUp, L.pageUp}, std::pair{ScrollPart::PageDown, L.pageDown}})
        if (pressed(part)) {
            RECT r = area;
            r.left = std::max(r.left, int16_t(l));
            r.top = std::max(r.top, int16_t(t));
            p.Invert(r);
        }
    if (!IsRectEmpty(&L.thumb)) {
        RECT r = L.thumb;
        r.left = std::max(r.left, int16_t(l));
        r.top = std::max(r.top, int16_t(t));
        if (L.vertical) {
            p.Fill(r.left, r.top, r.right, r.top + 1, COLOR_WINDOWFRAME);
            p.Fill(r.left, r.bottom - 1, r.right, r.bottom, COLOR_WINDOWFRAME);
            p.Face(r.left, r.top + 1, r.right, r.bottom - 1, false);
        } else {
            p.Fill(r.left, r.top, r.left + 1, r.bottom, COLOR_WINDOWFRAME);
            p.Fill(r.right - 1, r.top, r.right, r.bottom, COLOR_WINDOWFRAME);
            p.Face(r.left + 1, r.top, r.right - 1, r.bottom, false);
        }
    }
}

} // namespace

void DrawScrollBars(HWND hwnd, HDC windowDc) {
    Surface s = SurfaceOf(windowDc);
    if (!s)
        return;
    DrawBar(hwnd, windowDc, s, SB_VERT);
    DrawBar(hwnd, windowDc, s, SB_HORZ);
    RECT v = ScrollBarRect(hwnd, SB_VERT), h = ScrollBarRect(hwnd, SB_HORZ);
    if (!IsRectEmpty(&v) && !IsRectEmpty(&h) && Windows95Look()) {
        s.FillPixels(RECT{v.left, h.top, v.right, h.bottom}, s.Pixel(GetSysColor(COLOR_3DFACE)));
    } else if (!IsRectEmpty(&v) && !IsRectEmpty(&h)) {
        // The corner: grey, with the bars' black lines going on along its top and left.
        s.FillPixels(RECT{v.left, h.top, v.right, h.bottom}, s.Pixel(GetSysColor(COLOR_BTNFACE)));
        DWORD black = s.Pixel(GetSysColor(COLOR_WINDOWFRAME));
        s.FillPixels(RECT{v.left, h.top, v.right, int16_t(h.top + 1)}, black);
        s.FillPixels(RECT{v.left, h.top, int16_t(v.left + 1), h.bottom}, black);
    }
}

void RedrawScrollBars(HWND hwnd) {
    HDC hdc = NewWindowDC(hwnd, false);
    if (!hdc)
        return;
    DrawScrollBars(hwnd, hdc);
    ReleaseDC(hwnd, hdc);
}

} // namespace win16::internal
