// A picture file as a project's {bmc file} names it (a bitmap file, or a help file's own SHG
// or MRB picture), as the viewer and qvcheck read it: the input is the whole file.
// Invariants: a refusal says why; a picture read holds images (none for a picture whose
// count is 0, which shows nothing), each bitmap of a size within the limits with all its
// rows, whose every pixel can be read.
#include "fuzz_support.h"

#include "compiled_help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    compiledhelp::Picture picture;
    std::string problem;
    if (!compiledhelp::DecodePictureFile(qvfuzz::AsText(data, size), picture, problem)) {
        FUZZ_CHECK(!problem.empty(), "a refusal without a problem");
        return 0;
    }
    for (const compiledhelp::Image &image : picture.images) {
        if (image.kind == compiledhelp::Image::Kind::Metafile)
            continue; // its size is what its header says; the viewer does not draw it
        FUZZ_CHECK(image.width > 0 && image.height > 0 && image.width <= 32767 && image.height <= 32767,
                   "a bitmap's size");
        FUZZ_CHECK(image.bits.size() >= image.RowBytes() * static_cast<size_t>(image.height),
                   "a bitmap shorter than its rows");
        image.Pixel(0, 0);
        image.Pixel(image.width - 1, image.height - 1);
    }
    return 0;
}
