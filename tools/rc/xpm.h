// Pictures kept as XPM text: the C array of strings with "width height colours
// chars-per-pixel", the colour lines ("c #RRGGBB" or "c None"), then the pixel rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvrc {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, rows from the top; None is 0xFF000000
};

// Throws Error (file:line of the XPM file) when the file is no XPM of this subset.
Pixels ReadXpm(const std::string &path);

} // namespace qvrc
