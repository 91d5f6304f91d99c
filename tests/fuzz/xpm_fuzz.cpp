// The resource compiler's picture reader: the input is an XPM file. Invariants: a picture
// read has as many pixels as its width times its height, each a colour of 24 bits or the
// transparent value; a file that is no picture gives an error naming the file.
#include "fuzz_support.h"

#include "diagnostics.h"
#include "xpm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string path = qvfuzz::WriteScratchFile("fuzz.xpm", qvfuzz::AsText(data, size));
    try {
        qvrc::Pixels p = qvrc::ReadXpm(path);
        FUZZ_CHECK(p.width > 0 && p.height > 0 &&
                       p.pixels.size() == static_cast<size_t>(p.width) * static_cast<size_t>(p.height),
                   std::to_string(p.width) + " x " + std::to_string(p.height));
        for (uint32_t pixel : p.pixels)
            FUZZ_CHECK(pixel <= 0xFFFFFF || pixel == 0xFF000000u, std::to_string(pixel));
    } catch (const qvrc::Error &e) {
        FUZZ_CHECK(e.file == path, e.Describe());
    }
    return 0;
}
