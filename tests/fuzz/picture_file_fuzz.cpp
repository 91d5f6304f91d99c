// A picture file as a project's {bmc file} names it (a bitmap file, or a help file's own SHG
// or MRB picture), as the viewer and qvcheck read it: the input is the whole file.
// Invariants: a refusal says why; a picture read holds images of sizes within the limits,
// each bitmap with all its rows, whose every pixel can be read.
#include "fuzz_support.h"

#include "compiled_help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    compiledhelp::Picture picture;
    std::string problem;
    if (!compiledhelp::DecodePictureFile(qvfuzz::AsText(data, size), picture, problem)) {
        FUZZ_CHECK(!problem.empty(), "a refusal without a problem");
        return 0;
    }
    FUZZ_CHECK(!picture.images.empty(), "a picture without images");
    for (const compiledhelp::Image &image : picture.images) {
        FUZZ_CHECK(image.width > 0 && image.height > 0 && image.width <= 32767 && image.height <= 32767,
                   "a picture's size");
        if (image.kind == compiledhelp::Image::Kind::Metafile)
            continue;
        FUZZ_CHECK(image.bits.size() >= image.RowBytes() * static_cast<size_t>(image.height),
                   "a bitmap shorter than its rows");
        image.Pixel(0, 0);
        image.Pixel(image.width - 1, image.height - 1);
    }
    return 0;
}
