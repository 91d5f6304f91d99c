// Window frames as Windows 3.1 draws them: the border (thin, dialog or sizing frame), the
// caption bar in the active or inactive colour with its text, the system-menu box, and the
// minimize and maximize boxes of top-level windows, and the scroll bars (scroll_bar_look.cpp).
#include "three_d_look.h"
#include "gdi_internal.h"
#include "gdi_user.h"
#include "painting.h"

#include "../user/menu_internal.h"

#include <win16/user.h>

#include <algorithm>
#include <cstring>

namespace win16::internal {
namespace {


// Draws straight into the surface's pixels in window coordinates, with right and bottom edges
// exclusive. It holds a reference, so the Surface must outlive it.
struct Painter {
    Surface &s;
    int kBox = GetSystemMetrics(SM_CXSIZE); // the system-menu, minimize and maximize boxes
    // The colour is a COLOR_ index, not a COLORREF; going through Pixel turns it into black or
    // white on a monochrome surface.
    void Fill(int l, int t, int r, int b, int colour) {
        s.FillPixels(RECT{int16_t(l), int16_t(t), int16_t(r), int16_t(b)}, s.Pixel(GetSysColor(colour)));
    }
    void Frame(int l, int t, int r, int b, int colour) {
        Fill(l, t, r, t + 1, colour);
        Fill(l, b - 1, r, b, colour);
        Fill(l, t, l + 1, b, colour);
        Fill(r - 1, t, r, b, colour);
    }
    // A caption box: raised grey (pushed in: its shadow at the top and left, the picture a
    // pixel lower and further right) with a triangle pointing up, down, or both (restore).
    enum class Glyph { Up, Down, Restore };
    // The light edges stop one pixel short, which leaves the top right and bottom left corners to
    // the dark edges.
    void CaptionBox(int l, int t, Glyph glyph, bool pushed) {
        Fill(l, t, l + kBox, t + kBox, COLOR_BTNFACE);
        int light = pushed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT, dark = pushed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
        Fill(l, t, l + kBox - 1, t + 1, light);
        Fill(l, t, l + 1, t + kBox - 1, light);
        Fill(l, t + kBox - 1, l + kBox, t + kBox, dark);
        Fill(l + kBox - 1, t, l + kBox, t + kBox, dark);
        int shift = pushed ? 1 : 0;
        int cx = l + kBox / 2 + shift;
        auto triangle = [&](int top, int rows, bool up) {
            for (int row = 0; row < rows; ++row) {
                // With four rows, half runs 0, 1, 2, 3 upwards, giving rows 1, 3, 5 and 7 pixels
                // wide around cx; pointing down reverses the order.
                int half = up ? row : rows - 1 - row;
                Fill(cx - half, top + row, cx + half + 1, top + row + 1, COLOR_BTNTEXT);
            }
        };
        if (glyph == Glyph::Restore) {
            // Unpushed, the two triangles take rows t + 4 to t + 7 and t + 10 to t + 13, so two
            // rows of face stay between them.
            triangle(t + 4 + shift, 4, true);
            triangle(t + 10 + shift, 4, false);
        } else {
            triangle(t + 7 + shift, 4, glyph == Glyph::Up);
        }
    }
};

// A minimized window: the class's icon (the application icon when it has none) on the
// desktop, and the caption under it as its title, highlighted while the window is active.
void DrawIcon(HWND hwnd, const Window &w) {
    // Only the size is taken from the screen rectangle: the device context covers the whole
    // window, so drawing starts at (0, 0).
    RECT outer = WindowScreenRect(hwnd);
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    HDC hdc = NewWindowDC(hwnd, false);
    RECT all{0, 0, int16_t(width), int16_t(height)};
    FillRect(hdc, &all, HBRUSH(COLOR_BACKGROUND + 1));
    HICON icon = w.cls && w.cls->icon ? w.cls->icon : LoadIcon(HINSTANCE(0), IDI_APPLICATION);
    int iconSize = GetSystemMetrics(SM_CXICON);
    ::DrawIcon(hdc, (width - iconSize) / 2, 0, icon);
    if (!w.text.empty()) {
        bool active = GetActiveWindow() == hwnd;
        HFONT oldFont = SelectObject(hdc, HFONT(GetStockObject(ANSI_VAR_FONT)));
        DWORD extent = GetTextExtent(hdc, w.text.c_str(), int(w.text.size()));
        // The title is two pixels wider than its text on each side but never wider than the
        // window. A text of 50 in a window of 64 gives 54, so the title runs from 5 to 59 and the
        // text starts at 7.
        int textWidth = std::min<int>(LOWORD(extent) + 4, width);
        RECT title{int16_t((width - textWidth) / 2), int16_t(iconSize + 2), int16_t((width + textWidth) / 2),
                   int16_t(std::min<int>(height, iconSize + 2 + HIWORD(extent) + 2))};
        if (active)
            FillRect(hdc, &title, HBRUSH(COLOR_ACTIVECAPTION + 1));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
        // For a text wider than the window the centred position would be negative; the left margin
        // wins, and ETO_CLIPPED cuts off the end of the text.
        int x = std::max<int>(title.left + 2, (width - LOWORD(extent)) / 2);
        ExtTextOut(hdc, x, title.top + 1, ETO_CLIPPED, &title, w.text.c_str(), UINT(w.text.size()), nullptr);
        SelectObject(hdc, oldFont);
    }
    ReleaseDC(hwnd, hdc);
}

} // namespace

void DrawWindowFrame(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    // Must come before the frame is drawn, as a minimized window can still carry its caption and
    // border styles.
    if (w->style & WS_MINIMIZE) {
        DrawIcon(hwnd, *w);
        return;
    }
    DWORD style = w->style, exStyle = w->exStyle;
    RECT in = BorderInsets(style, exStyle);
    if (in.left == 0 && in.top == 0 && !(style & (WS_VSCROLL | WS_HSCROLL)))
        return;
    RECT outer = WindowScreenRect(hwnd);
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    // A child's frame follows the activation of its top-level window, not its own.
    bool active = GetActiveWindow() == TopLevelAncestor(hwnd);
    HDC hdc = NewWindowDC(hwnd, false);
    if (Windows95Look())
        DrawFrameAndCaption95(hwnd, hdc, width, height, active);
    else
        DrawFrameAndCaption31(hwnd, hdc, width, height, active);
    // Both looks share these two steps, which draw over the finished frame through the same device
    // context.
    DrawMenuBarLook(hwnd, hdc);
    DrawScrollBars(hwnd, hdc);
    ReleaseDC(hwnd, hdc);
}

// Works from the outside in: border, caption bar, boxes, then text in the room they leave. The
// window must have a record, which DrawWindowFrame has checked, and the device context stays the
// caller's to release.
void DrawFrameAndCaption31(HWND hwnd, HDC hdc, int width, int height, bool active) {
    Window *w = FindWindowRecord(hwnd);
    DWORD style = w->style;
    RECT in = BorderInsets(style, w->exStyle);
    std::string caption = w->text;
    bool child = w->parent != HWND(0);
    const int kBox = GetSystemMetrics(SM_CXSIZE);
    Surface s = SurfaceOf(hdc);
    Painter p{s};
    // The left inset stands for the border's thickness on all four sides.
    int f = in.left;
    if (f == 1 && SunkenControl(hwnd))
        DrawOuterRing(hdc, RECT{0, 0, int16_t(width), int16_t(height)}); // the face adds the inner ring
    else if (f >= 1)
        p.Frame(0, 0, width, height, COLOR_WINDOWFRAME);
    if (f >= 2) {
        int band = (style & WS_THICKFRAME) ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                           : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        // The band fills the rings between the two outlines: for f = 4 the outlines are rings 0
        // and 3 and the band is rings 1 and 2; for f = 2 there is no band.
        for (int i = 1; i < f - 1; ++i)
            p.Frame(i, i, width - i, height - i, band);
        p.Frame(f - 1, f - 1, width - f + 1, height - f + 1, COLOR_WINDOWFRAME);
    }
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; testing for a
    // nonzero result would give a caption to a window with only a border.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        int top = f, bottom = f + GetSystemMetrics(SM_CYCAPTION);
        int left = f, right = width - f;
        p.Fill(left, top, right, bottom - 1, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        // The caption's last row is a separating line, which is why the fills and the text band
        // end at bottom - 1.
        p.Fill(left, bottom - 1, right, bottom, COLOR_WINDOWFRAME);
        int textLeft = left, textRight = right;
        if (style & WS_SYSMENU) {
            p.Fill(left, top, left + kBox, bottom - 1, COLOR_BTNFACE);
            p.Fill(left + kBox, top, left + kBox + 1, bottom - 1, COLOR_WINDOWFRAME);
            // The bar of the system-menu box, with its shadow.
            int barTop = top + (kBox - 3) / 2;
            // The shadow goes first, one pixel lower and further right, so that the bar covers all
            // but its edge.
            p.Fill(left + 5, barTop + 1, left + 16, barTop + 4, COLOR_BTNSHADOW);
            p.Fill(left + 4, barTop, left + 15, barTop + 3, COLOR_BTNHIGHLIGHT);
            p.Frame(left + 4, barTop, left + 15, barTop + 3, COLOR_WINDOWFRAME);
            textLeft = left + kBox + 1;
        }
        LRESULT pushed = PushedCaptionBox(hwnd);
        // Each box drawn moves right past itself and its dividing line, so the next one, or the
        // text, ends there. With right = 196 and kBox = 18, the maximize box starts at 178 with
        // its line at 177, and the minimize box then starts at 159. Without a maximize box the
        // minimize box takes the corner.
        if (!child && (style & WS_MAXIMIZEBOX)) {
            p.CaptionBox(right - kBox, top, (style & WS_MAXIMIZE) ? Painter::Glyph::Restore : Painter::Glyph::Up,
                         pushed == HTZOOM);
            p.Fill(right - kBox - 1, top, right - kBox, bottom - 1, COLOR_WINDOWFRAME);
            right -= kBox + 1;
        }
        if (!child && (style & WS_MINIMIZEBOX)) {
            p.CaptionBox(right - kBox, top, Painter::Glyph::Down, pushed == HTREDUCE);
            p.Fill(right - kBox - 1, top, right - kBox, bottom - 1, COLOR_WINDOWFRAME);
            right -= kBox + 1;
        }
        textRight = right;
        if (!caption.empty() && textRight > textLeft) {
            HFONT oldFont = SelectObject(hdc, HFONT(GetStockObject(SYSTEM_FONT)));
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            RECT band{int16_t(textLeft), int16_t(top), int16_t(textRight), int16_t(bottom - 1)};
            int textWidth = LOWORD(GetTextExtent(hdc, caption.c_str(), int(caption.size())));
            // Centres the text between the boxes, not in the whole window: from 23 to 158, a text
            // of 60 starts at 60. One too long starts two pixels in and is clipped to the band, so
            // it can't run over the boxes.
            int x = std::max<int>(textLeft + 2, (textLeft + textRight - textWidth) / 2);
            int y = top + (bottom - 1 - top - HIWORD(GetTextExtent(hdc, "A", 1))) / 2;
            ExtTextOut(hdc, x, y, ETO_CLIPPED, &band, caption.c_str(), UINT(caption.size()), nullptr);
            SelectObject(hdc, oldFont);
        }
    }
}

} // namespace win16::internal
