// Window frames and captions as Windows 95 draws them (frame.cpp draws Windows 3.1's): a thin
// border black; the dialog frame and the sizing frame a raised edge (light grey and black
// outside, white and shadow grey inside) with the face grey (the sizing frame's border
// colour) inside it; the caption bar in the active or inactive colour with the small icon of
// the system menu at its left, the window's text in bold MS Sans Serif after it, and the
// caption buttons at its right (user/caption95.h), raised boxes with their black glyphs (the
// close box's cross, the maximize box's window, the minimize box's bar), the close box pushed
// flat while the mouse holds it.
#include "gdi_internal.h"
#include "gdi_user.h"
#include "painting.h"
#include "three_d_look.h"

#include "../user/caption95.h"

#include <win16/user.h>

#include <algorithm>

namespace win16::internal {
namespace {

void Fill(HDC hdc, const RECT &r, int colour) { FillRect(hdc, &r, HBRUSH(colour + 1)); }

void Plot(HDC hdc, int x, int y, int colour) {
    RECT r{int16_t(x), int16_t(y), int16_t(x + 1), int16_t(y + 1)};
    Fill(hdc, r, colour);
}

void Picture(HDC hdc, int left, int top, const char *const *rows, int count, int colour) {
    for (int y = 0; y < count; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == 'x')
                Plot(hdc, left + x, top + y, colour);
}

const char *const kCross[7] = {"xx....xx", ".xx..xx.", "..xxxx..", "...xx...", "..xxxx..", ".xx..xx.", "xx....xx"};
const char *const kWindow[9] = {"xxxxxxxxx", "xxxxxxxxx", "x.......x", "x.......x", "x.......x",
                                "x.......x", "x.......x", "x.......x", "xxxxxxxxx"};
const char *const kBar[2] = {"xxxxxx", "xxxxxx"};
// A maximized window's maximize box restores it: two windows, one behind the other.
const char *const kRestore[9] = {"..xxxxxx", "..xxxxxx", "..x....x", "xxxxxx.x", "xxxxxx.x",
                                 "x....xxx", "x....x..", "x....x..", "xxxxxx.."};

// The small icon of a window without one of its own: a white window with a blue caption.
void SmallIcon(HDC hdc, const RECT &r) {
    RECT outline{int16_t(r.left + 1), int16_t(r.top + 2), int16_t(r.right - 1), int16_t(r.bottom - 2)};
    Fill(hdc, outline, COLOR_WINDOWFRAME);
    RECT inside{int16_t(outline.left + 1), int16_t(outline.top + 1), int16_t(outline.right - 1),
                int16_t(outline.bottom - 1)};
    Fill(hdc, inside, COLOR_WINDOW);
    RECT title{inside.left, inside.top, inside.right, int16_t(inside.top + 3)};
    Fill(hdc, title, COLOR_ACTIVECAPTION);
}

void CaptionButton(HDC hdc, const RECT &r, const char *const *glyph, int rows, int width, int height, bool pushed) {
    if (IsRectEmpty(&r))
        return;
    DrawRaisedBox95(hdc, r, pushed);
    int shift = pushed ? 1 : 0;
    int left = r.left + (r.right - r.left - width) / 2 + shift, top = r.top + (r.bottom - r.top - height) / 2 + shift;
    Picture(hdc, left, top, glyph, rows, COLOR_BTNTEXT);
}

} // namespace

void DrawFrameAndCaption95(HWND hwnd, HDC hdc, int width, int height, bool active) {
    Window *w = FindWindowRecord(hwnd);
    DWORD style = w->style;
    RECT in = BorderInsets(style, w->exStyle);
    RECT all{0, 0, int16_t(width), int16_t(height)};
    int f = in.left;
    if (f == 1 && SunkenControl(hwnd)) {
        DrawOuterRing(hdc, all); // the face adds the inner ring
    } else if (f == 1) {
        FrameRect(hdc, &all, HBRUSH(COLOR_WINDOWFRAME + 1));
    } else if (f >= 2) {
        DrawRing(hdc, all, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        RECT second{1, 1, int16_t(width - 1), int16_t(height - 1)};
        DrawRing(hdc, second, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
        int band = (style & WS_THICKFRAME) ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER) : COLOR_3DFACE;
        for (int i = 2; i < f; ++i) {
            RECT ring{int16_t(i), int16_t(i), int16_t(width - i), int16_t(height - i)};
            FrameRect(hdc, &ring, HBRUSH(band + 1));
        }
    }
    Caption95 c = LayOutCaption95(hwnd);
    if (!IsRectEmpty(&c.bar)) {
        Fill(hdc, c.bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        RECT below{c.bar.left, c.bar.bottom, c.bar.right, int16_t(f + GetSystemMetrics(SM_CYCAPTION))};
        Fill(hdc, below, COLOR_3DFACE);
        if (!IsRectEmpty(&c.icon))
            SmallIcon(hdc, c.icon);
        LRESULT pushed = PushedCaptionButton(hwnd);
        CaptionButton(hdc, c.close, kCross, 7, 8, 7, pushed == HTCLOSE);
        LRESULT box = PushedCaptionBox(hwnd);
        if (style & WS_MAXIMIZE)
            CaptionButton(hdc, c.maximize, kRestore, 9, 8, 9, box == HTZOOM);
        else
            CaptionButton(hdc, c.maximize, kWindow, 9, 9, 9, box == HTZOOM);
        // The minimize box's bar stands low in the box.
        if (!IsRectEmpty(&c.minimize)) {
            int shift = box == HTREDUCE ? 1 : 0;
            DrawRaisedBox95(hdc, c.minimize, box == HTREDUCE);
            Picture(hdc, c.minimize.left + 4 + shift, c.minimize.bottom - 5 + shift, kBar, 2, COLOR_BTNTEXT);
        }
        int textLeft = IsRectEmpty(&c.icon) ? c.bar.left + 2 : c.icon.right + 2;
        int textRight = c.bar.right - 2;
        for (const RECT &b : {c.close, c.maximize, c.minimize})
            if (!IsRectEmpty(&b))
                textRight = std::min<int>(textRight, b.left - 2);
        if (!w->text.empty() && textRight > textLeft) {
            HFONT bold = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
            HFONT oldFont = SelectObject(hdc, bold);
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            RECT band{int16_t(textLeft), c.bar.top, int16_t(textRight), c.bar.bottom};
            int y = c.bar.top + (c.bar.bottom - c.bar.top - HIWORD(GetTextExtent(hdc, "A", 1))) / 2;
            ExtTextOut(hdc, textLeft, y, ETO_CLIPPED, &band, w->text.c_str(), UINT(w->text.size()), nullptr);
            SelectObject(hdc, oldFont);
            DeleteObject(bold);
        }
    }
}

} // namespace win16::internal
