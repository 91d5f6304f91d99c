// Icons: those of a module's resources, the system icons, and drawing them.
//
// Icons are not GDI objects: an icon is loaded once per picture and lives until the
// stand-in is reset, as a resource does; DestroyIcon does not free it. Handles count from 0x6000.
#include "font_engine.h"
#include "gdi_internal.h"

#include "../kernel/reset.h"
#include "../kernel/resources_internal.h"

#include <win16/user.h>

#include <cmath>
#include <map>

namespace win16::internal {
namespace {

constexpr DWORD kTransparent = 0xFF000000;
constexpr int kIconSize = 32;

struct IconTable {
    std::map<WORD, Raster> icons;
    std::map<const res::Picture *, WORD> byPicture;
    std::map<WORD, WORD> system; // IDI_ number -> handle
    WORD next = 0x6000;
};

IconTable &Icons() {
    static IconTable table;
    return table;
}

// Modules may be gone after a reset, and their pictures with them.
ResetHook resetIcons{[] { Icons() = IconTable{}; }};

WORD AddIcon(Raster raster) {
    IconTable &t = Icons();
    WORD h = t.next++;
    t.icons[h] = std::move(raster);
    return h;
}

void Disc(Raster &r, DWORD fill, DWORD edge) {
    double c = (kIconSize - 1) / 2.0, radius = 14.5;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            double d = std::hypot(x - c, y - c);
            if (d <= radius)
                r.At(x, y) = d > radius - 1.5 ? edge : fill;
        }
}

// A letter of the bold font, centred.
void Letter(Raster &r, char ch, DWORD ink) {
    LOGFONT lf{};
    lf.lfHeight = -22;
    lf.lfWeight = FW_BOLD;
    try {
        RealFont &font = RealizeFont(lf);
        const Glyph &g = font.GlyphOf(BYTE(ch));
        int left = (kIconSize - g.width) / 2, top = (kIconSize - g.rows) / 2;
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.bits[size_t(y) * g.width + x] && r.Contains(left + x, top + y))
                    r.At(left + x, top + y) = ink;
    } catch (const FontMissing &) {
        // Without the font the icon keeps its disc; the missing file was reported at start.
    }
}

Raster SystemIcon(WORD number) {
    Raster r(kIconSize, kIconSize, kTransparent);
    switch (number) {
    case 32513: // IDI_HAND: a red disc with a white bar
        Disc(r, 0xFF0000, 0x800000);
        for (int y = 13; y < 19; ++y)
            for (int x = 7; x < 25; ++x)
                r.At(x, y) = 0xFFFFFF;
        break;
    case 32514: // IDI_QUESTION
        Disc(r, 0xFFFFFF, 0x000000);
        Letter(r, '?', 0x008000);
        break;
    case 32515: // IDI_EXCLAMATION
        Disc(r, 0xFFFF00, 0x000000);
        Letter(r, '!', 0x000000);
        break;
    case 32516: // IDI_ASTERISK: information
        Disc(r, 0xFFFFFF, 0x000080);
        Letter(r, 'i', 0x0000FF);
        break;
    default: // IDI_APPLICATION: a window with a caption
        for (int y = 3; y < 29; ++y)
            for (int x = 2; x < 30; ++x) {
                bool border = x == 2 || x == 29 || y == 3 || y == 28;
                r.At(x, y) = border ? 0x000000 : (y < 9 ? 0x000080 : 0xFFFFFF);
            }
        break;
    }
    return r;
}

} // namespace
} // namespace win16::internal

using namespace win16::internal;

namespace win16 {
const Raster *IconRaster(HICON icon) {
    auto &icons = Icons().icons;
    auto it = icons.find(WORD(icon));
    return it == icons.end() ? nullptr : &it->second;
}
} // namespace win16

extern "C" {

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName) {
    if (!lpIconName)
        return HICON(0);
    IconTable &t = Icons();
    if (hInstance == HINSTANCE(0)) {
        if (!IS_INTRESOURCE(lpIconName))
            return HICON(0);
        WORD number = WORD(uintptr_t(lpIconName));
        if (number < 32512 || number > 32516)
            return HICON(0);
        auto it = t.system.find(number);
        if (it != t.system.end())
            return HICON(it->second);
        WORD h = AddIcon(SystemIcon(number));
        t.system[number] = h;
        return HICON(h);
    }
    const win16::res::Picture *picture = FindIcon(hInstance, lpIconName);
    if (!picture || picture->width <= 0 || picture->height <= 0 || !picture->pixels)
        return HICON(0);
    auto it = t.byPicture.find(picture);
    if (it != t.byPicture.end())
        return HICON(it->second);
    win16::Raster r(picture->width, picture->height);
    for (size_t i = 0; i < r.pixels.size(); ++i) {
        DWORD p = picture->pixels[i];
        r.pixels[i] = (p & 0xFF000000) == kTransparent ? kTransparent : (p & 0xFFFFFF);
    }
    WORD h = AddIcon(std::move(r));
    t.byPicture[picture] = h;
    return HICON(h);
}

BOOL DrawIcon(HDC hdc, int X, int Y, HICON hIcon) {
    const win16::Raster *icon = win16::IconRaster(hIcon);
    if (!FindDC(hdc) || !icon)
        return FALSE;
    Surface surface = SurfaceOf(hdc);
    for (int y = 0; y < icon->height; ++y)
        for (int x = 0; x < icon->width; ++x) {
            DWORD p = icon->At(x, y);
            if ((p & 0xFF000000) != kTransparent)
                surface.Plot(X + x, Y + y, surface.monochrome ? surface.Pixel(win16::ToColor(p)) : p);
        }
    return TRUE;
}

BOOL DestroyIcon(HICON hIcon) { return win16::IconRaster(hIcon) ? TRUE : FALSE; }

} // extern "C"
