// What the stand-in's GDI offers beyond the Windows API: the pixels that device contexts
// draw into, PNG pictures of them, a printer device context of any resolution, and the
// count of live objects that shows a leak.
#pragma once

#include "types.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace win16 {

// A picture of 32-bit 0x00RRGGBB pixels, rows from the top. (RGB() values are 0x00BBGGRR:
// use ToPixel and ToColor to convert.)
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;

    Raster() = default;
    Raster(int w, int h, DWORD fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    DWORD At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    DWORD &At(int x, int y) { return pixels[size_t(y) * width + x]; }
};

constexpr DWORD ToPixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ToColor(DWORD pixel) { return ToPixel(pixel); }

// The screen: one raster of GetSettings().screenWidth x screenHeight, into which every
// window paints. Its size follows the settings at the next use after they change.
Raster &ScreenRaster();
// The pixels of a bitmap (nullptr when the handle is no bitmap), and those a device
// context draws into (the screen, the page of a printer, or the bitmap selected into a
// memory device context; nullptr for a bad handle).
Raster *BitmapRaster(HBITMAP bitmap);
Raster *DeviceRaster(HDC hdc);
// The pixels of an icon; pixels whose top byte is 0xFF are transparent. nullptr for no icon.
const Raster *IconRaster(HICON icon);

// Writes a PNG file (8-bit RGB); false when the file cannot be written or there is no such
// bitmap. The part overload saves a rectangle of a raster (clipped to it).
bool SavePng(const Raster &raster, const std::string &path);
bool SavePng(const Raster &raster, const RECT &part, const std::string &path);
bool SavePng(HBITMAP bitmap, const std::string &path);

// Paints every visible window that has something to paint (WM_PAINT sent as its task),
// parents before children, until nothing is left; a window that does not validate its
// update is validated, so this always ends.
void UpdateScreen();
// Invalidates and erases everything, repaints the desktop, then UpdateScreen.
void RedrawScreen();
// The screen as it stands (once what waits is painted) against a fresh repaint of everything
// into a second raster: how many pixels differ, 0 when the screen shows no stale pixel, and in
// *where (when given) the rectangle that holds them. The screen is left showing what it showed.
int StalePixels(RECT *where = nullptr);
// The same as the text of a failure: "" when the screen is fresh, else "N pixels of the
// screen differ from a fresh repaint, within (left, top) - (right, bottom)".
std::string StaleScreenReport();
// Pictures of the screen and of a window as the screen shows it (after UpdateScreen).
bool SaveScreenPng(const std::string &path);
bool SaveWindowPng(HWND window, const std::string &path);

// A device context for a printer page (8.5 x 11 inches) at dpi dots per inch in both
// directions; DeleteDC releases it. 0 when dpi is not between 30 and 600.
HDC CreatePrinterDC(int dpi);

// Pens, brushes, fonts, bitmaps and regions created and not yet deleted (stock objects do
// not count), and device contexts not yet released or deleted.
int LiveGdiObjects();
int LiveDeviceContexts();

// The font files the stand-in draws text with: DejaVu Sans, DejaVu Serif and DejaVu Sans
// Mono, as the face name or the pitch and family choose (font_engine.h), each with its bold
// file for bold faces and the system font; italics slant the upright face. A missing file
// throws FontMissing at the first use of a font, naming the file and the package that
// provides it.
struct FontMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace win16
