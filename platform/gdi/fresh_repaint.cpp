// The screen against a fresh repaint of everything (win16::StalePixels): a stale pixel is one
// that no window would paint so if everything were painted again now, the mark of a window
// that moved, sized or went without what it uncovered painting again.
#include "gdi_internal.h"

#include <win16/gdi_host.h>

#include <algorithm>
#include <string>
#include <utility>

namespace win16 {

int StalePixels(RECT *where) {
    UpdateScreen();
    Raster &screen = ScreenRaster();
    std::vector<DWORD> shown = screen.pixels;
    // The fresh picture is painted into a second raster, the copy taken above; the screen
    // gets back the pixels it showed.
    RedrawScreen();
    std::vector<DWORD> fresh = std::move(screen.pixels);
    screen.pixels = std::move(shown);
    int differ = 0, left = screen.width, top = screen.height, right = -1, bottom = -1;
    for (size_t i = 0; i < fresh.size() && i < screen.pixels.size(); ++i)
        if (fresh[i] != screen.pixels[i]) {
            ++differ;
            int x = int(i % size_t(screen.width)), y = int(i / size_t(screen.width));
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    if (where)
        *where = differ ? RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)} : RECT{};
    return differ;
}

std::string StaleScreenReport() {
    RECT r{};
    int differ = StalePixels(&r);
    if (differ == 0)
        return "";
    return std::to_string(differ) + " pixels of the screen differ from a fresh repaint, within (" +
           std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

} // namespace win16
