// The parts of the standard controls that Windows 95 draws its own way (control_face_parts.h).
#include "control_face_parts.h"

#include "gdi_user.h"
#include "three_d_look.h"

#include "../user/window_internal.h"

namespace win16::internal::faces {
namespace {

// Pictures of the small parts, a character a pixel: a outer ring top-left (shadow grey), b
// outer ring bottom-right (white), c inner ring top-left (black), d inner ring bottom-right
// (light grey), w the inside, x the mark; anything else is left as it is.
const char *const kRadio[12] = {
    "....aaaa....", "..aaccccaa..", ".accwwwwddb.", ".acwwwwwwdb.", "acwwwwwwwwdb", "acwwwwwwwwdb",
    "acwwwwwwwwdb", "acwwwwwwwwdb", ".acwwwwwwdb.", ".bddwwwwddb.", "..bbddddbb..", "....bbbb....",
};
// The dot is put at offset 4 in both directions, so it covers pixels 4 to 7 of the 12 in kRadio
// and sits in the middle.
const char *const kRadioDot[4] = {".xx.", "xxxx", "xxxx", ".xx."};
// Drawn at offset 3, the tick covers pixels 3 to 9 of the 13-pixel box, one pixel clear of the
// inner ring.
const char *const kTick[7] = {
    "......x", ".....xx", "x...xxx", "xx.xxx.", "xxxxx..", ".xxx...", "..x....",
};

void Pixel(HDC hdc, int x, int y, int colour) { Fill(hdc, x, y, x + 1, y + 1, colour); }

} // namespace

int FontHeight(HDC hdc) { return FontLineHeight(hdc); }

void Fill(HDC hdc, int l, int t, int r, int b, int colour) {
    RECT rc{int16_t(l), int16_t(t), int16_t(r), int16_t(b)};
    // colour is a COLOR_xxx index. FillRect takes index + 1 in place of a brush handle, which
    // keeps index 0 apart from a null brush.
    FillRect(hdc, &rc, HBRUSH(colour + 1));
}

// An enabled label is drawn once in the text colour already set in hdc; a disabled one under the
// Windows 95 look is drawn twice to seem engraved. The background mode stays the caller's: with
// OPAQUE the second text's background would cover part of the first.
void DrawLabel(HDC hdc, const std::string &text, RECT rc, UINT format, bool enabled) {
    if (enabled || !Windows95Look()) {
        DrawText(hdc, text.c_str(), int(text.size()), &rc, format);
        return;
    }
    // The highlight copy goes down first, one pixel lower and to the right, so that the shadow
    // copy lies over it and a white rim shows at the lower right.
    COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    RECT low = rc;
    OffsetRect(&low, 1, 1);
    DrawText(hdc, text.c_str(), int(text.size()), &low, format);
    SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
    DrawText(hdc, text.c_str(), int(text.size()), &rc, format);
    SetTextColor(hdc, old);
}

void DrawCheckBox95(HDC hdc, int left, int top, int check, bool pushed) {
    RECT box{int16_t(left), int16_t(top), int16_t(left + 13), int16_t(top + 13)};
    // The inside is pixels 2 to 10, as the right and bottom edges of a fill are excluded; pixels 0
    // and 12 belong to the outer ring, 1 and 11 to the inner one.
    Fill(hdc, left + 2, top + 2, left + 11, top + 11, pushed ? COLOR_3DFACE : COLOR_WINDOW);
    DrawOuterRing(hdc, box);
    RECT inner{int16_t(left + 1), int16_t(top + 1), int16_t(left + 12), int16_t(top + 12)};
    DrawInnerRing(hdc, inner);
    if (!check)
        return;
    // State 2 is the undetermined one of a three-state box and gets a grey tick; other non-zero
    // states get the text colour.
    int ink = check == 2 ? COLOR_3DSHADOW : COLOR_WINDOWTEXT;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (kTick[y][x] == 'x')
                Pixel(hdc, left + 3 + x, top + 3 + y, ink);
}

void DrawRadioButton95(HDC hdc, int left, int top, bool checked, bool pushed) {
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            switch (kRadio[y][x]) {
            case 'a': Pixel(hdc, left + x, top + y, COLOR_3DSHADOW); break;
            case 'b': Pixel(hdc, left + x, top + y, COLOR_3DHILIGHT); break;
            case 'c': Pixel(hdc, left + x, top + y, COLOR_3DDKSHADOW); break;
            case 'd': Pixel(hdc, left + x, top + y, COLOR_3DLIGHT); break;
            case 'w': Pixel(hdc, left + x, top + y, pushed ? COLOR_3DFACE : COLOR_WINDOW); break;
            // The '.' pixels outside the circle keep what was there, so the caller must have
            // painted the background before.
            default: break;
            }
        }
    if (!checked)
        return;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (kRadioDot[y][x] == 'x')
                Pixel(hdc, left + 4 + x, top + 4 + y, COLOR_WINDOWTEXT);
}

void DrawEtchedFrame95(HDC hdc, const RECT &rc) {
    RECT light{int16_t(rc.left + 1), int16_t(rc.top + 1), rc.right, rc.bottom};
    FrameRect(hdc, &light, HBRUSH(COLOR_3DHILIGHT + 1));
    RECT dark{rc.left, rc.top, int16_t(rc.right - 1), int16_t(rc.bottom - 1)};
    FrameRect(hdc, &dark, HBRUSH(COLOR_3DSHADOW + 1));
}

} // namespace win16::internal::faces
