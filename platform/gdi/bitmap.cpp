// Bitmaps: compatible bitmaps, bitmaps from a module's resources, BitBlt and PatBlt.
#include "gdi_internal.h"

#include "../kernel/resources_internal.h"

#include <algorithm>

namespace win16::internal {
namespace {

// Whether a ternary raster operation reads the source: its truth table differs between
// S = 0 and S = 1 somewhere.
bool UsesSource(BYTE table) { return ((table >> 2) & 0x33) != (table & 0x33); }

// A source pixel converted for the destination: a monochrome source gives the destination's
// text colour for black and its background colour for white; a colour source on a
// monochrome destination gives white where it has the source's background colour.
DWORD ConvertSource(DWORD pixel, const Surface &from, const DcState &fromState, const Surface &to,
                    const DcState &toState) {
    if (from.monochrome && !to.monochrome)
        return to.Pixel(pixel ? toState.bkColor : toState.textColor);
    if (!from.monochrome && to.monochrome)
        return pixel == ToPixel(fromState.bkColor) ? 0xFFFFFF : 0x000000;
    return pixel;
}

BOOL Blit(HDC hdcDest, int x, int y, int w, int h, HDC hdcSrc, int sx, int sy, DWORD rop) {
    DeviceContext *dest = FindDC(hdcDest);
    if (!dest)
        return FALSE;
    BYTE table = BYTE((rop >> 16) & 0xFF);
    DeviceContext *src = nullptr;
    if (UsesSource(table)) {
        src = FindDC(hdcSrc);
        if (!src)
            return FALSE;
    }
    if (w <= 0 || h <= 0)
        return TRUE;
    Surface to = SurfaceOf(hdcDest);
    if (!to)
        return TRUE;
    // The source is read whole first, so a blit within one surface may overlap itself.
    Raster source;
    std::vector<bool> present;
    if (src) {
        Surface from = SurfaceOf(hdcSrc);
        source = Raster(w, h, 0);
        present.assign(size_t(w) * h, false);
        if (from)
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    int rx = sx + i + from.originX, ry = sy + j + from.originY;
                    if (!from.raster->Contains(rx, ry))
                        continue;
                    source.At(i, j) = ConvertSource(from.raster->At(rx, ry), from, src->state, to, dest->state);
                    present[size_t(j) * w + i] = true;
                }
    }
    BrushData none;
    none.style = BS_NULL;
    const BrushData *brush = FindBrush(dest->state.brush);
    if (!brush)
        brush = &none;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (src && !present[size_t(j) * w + i])
                continue; // nothing to copy from outside the source
            int rx = x + i + to.originX, ry = y + j + to.originY;
            if (!to.Visible(rx, ry))
                continue;
            DWORD pattern = brush->style == BS_NULL ? 0 : BrushPixel(*brush, to, rx, ry, dest->state.bkColor);
            DWORD &d = to.raster->At(rx, ry);
            d = ApplyRop3(table, pattern, src ? source.At(i, j) : 0, d);
        }
    return TRUE;
}

HBITMAP BitmapFromPicture(const res::Picture &picture) {
    HBITMAP bitmap = CreateBitmap(picture.width, picture.height, 1, 32, nullptr);
    Raster *raster = BitmapRaster(bitmap);
    if (!raster || !picture.pixels)
        return bitmap;
    for (size_t i = 0; i < raster->pixels.size(); ++i)
        raster->pixels[i] = picture.pixels[i] & 0xFFFFFF;
    return bitmap;
}

} // namespace
} // namespace win16::internal

using namespace win16::internal;

extern "C" {

HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return HBITMAP(0);
    // A memory device context holding a monochrome bitmap (its default one included) makes
    // monochrome bitmaps, as on Windows.
    bool monochrome = false;
    if (dc->kind == DcKind::Memory)
        if (BitmapData *b = FindBitmapData(dc->state.bitmap))
            monochrome = b->bitsPixel == 1;
    return CreateBitmap(nWidth, nHeight, 1, monochrome ? 1 : 32, nullptr);
}

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpszBitmap) {
    if (!lpszBitmap)
        return HBITMAP(0);
    const win16::res::Picture *picture = FindBitmap(hInstance, lpszBitmap);
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return HBITMAP(0);
    return BitmapFromPicture(*picture);
}

BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc,
            int nYSrc, DWORD dwRop) {
    return Blit(hdcDest, nXDest, nYDest, nWidth, nHeight, hdcSrc, nXSrc, nYSrc, dwRop);
}

BOOL PatBlt(HDC hdc, int nXLeft, int nYLeft, int nWidth, int nHeight, DWORD dwRop) {
    if (UsesSource(BYTE((dwRop >> 16) & 0xFF)))
        return FALSE;
    return Blit(hdc, nXLeft, nYLeft, nWidth, nHeight, HDC(0), 0, 0, dwRop);
}

} // extern "C"
