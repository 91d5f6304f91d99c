// PNG pictures of rasters and bitmaps, written with libpng (8-bit RGB).
#include "gdi_internal.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace win16 {
namespace {

// Checks the size before opening the file, so an empty area returns false without creating or
// truncating anything at path. The area must already lie inside the raster, as the pixels are read
// without further checks here.
bool WriteRgb(const Raster &raster, int left, int top, int width, int height, const std::string &path) {
    if (width <= 0 || height <= 0)
        return false;
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, since info is also null when png is; libpng's destroy call
    // accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    std::vector<png_byte> row(size_t(width) * 3);
    bool ok = false;
    // A libpng error jumps back here with a nonzero value, skipping to the cleanup with ok still
    // false.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                DWORD p = raster.At(left + x, top + y);
                // Pixels hold red in the high byte: 0x123456 is written as 0x12, 0x34, 0x56.
                row[size_t(x) * 3] = png_byte(p >> 16);
                row[size_t(x) * 3 + 1] = png_byte(p >> 8);
                row[size_t(x) * 3 + 2] = png_byte(p);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // Closing comes first so that it happens even after an error; a failed final flush also counts
    // as failure.
    return std::fclose(file) == 0 && ok;
}

} // namespace

bool SavePng(const Raster &raster, const std::string &path) {
    return WriteRgb(raster, 0, 0, raster.width, raster.height, path);
}

// Edges off the raster are cut away: left -10 and right 50 give columns 0 to 49.
bool SavePng(const Raster &raster, const RECT &part, const std::string &path) {
    int left = std::max<int>(part.left, 0), top = std::max<int>(part.top, 0);
    int right = std::min<int>(part.right, raster.width), bottom = std::min<int>(part.bottom, raster.height);
    return WriteRgb(raster, left, top, right - left, bottom - top, path);
}

bool SavePng(HBITMAP bitmap, const std::string &path) {
    const Raster *raster = BitmapRaster(bitmap);
    return raster && SavePng(*raster, path);
}

} // namespace win16
