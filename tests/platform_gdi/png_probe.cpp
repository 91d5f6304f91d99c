// png_probe FILE: prints "width height" and then every pixel as RRGGBB in hex, one row a
// line; exits with 1 when the file is no readable PNG.
#include <png.h>

#include <cstdio>
#include <vector>

int main(int argc, char **argv) {
    if (argc != 2)
        return 2;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1]))
        return 1;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return 1;
    std::printf("%u %u\n", image.width, image.height);
    for (png_uint_32 y = 0; y < image.height; ++y) {
        for (png_uint_32 x = 0; x < image.width; ++x) {
            const png_byte *p = &pixels[(y * image.width + x) * 3];
            std::printf("%s%02X%02X%02X", x ? " " : "", p[0], p[1], p[2]);
        }
        std::printf("\n");
    }
    return 0;
}
