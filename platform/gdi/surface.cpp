// Surfaces: where a device context's pixels go, with clipping, colour mapping for
// monochrome bitmaps, and the raster operations.
#include "gdi_internal.h"

#include "../kernel/reset.h"

#include <win16/host.h>
#include <win16/user.h>

#include <algorithm>

namespace win16::internal {
namespace {

// Finds the raster, clip rectangles and origin that a device context draws through, and does the
// pixel work on them. SurfaceOf picks the raster by kind of context, narrows the clip and then
// adds the logical shift, so that Plot, FillPixels and Meets take logical coordinates while
// Visible takes raster ones. Pixel and BrushPixel turn colours into raster values, which ApplyRop2
// and ApplyRop3 combine with the pixels already there. Windows are reached through a hook that has
// to be set first; until then a window gets an empty surface, on which drawing does nothing.
WindowSurfaceHook windowSurfaceHook = nullptr;

Raster &ScreenStorage() {
    static Raster screen;
    return screen;
}

ResetHook resetScreen{[] { ScreenStorage() = Raster(); }};

RECT Intersection(const RECT &a, const RECT &b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that miss each other collapse to zero size instead of a negative one: 0..10 and
    // 20..30 give left 20, right 10, and right becomes 20.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

bool Empty(const RECT &r) { return r.right <= r.left || r.bottom <= r.top; }

Surface WholeRaster(Raster &raster, bool monochrome) {
    Surface s;
    s.raster = &raster;
    s.clip.push_back(RECT{0, 0, int16_t(raster.width), int16_t(raster.height)});
    s.monochrome = monochrome;
    return s;
}

Surface DeviceSurface(DeviceContext &dc) {
    switch (dc.kind) {
    case DcKind::Screen:
        return WholeRaster(ScreenRaster(), false);
    case DcKind::Printer:
        return WholeRaster(PrinterPage(dc), false);
    case DcKind::Memory: {
        BitmapData *b = FindBitmapData(dc.state.bitmap);
        return b ? WholeRaster(b->raster, b->bitsPixel == 1) : Surface{};
    }
    case DcKind::Window:
        return windowSurfaceHook ? windowSurfaceHook(dc.window, dc.client) : Surface{};
    }
    return Surface{};
}

} // namespace

void SetWindowSurfaceHook(WindowSurfaceHook hook) { windowSurfaceHook = hook; }

bool Surface::Visible(int rx, int ry) const {
    // The raster's own bounds come first, so a clip rectangle reaching past the edge cannot let At
    // be called outside the pixels.
    if (!raster || !raster->Contains(rx, ry))
        return false;
    for (const RECT &r : clip)
        if (rx >= r.left && rx < r.right && ry >= r.top && ry < r.bottom)
            return true;
    return false;
}

// Edges are logical, with right and bottom exclusive. Only the clip is tested, so true means that
// something may show, and Plot still checks each pixel.
bool Surface::Meets(int left, int top, int right, int bottom) const {
    if (!raster)
        return false;
    left += originX, right += originX, top += originY, bottom += originY;
    for (const RECT &r : clip)
        if (left < r.right && right > r.left && top < r.bottom && bottom > r.top)
            return true;
    return false;
}

DWORD Surface::Pixel(COLORREF color) const {
    DWORD p = ToPixel(color & 0xFFFFFF);
    if (!monochrome)
        return p;
    // Weighted brightness decides between black and white: pure red gives 255 * 30 / 100 = 76 and
    // turns black, pure green gives 150 and turns white.
    int luminance = (GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11) / 100;
    return luminance >= 128 ? 0xFFFFFF : 0x000000;
}

void Surface::Plot(int x, int y, DWORD pixel, int rop2) {
    int rx = x + originX, ry = y + originY;
    if (!Visible(rx, ry))
        return;
    DWORD &d = raster->At(rx, ry);
    d = rop2 == R2_COPYPEN ? pixel : ApplyRop2(rop2, pixel, d);
}

void Surface::FillPixels(const RECT &r, DWORD pixel, int rop2) {
    if (!raster)
        return;
    RECT target{int16_t(r.left + originX), int16_t(r.top + originY), int16_t(r.right + originX),
                int16_t(r.bottom + originY)};
    // The rows are written without a bounds check, so clip rectangles must lie inside the raster.
    // They must not overlap either: an XOR would be applied twice where they do.
    for (const RECT &c : clip) {
        RECT part = Intersection(target, c);
        if (part.right <= part.left)
            continue;
        const size_t width = static_cast<size_t>(part.right - part.left);
        for (int y = part.top; y < part.bottom; ++y) {
            DWORD *row = &raster->At(part.left, y);
            if (rop2 == R2_COPYPEN)
                std::fill_n(row, width, pixel);
            else
                for (size_t x = 0; x < width; ++x)
                    row[x] = ApplyRop2(rop2, pixel, row[x]);
        }
    }
}

// The rectangle is read with the origin of the moment: device units when SurfaceOf calls this
// before its shift, logical units afterwards. The clip can only shrink, and an empty one stops all
// drawing.
void Surface::Intersect(const RECT &logical) {
    RECT target{int16_t(logical.left + originX), int16_t(logical.top + originY),
                int16_t(logical.right + originX), int16_t(logical.bottom + originY)};
    std::vector<RECT> result;
    for (const RECT &c : clip) {
        RECT part = Intersection(target, c);
        if (!Empty(part))
            result.push_back(part);
    }
    clip = std::move(result);
}

Surface SurfaceOf(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return Surface{};
    Surface s = DeviceSurface(*dc);
    if (dc->hasClip)
        s.Intersect(dc->clip); // in device units
    // Added after the clip is cut, or the device clip would move with the logical origin. With a
    // surface origin of 100 and a shift of 5, clip edge 10 falls at 110 and logical x 0 at 105.
    const POINT shift = DeviceShift(dc->state);
    s.originX += shift.x;
    s.originY += shift.y;
    // Nothing draws on (or moves) the caret's or the outline's inverted pixels: they come off
    // first.
    if (s.raster == &ScreenStorage())
        TakeOverlaysOff();
    return s;
}


DWORD ApplyRop2(int rop2, DWORD pen, DWORD dest) {
    // The operation's number less one is its truth table. R2_XORPEN is 7, so the table is 6,
    // binary 0110: bits 1 and 2 select (~P & D) | (P & ~D).
    int table = std::clamp(rop2, R2_BLACK, R2_WHITE) - 1; // bit (P << 1 | D)
    DWORD result = 0;
    for (int i = 0; i < 4; ++i)
        if (table & (1 << i))
            result |= ((i & 2) ? pen : ~pen) & ((i & 1) ? dest : ~dest);
    // The complements set the top byte too; the mask brings the result back to 24 bits.
    return result & 0xFFFFFF;
}

DWORD ApplyRop3(BYTE table, DWORD pattern, DWORD source, DWORD dest) {
    switch (table) { // the common ones directly
    case 0xCC:
        return source;
    case 0xF0:
        return pattern;
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFF;
    default:
        break;
    }
    DWORD result = 0; // bit (P << 2 | S << 1 | D)
    // Each set bit adds one combination of the three inputs. Table 0x66 has bits 1, 2, 5 and 6,
    // which together make S ^ D whatever the pattern is.
    for (int i = 0; i < 8; ++i)
        if (table & (1 << i))
            result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) &
                      ((i & 1) ? dest : ~dest);
    return result & 0xFFFFFF;
}

DWORD BrushPixel(const BrushData &brush, const Surface &surface, int x, int y, COLORREF bkColor) {
    switch (brush.style) {
    case BS_PATTERN:
        // The pattern holds raster values, so a monochrome surface needs them turned back into a
        // colour before Pixel can choose black or white. The mask repeats the pattern every 8
        // pixels, also at negative coordinates: -1 & 7 is 7.
        return surface.monochrome ? surface.Pixel(ToColor(brush.pattern.At(x & 7, y & 7)))
                                  : brush.pattern.At(x & 7, y & 7);
    case BS_HATCHED: {
        int px = x & 7, py = y & 7;
        bool on = false;
        switch (brush.hatch) {
        case HS_HORIZONTAL: on = py == 0; break;
        case HS_VERTICAL: on = px == 0; break;
        case HS_FDIAGONAL: on = px == py; break;
        case HS_BDIAGONAL: on = px == 7 - py; break;
        case HS_CROSS: on = px == 0 || py == 0; break;
        case HS_DIAGCROSS: on = px == py || px == 7 - py; break;
        default: break;
        }
        return surface.Pixel(on ? brush.color : bkColor);
    }
    default:
        return surface.Pixel(brush.color);
    }
}

} // namespace win16::internal

namespace win16 {

Raster &ScreenRaster() {
    Raster &screen = internal::ScreenStorage();
    const Settings &s = GetSettings();
    int w = std::clamp(s.screenWidth, 1, 4096), h = std::clamp(s.screenHeight, 1, 4096);
    // A changed size discards the old picture. The new raster is assigned to the same object, so
    // its address, which SurfaceOf compares, stays the same.
    if (screen.width != w || screen.height != h)
        screen = Raster(w, h, ToPixel(GetSysColor(COLOR_BACKGROUND))); // the bare desktop
    return screen;
}

// Going through SurfaceOf also takes the overlays off the screen, so a caller reads pixels without
// caret or outline. The result is null when there is no surface.
Raster *DeviceRaster(HDC hdc) { return internal::SurfaceOf(hdc).raster; }

} // namespace win16
