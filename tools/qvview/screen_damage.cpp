// The changed parts of the screen (screen_damage.h).
#include "screen_damage.h"

#include <algorithm>

namespace qvview {
namespace {

constexpr int kBand = 16; // rows compared as one band

} // namespace

std::vector<RECT> ChangedRectangles(const win16::Raster &before, const win16::Raster &now) {
    std::vector<RECT> out;
    if (before.width != now.width || before.height != now.height) {
        out.push_back(RECT{0, 0, int16_t(now.width), int16_t(now.height)});
        return out;
    }
    for (int top = 0; top < now.height; top += kBand) {
        int bottom = std::min(now.height, top + kBand);
        // The starting values lie beyond any real column or row, so the first changed row replaces
        // them, and a right still below 0 means the band is unchanged.
        int left = now.width, right = -1, firstRow = bottom, lastRow = -1;
        for (int y = top; y < bottom; ++y) {
            const DWORD *a = &before.pixels[size_t(y) * size_t(now.width)];
            const DWORD *b = &now.pixels[size_t(y) * size_t(now.width)];
            int l = 0;
            while (l < now.width && a[l] == b[l])
                ++l;
            if (l == now.width)
                continue;
            int r = now.width - 1;
            // The pixel at l differs, so this scan stops there at the latest.
            while (r > l && a[r] == b[r])
                --r;
            left = std::min(left, l);
            right = std::max(right, r);
            firstRow = std::min(firstRow, y);
            lastRow = y;
        }
        if (right < 0)
            continue;
        // Right and bottom are exclusive: changed columns 10 to 19 in rows 3 to 5 give 10,3,20,6.
        RECT band{int16_t(left), int16_t(firstRow), int16_t(right + 1), int16_t(lastRow + 1)};
        // With equal columns, rows 0 to 15 and 16 to 20 become one rectangle; if row 16 is
        // unchanged, they stay two.
        if (!out.empty() && out.back().left == band.left && out.back().right == band.right &&
            out.back().bottom == band.top)
            out.back().bottom = band.bottom;
        else
            out.push_back(band);
    }
    return out;
}

} // namespace qvview
