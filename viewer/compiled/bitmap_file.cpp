// Pictures as files hold them, for a {bmc file} reference of a project's topic: a Windows
// bitmap file (.BMP: the BITMAPCOREHEADER of OS/2 and Windows 2 or a BITMAPINFOHEADER, 1, 4,
// 8, 24 or 32 bits a pixel, not compressed), or a picture in a help file's own forms (SHG
// "lP", MRB "lp"), which DecodePicture reads. A metafile and a compressed bitmap are refused
// with what they are: the viewer does not draw them.
#include "byte_reader.h"
#include "compiled_help.h"

#include <algorithm>

namespace compiledhelp {
namespace {

constexpr int kMaxSide = 32767;
constexpr size_t kMaxImageBytes = size_t{64} << 20;

Image ReadBitmapFile(ByteReader r) {
    if (r.U16() != 0x4D42)
        r.Fail("is not a bitmap file");
    r.U32(); // the file's size, as the writer saw it
    r.U32();
    const uint32_t bitsAt = r.U32();
    const size_t headerAt = r.pos();
    const uint32_t headerSize = r.U32();
    Image image;
    image.kind = Image::Kind::DeviceIndependent;
    int64_t width = 0, height = 0;
    uint32_t colours = 0;
    size_t paletteEntry = 4;
    bool topDown = false;
    if (headerSize == 12) {
        width = r.U16();
        height = r.U16();
        image.planes = r.U16();
        image.bitCount = r.U16();
        paletteEntry = 3;
    } else if (headerSize >= 40) {
        width = r.I32();
        height = r.I32();
        image.planes = r.U16();
        image.bitCount = r.U16();
        const uint32_t compression = r.U32();
        r.U32(); // the size of the bits
        const int32_t xppm = r.I32(), yppm = r.I32();
        colours = r.U32();
        r.U32();
        if (compression != 0)
            r.Fail("is a compressed bitmap (compression " + std::to_string(compression) +
                   "), which the viewer does not draw");
        // Pixels a metre, as a resolution in dots an inch.
        if (xppm > 0)
            image.xdpi = static_cast<uint32_t>((int64_t{xppm} * 254 + 5000) / 10000);
        if (yppm > 0)
            image.ydpi = static_cast<uint32_t>((int64_t{yppm} * 254 + 5000) / 10000);
        if (height < 0) {
            topDown = true;
            height = -height;
        }
    } else {
        r.Fail("has a bitmap header of " + std::to_string(headerSize) + " bytes");
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        r.Fail("is a bitmap of " + std::to_string(width) + " by " + std::to_string(height) + " pixels");
    if (image.planes != 1)
        r.Fail("is a bitmap of " + std::to_string(image.planes) + " planes");
    const int bits = image.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        r.Fail("is a bitmap of " + std::to_string(bits) + " bits a pixel");
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    const uint32_t count = bits <= 8 ? (colours != 0 ? std::min<uint32_t>(colours, 1u << bits) : 1u << bits) : 0;
    r.Seek(headerAt + headerSize);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t blue = r.U8(), green = r.U8(), red = r.U8();
        if (paletteEntry == 4)
            r.U8();
        image.palette.push_back((red << 16) | (green << 8) | blue);
    }
    const size_t rowBytes = image.RowBytes();
    const size_t size = rowBytes * static_cast<size_t>(image.height);
    if (size > kMaxImageBytes)
        r.Fail("is a bitmap of " + std::to_string(size) + " bytes, more than " + std::to_string(kMaxImageBytes) +
               " are read");
    r.Seek(bitsAt);
    if (r.left() < size)
        r.Fail("holds " + std::to_string(r.left()) + " bytes of a bitmap of " + std::to_string(size) +
               ": the file is cut short");
    image.bits = std::string(r.Bytes(size));
    if (topDown) // kept bottom-up, as bitmaps store their rows
        for (size_t top = 0, bottom = static_cast<size_t>(image.height) - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(image.bits.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                             image.bits.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                             image.bits.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    return image;
}

} // namespace

bool DecodePictureFile(std::string_view bytes, Picture &picture, std::string &problem) {
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "lP" || bytes.substr(0, 2) == "lp")) {
        uint64_t at = 0;
        return DecodePicture(bytes, picture, problem, at);
    }
    if (bytes.size() >= 4 && (static_cast<uint8_t>(bytes[0]) == 0xD7 && static_cast<uint8_t>(bytes[1]) == 0xCD)) {
        problem = "is a metafile, which the viewer does not draw";
        return false;
    }
    try {
        picture.images.push_back(ReadBitmapFile(ByteReader(bytes, 0, "the picture")));
        return true;
    } catch (const Fault &f) {
        problem = f.problem;
        return false;
    }
}

} // namespace compiledhelp
