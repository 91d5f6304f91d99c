// The 3-D look of dialogs: which windows have it, the sunken border, and Windows 95's edges.
#include "three_d_look.h"

#include "../user/window_internal.h"

#include <win16/host.h>

#include <cctype>
#include <string>

namespace win16::internal {
namespace {

// Decides which windows get the three-dimensional look and draws its edges. The tests build on
// each other: SunkenControl asks ThreeDControl, which asks ThreeDDialog about the direct parent.
// The drawing comes down to Fill, from which DrawRing makes four strips, and the raised and flat
// shapes are a filled face with rings on top. Nothing is remembered between calls, and system
// colours are looked up at each drawing.
std::string UpperClassName(HWND hwnd) {
    char cls[32] = {0};
    GetClassName(hwnd, cls, sizeof cls);
    std::string name(cls);
    // toupper is undefined for negative values, hence the cast to unsigned char.
    for (char &c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Right and bottom are exclusive. An empty area returns before a brush exists, and otherwise the
// brush is deleted in the same call, so repeated painting does not pile up GDI objects.
void Fill(HDC hdc, int l, int t, int r, int b, COLORREF colour) {
    if (r <= l || b <= t)
        return;
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rc{int16_t(l), int16_t(t), int16_t(r), int16_t(b)};
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

// Two rings inside rc and the face inside them.
void TwoRings(HDC hdc, const RECT &rc, int outerTL, int outerBR, int innerTL, int innerBR) {
    // The face covers the whole rectangle, so it has to come before the rings or it would wipe
    // them out.
    Fill(hdc, rc.left, rc.top, rc.right, rc.bottom, GetSysColor(COLOR_3DFACE));
    DrawRing(hdc, rc, GetSysColor(outerTL), GetSysColor(outerBR));
    RECT inner{int16_t(rc.left + 1), int16_t(rc.top + 1), int16_t(rc.right - 1), int16_t(rc.bottom - 1)};
    DrawRing(hdc, inner, GetSysColor(innerTL), GetSysColor(innerBR));
}

void Flat(HDC hdc, const RECT &rc) {
    Fill(hdc, rc.left, rc.top, rc.right, rc.bottom, GetSysColor(COLOR_3DFACE));
    DrawRing(hdc, rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
}

} // namespace

bool ThreeDDialog(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || !w->isDialog)
        return false;
    // The Windows 95 look includes message boxes; otherwise they are left out, and the dialog's
    // module must have subclassing switched on.
    return Windows95Look() || (!w->isMessageBox && Ctl3dSubclassing(w->instance));
}

bool ThreeDControl(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    return w && w->parent != HWND{} && ThreeDDialog(w->parent);
}

bool SunkenControl(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || !(w->style & WS_BORDER) || !ThreeDControl(hwnd))
        return false;
    std::string name = UpperClassName(hwnd);
    return name == "EDIT" || name == "LISTBOX";
}

void DrawRing(HDC hdc, const RECT &rc, COLORREF topLeft, COLORREF bottomRight) {
    int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    // A ring needs two pixels each way. In TwoRings a box 3 pixels wide leaves an inner one of 1,
    // which gets no ring.
    if (r - l < 2 || b - t < 2)
        return;
    // In a 10 by 10 box at 0, the top and left strips stop at pixel 8, leaving both shared corners
    // to the bottom and right strips.
    Fill(hdc, l, t, r - 1, t + 1, topLeft);
    Fill(hdc, l, t, l + 1, b - 1, topLeft);
    Fill(hdc, l, b - 1, r, b, bottomRight);
    Fill(hdc, r - 1, t, r, b, bottomRight);
}

void DrawOuterRing(HDC hdc, const RECT &rc) {
    DrawRing(hdc, rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

void DrawInnerRing(HDC hdc, const RECT &rc) {
    // Windows 95's dark shadow and light colours; CTL3D's black and face grey are the same.
    DrawRing(hdc, rc, RGB(0, 0, 0), GetSysColor(Windows95Look() ? COLOR_3DLIGHT : COLOR_BTNFACE));
}

void DrawRaisedButton95(HDC hdc, const RECT &rc, bool pushed) {
    if (pushed)
        Flat(hdc, rc);
    else
        TwoRings(hdc, rc, COLOR_3DHILIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_3DSHADOW);
}

void DrawRaisedBox95(HDC hdc, const RECT &rc, bool pushed) {
    if (pushed)
        Flat(hdc, rc);
    else
        TwoRings(hdc, rc, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHILIGHT, COLOR_3DSHADOW);
}

void DrawArrowGlyph(HDC hdc, const RECT &rc, Pointing way, int shift) {
    // The -1 gives the middle pixel of an odd size: 0 to 15 gives 7. An even size takes the
    // earlier of its two middle pixels.
    int cx = (rc.left + rc.right - 1) / 2 + shift, cy = (rc.top + rc.bottom - 1) / 2 + shift;
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    for (int step = 0; step < 4; ++step) {
        bool towardsStart = way == Pointing::Up || way == Pointing::Left;
        // Half the width of this row or column: steps 0 to 3 give widths 1, 3, 5, 7 when pointing
        // up or left, and 7, 5, 3, 1 otherwise.
        int half = towardsStart ? step : 3 - step;
        if (way == Pointing::Up || way == Pointing::Down)
            Fill(hdc, cx - half, cy - 1 + step, cx + half + 1, cy + step, ink);
        else
            Fill(hdc, cx - 1 + step, cy - half, cx + step, cy + half + 1, ink);
    }
}

} // namespace win16::internal
