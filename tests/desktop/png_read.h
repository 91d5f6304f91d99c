// A PNG file read back with libpng, for the tests that look at the pictures qvview saves.
#pragma once

#include <win16/gdi_host.h>

#include <png.h>

#include <string>
#include <vector>

namespace qvtest {

// Its size and 0x00RRGGBB pixels (empty when it is no PNG).
inline win16::Raster ReadPng(const std::string &path) {
    win16::Raster r;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return r;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        return r;
    r = win16::Raster(int(image.width), int(image.height));
    for (size_t i = 0; i < r.pixels.size(); ++i)
        r.pixels[i] = DWORD(bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2]);
    return r;
}

} // namespace qvtest
