// Text: ExtTextOut and TextOut, extents and metrics, and the base units of dialog fonts.
#include "font_engine.h"
#include "gdi_internal.h"

#include "gdi_user.h"

#include <algorithm>
#include <cstring>

namespace win16::internal {
namespace {

// Draws lines of text and answers questions about their size and font. Apart from FontBaseUnits,
// which builds its own LOGFONT, the work starts from the font selected in the device context, or
// the system font when that has no record, and RealizeFont turns it into a font with glyphs.
// ExtTextOut sets the order of drawing: opaque rectangle, alignment, current position, clipping,
// background, then glyphs and lines through DrawLineOfText. TextOut passes its text to ExtTextOut,
// and GetTextExtent packs the answer of GetTextExtentPoint.
const LOGFONT &SelectedLogFont(const DeviceContext &dc) {
    if (const FontData *f = FindFont(dc.state.font))
        return f->logFont;
    return FindFont(HFONT(WORD(GetStockObject(SYSTEM_FONT))))->logFont;
}

// The advance of each character: the caller's when given, else the font's.
std::vector<int> Advances(RealFont &font, const char *text, int count, const int *dx) {
    // A negative count gives an empty list; cast directly to size_t it would ask for an enormous
    // one.
    std::vector<int> advances(size_t(std::max(count, 0)));
    // The BYTE cast keeps characters from 0x80 up in the range 128 to 255 where char is signed. A
    // caller's dx needs one entry per character.
    for (int i = 0; i < count; ++i)
        advances[size_t(i)] = dx ? dx[i] : font.GlyphOf(BYTE(text[i])).advance;
    return advances;
}

void DrawLineOfText(Surface &surface, RealFont &font, const LOGFONT &lf, int left, int top,
                    const char *text, const std::vector<int> &advances, DWORD ink) {
    // Glyphs hang from the baseline: with top 10 and ascent 12 it is row 22, and a glyph whose top
    // is 9 starts at row 13.
    int baseline = top + font.ascent;
    int x = left, total = 0;
    for (size_t i = 0; i < advances.size(); ++i) {
        const Glyph &g = font.GlyphOf(BYTE(text[i]));
        const int glyphLeft = x + g.left, glyphTop = baseline - g.top;
        // A skipped glyph still moves x and total, or the glyphs after it would shift left and the
        // underline would come out short.
        if (!surface.Meets(glyphLeft, glyphTop, glyphLeft + g.width, glyphTop + g.rows)) {
            x += advances[i]; // wholly outside the clip: nothing of it shows
            total += advances[i];
            continue;
        }
        for (int row = 0; row < g.rows; ++row)
            for (int col = 0; col < g.width; ++col)
                if (g.bits[size_t(row) * g.width + col])
                    surface.Plot(x + g.left + col, baseline - g.top + row, ink);
        x += advances[i];
        total += advances[i];
    }
    // Line thickness grows with the font but stays at least one pixel: em 16 gives 1, em 33 gives
    // 3.
    int thickness = std::max(1, font.em / 11);
    if (lf.lfUnderline)
        surface.FillPixels(RECT{int16_t(left), int16_t(baseline + 1), int16_t(left + total),
                                int16_t(baseline + 1 + thickness)},
                           ink);
    if (lf.lfStrikeOut) {
        int y = baseline - font.ascent / 3;
        surface.FillPixels(RECT{int16_t(left), int16_t(y), int16_t(left + total), int16_t(y + thickness)},
                           ink);
    }
}

} // namespace

BaseUnits FontBaseUnits(const char *fontName, int pointSize) {
    LOGFONT lf{};
    if (!fontName || !*fontName || pointSize <= 0) {
        lf = FindFont(HFONT(WORD(GetStockObject(SYSTEM_FONT))))->logFont;
    } else {
        // The negative sign asks for a character height rather than a cell height. For 8 points,
        // (768 + 36) / 72 is 11, so lfHeight is -11.
        lf.lfHeight = int16_t(-((pointSize * 96 + 36) / 72)); // points to pixels, rounded
        lf.lfWeight = FW_NORMAL;
        // One byte less than the array is copied; the zeroed structure supplies the terminator for
        // a long name.
        std::strncpy(lf.lfFaceName, fontName, LF_FACESIZE - 1);
    }
    RealFont &font = RealizeFont(lf);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    int width = font.Width(letters, 52);
    BaseUnits units;
    // Dividing by 26 gives twice the average, which leaves a half to round: width 390 gives 15,
    // and (15 + 1) / 2 is 8.
    units.x = (width / 26 + 1) / 2; // the average of the 52 letters, rounded
    units.y = font.height;
    return units;
}

int FontLineHeight(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    return dc ? RealizeFont(SelectedLogFont(*dc)).height : 0;
}

} // namespace win16::internal

using namespace win16::internal;

extern "C" {

BOOL ExtTextOut(HDC hdc, int X, int Y, UINT fuOptions, LPCRECT lprc, LPCSTR lpszString,
                UINT cbCount, const int *lpDx) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    // A null string becomes empty text rather than an error, so the opaque rectangle below is
    // still filled.
    if (!lpszString)
        cbCount = 0;
    Surface surface = SurfaceOf(hdc);
    if (!surface)
        return TRUE;
    DcState &s = dc->state;
    if ((fuOptions & ETO_OPAQUE) && lprc)
        surface.FillPixels(*lprc, surface.Pixel(s.bkColor));
    if (cbCount == 0)
        return TRUE;

    const LOGFONT &lf = SelectedLogFont(*dc);
    RealFont &font = RealizeFont(lf);
    std::vector<int> advances = Advances(font, lpszString, int(cbCount), lpDx);
    int width = 0;
    for (int a : advances)
        width += a;

    // The current position replaces the X and Y passed in.
    if (s.textAlign & TA_UPDATECP) {
        X = s.position.x;
        Y = s.position.y;
    }
    int left = X, top = Y;
    // TA_CENTER contains both horizontal bits and so serves as the mask. With X 100 and width 30,
    // left becomes 70 for TA_RIGHT and 85 for TA_CENTER.
    switch (s.textAlign & TA_CENTER) {
    case TA_RIGHT: left = X - width; break;
    case TA_CENTER: left = X - width / 2; break;
    default: break;
    }
    // TA_BASELINE is the vertical mask in the same way. With Y 100, height 16 and ascent 13, top
    // is 84 for TA_BOTTOM and 87 for TA_BASELINE.
    switch (s.textAlign & TA_BASELINE) {
    case TA_BOTTOM: top = Y - font.height; break;
    case TA_BASELINE: top = Y - font.ascent; break;
    default: break;
    }
    // The position moves from X, not from the aligned left edge, so the next string joins on at
    // the proper side. Centred text leaves it where it was.
    if (s.textAlign & TA_UPDATECP) {
        if ((s.textAlign & TA_CENTER) == TA_LEFT)
            s.position.x = int16_t(X + width);
        else if ((s.textAlign & TA_CENTER) == TA_RIGHT)
            s.position.x = int16_t(X - width);
    }

    // This narrows only the local surface, so the device context's own clip is untouched. It must
    // precede the background fill, which has to stay inside the rectangle too.
    if ((fuOptions & ETO_CLIPPED) && lprc)
        surface.Intersect(*lprc);
    if (s.bkMode == OPAQUE)
        surface.FillPixels(RECT{int16_t(left), int16_t(top), int16_t(left + width),
                                int16_t(top + font.height)},
                           surface.Pixel(s.bkColor));
    DrawLineOfText(surface, font, lf, left, top, lpszString, advances, surface.Pixel(s.textColor));
    return TRUE;
}

BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString) {
    // Refused here because the cast to UINT would turn a negative length into a huge one.
    if (cbString < 0)
        return FALSE;
    return ExtTextOut(hdc, nXStart, nYStart, 0, nullptr, lpszString, UINT(cbString), nullptr);
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpszString, int cbString, SIZE *lpSize) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc || !lpSize || cbString < 0 || (!lpszString && cbString > 0))
        return FALSE;
    RealFont &font = RealizeFont(SelectedLogFont(*dc));
    // SIZE holds 16-bit values: without the cap a width of 40000 would come out negative.
    lpSize->cx = int16_t(std::min(font.Width(lpszString, cbString), 0x7FFF));
    lpSize->cy = int16_t(font.height);
    return TRUE;
}

// Width goes in the low word and height in the high word: 50 by 16 gives 0x00100032. Zero reports
// failure.
DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString) {
    SIZE size{};
    if (!GetTextExtentPoint(hdc, lpszString, cbString, &size))
        return 0;
    return DWORD(MAKELONG(size.cx, size.cy));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC *lptm) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc || !lptm)
        return FALSE;
    const LOGFONT &lf = SelectedLogFont(*dc);
    RealFont &font = RealizeFont(lf);
    TEXTMETRIC tm{};
    tm.tmHeight = int16_t(font.height);
    tm.tmAscent = int16_t(font.ascent);
    tm.tmDescent = int16_t(font.descent);
    // The part of the line height beyond the em: height 16 with em 13 gives 3.
    tm.tmInternalLeading = int16_t(std::max(0, font.height - font.em));
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = int16_t(font.GlyphOf('x').advance);
    int widest = 0;
    for (int ch = 0x20; ch <= 0xFF; ++ch)
        widest = std::max(widest, font.GlyphOf(BYTE(ch)).advance);
    tm.tmMaxCharWidth = int16_t(widest);
    // Weight comes from the font actually realized, while italic, underline and strike-out repeat
    // what the LOGFONT asked for.
    tm.tmWeight = int16_t(font.bold ? FW_BOLD : FW_NORMAL);
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    // Bit 0 set: variable pitch (a fixed-pitch font clears it); 0x04: an outline font.
    tm.tmPitchAndFamily = font.family == FontFamily::Mono    ? 0x04 | FF_MODERN
                          : font.family == FontFamily::Serif ? 0x01 | 0x04 | FF_ROMAN
                                                             : 0x01 | 0x04 | FF_SWISS;
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = int16_t(dc->dpi);
    tm.tmDigitizedAspectY = int16_t(dc->dpi);
    *lptm = tm;
    return TRUE;
}

int GetTextFace(HDC hdc, int nCount, LPSTR lpFaceName) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc || !lpFaceName || nCount <= 0)
        return 0;
    const LOGFONT &lf = SelectedLogFont(*dc);
    const char *face = lf.lfFaceName[0] ? lf.lfFaceName : "System";
    // Room is kept for the zero byte, which the returned length leaves out: "System" with nCount 5
    // gives "Syst" and 4.
    int n = std::min(int(std::strlen(face)), nCount - 1);
    std::memcpy(lpFaceName, face, size_t(n));
    lpFaceName[n] = '\0';
    return n;
}

} // extern "C"
