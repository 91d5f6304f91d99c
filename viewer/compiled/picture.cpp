// Pictures as help files hold them (|bmN, or embedded in a topic): the SHG ("lP") and MRB
// ("lp") forms, each image a device-dependent or independent bitmap or a metafile, packed
// with run lengths, LZ77 or both, with the hotspots drawn on it.
#include "lz77.h"
#include "readers.h"

namespace compiledhelp {
namespace {

constexpr uint16_t kShgMagic = 0x506C;
constexpr uint16_t kMrbMagic = 0x706C;
// Both limits are needed: a 1-bit image of 32767 by 32767 passes the side check, yet its rows of
// 4096 bytes come to about 134 million bytes, past what one image may take.
constexpr int kMaxSide = 32767;                   // pixels a side
constexpr size_t kMaxImageBytes = size_t{64} << 20; // bytes of one image

// Run lengths: a byte n; n & 0x80: the next n & 0x7F bytes as they are, else the next byte n
// times. At most limit bytes are made.
std::string ExpandRunLength(ByteReader in, size_t limit) {
    std::string out;
    while (!in.atEnd() && out.size() < limit) {
        // 0x83 copies the next 3 bytes, while 0x03 repeats the next byte 3 times. A copied stretch
        // is consumed whole even when limit cuts what is kept of it.
        const uint8_t n = in.U8();
        if (n & 0x80) {
            std::string_view copy = in.Bytes(n & 0x7Fu);
            out.append(copy.substr(0, limit - out.size()));
        } else {
            const char c = static_cast<char>(in.U8());
            out.append(std::min<size_t>(n, limit - out.size()), c);
        }
    }
    return out;
}

std::string Unpack(const ByteReader &packed, uint8_t packing, size_t limit) {
    switch (packing) {
    case 0:
        return std::string(packed.bytes().substr(0, limit));
    case 1:
        return ExpandRunLength(packed, limit);
    case 2:
        return ExpandLz77(packed, limit);
    // LZ77 is the outer packing and must come off first; what it yields is the run-length stream.
    // For a limit of 12800 bytes that stream may take 12800 + 200 + 16 = 13016.
    case 3: {
        // Run lengths at worst add one byte in 128, and a few at the end.
        const std::string runs = ExpandLz77(packed, limit + limit / 64 + 16);
        return ExpandRunLength(ByteReader(runs, packed.fileOffset(), packed.what(), false), limit);
    }
    default:
        packed.Fail("is packed in a way no compiler writes (" + std::to_string(packing) + ")");
    }
}

// Reads the table in its stored order: records of 15 bytes, the macro data, then a name and a
// target for each record. The strings follow all the records, hence two passes over spots. image
// is changed last, so a table that fails midway adds nothing to it.
void ReadHotspots(ByteReader r, Image &image) {
    if (r.U8() != 1)
        return; // not a hotspot table this reader knows
    const uint16_t count = r.U16();
    const uint32_t macroBytes = r.U32();
    std::vector<PictureHotspot> spots(count);
    for (PictureHotspot &h : spots) {
        h.kind = r.U8();
        r.U8();
        r.U8();
        h.x = r.U16();
        h.y = r.U16();
        h.width = r.U16();
        h.height = r.U16();
        h.hash = r.U32();
    }
    r.Skip(macroBytes);
    for (PictureHotspot &h : spots) {
        h.name = r.CString();
        h.target = r.CString();
    }
    image.hotspots = std::move(spots);
}

// Decodes one image from a reader that starts at its first byte; packedAt and hotspotAt count from
// there. The header fields are read in sequence, so even an unused one must be read to reach the
// next. Sizes are checked before anything is unpacked.
Image ReadImage(ByteReader r) {
    Image image;
    const uint8_t type = r.U8();
    const uint8_t packing = r.U8();
    uint32_t packedSize = 0, hotspotSize = 0, packedAt = 0, hotspotAt = 0;
    size_t expected = 0;
    if (type == 5 || type == 6) {
        image.kind = type == 5 ? Image::Kind::DeviceDependent : Image::Kind::DeviceIndependent;
        image.xdpi = r.CompressedULong();
        image.ydpi = r.CompressedULong();
        image.planes = static_cast<int>(r.CompressedUShort());
        image.bitCount = static_cast<int>(r.CompressedUShort());
        const uint32_t width = r.CompressedULong(), height = r.CompressedULong();
        const uint32_t colours = r.CompressedULong();
        image.transparent = r.CompressedULong() == 1;
        packedSize = r.CompressedULong();
        hotspotSize = r.CompressedULong();
        packedAt = r.U32();
        hotspotAt = r.U32();
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
            r.Fail("is a bitmap of " + std::to_string(width) + " by " + std::to_string(height) + " pixels");
        const int bits = image.bitCount;
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
            r.Fail("is a bitmap of " + std::to_string(bits) + " bits a pixel");
        if (image.planes < 1 || image.planes > 4)
            r.Fail("is a bitmap of " + std::to_string(image.planes) + " planes");
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        if (type == 6) {
            // A colour count of 0 means the full palette for the depth: 16 entries for 4 bits,
            // none above 8 bits. Device-dependent images get no palette here, so Pixel falls back
            // on fixed colours for them.
            const uint32_t count = colours != 0 ? colours : bits <= 8 ? (1u << bits) : 0;
            if (count > 256)
                r.Fail("has a palette of " + std::to_string(count) + " colours");
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t blue = r.U8(), green = r.U8(), red = r.U8();
                r.U8();
                image.palette.push_back((red << 16) | (green << 8) | blue);
            }
        }
        // RowBytes depends on kind, width and bitCount, so those must be set by now.
        expected = image.RowBytes() * static_cast<size_t>(image.height) * static_cast<size_t>(image.planes);
        if (expected > kMaxImageBytes)
            r.Fail("is a bitmap of " + std::to_string(expected) + " bytes, more than " +
                   std::to_string(kMaxImageBytes) + " are read");
    } else if (type == 8) {
        image.kind = Image::Kind::Metafile;
        r.CompressedUShort(); // the mapping mode
        image.width = r.U16();
        image.height = r.U16();
        const uint32_t size = r.CompressedULong();
        packedSize = r.CompressedULong();
        hotspotSize = r.CompressedULong();
        packedAt = r.U32();
        hotspotAt = r.U32();
        if (size > kMaxImageBytes)
            r.Fail("is a metafile of " + std::to_string(size) + " bytes, more than " +
                   std::to_string(kMaxImageBytes) + " are read");
        expected = size;
    } else {
        r.Fail("is a picture of a kind no compiler writes (" + std::to_string(type) + ")");
    }
    const ByteReader packed = r.Sub(packedAt, packedSize, "the data of " + r.what());
    image.bits = Unpack(packed, packing, expected);
    // Unpack makes at most expected bytes, so only a shortfall is left to check; past this point a
    // bitmap has all its rows.
    if (image.bits.size() < expected)
        packed.Fail("holds " + std::to_string(image.bits.size()) + " bytes of a picture of " +
                    std::to_string(expected) + ": the picture is larger than its data");
    if (hotspotSize > 0 && hotspotAt > 0)
        ReadHotspots(r.Sub(hotspotAt, hotspotSize, "the hotspots of " + r.what()), image);
    return image;
}

// The 16 colours of a 4-bit device-dependent bitmap: the standard VGA palette.
constexpr uint32_t kVgaColours[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                      0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                      0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

} // namespace

// Rounds the row's bits up to whole 16-bit or 32-bit words: 10 pixels of 4 bits are 40 bits, so 6
// bytes device-dependent and 8 otherwise.
size_t Image::RowBytes() const {
    const size_t bits = static_cast<size_t>(width) * static_cast<size_t>(bitCount);
    return kind == Kind::DeviceDependent ? (bits + 15) / 16 * 2 : (bits + 31) / 32 * 4;
}

// Answers 0, the same value as black, for what it cannot read: a metafile, a point outside,
// several planes, an unhandled depth or missing bytes.
uint32_t Image::Pixel(int x, int y) const {
    if (kind == Kind::Metafile || x < 0 || y < 0 || x >= width || y >= height || planes != 1)
        return 0;
    // In a picture 5 rows high, y = 0 is stored row 4, the last one.
    const size_t row = RowBytes() * static_cast<size_t>(height - 1 - y);
    // Image is a plain struct whose bits can be shorter than its sizes claim, so the row is
    // checked before byte indexes it.
    if (row + RowBytes() > bits.size())
        return 0;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(bits[row + i]); };
    uint32_t index = 0;
    switch (bitCount) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 7 - 2 = 5.
        index = (byte(static_cast<size_t>(x) / 8) >> (7 - x % 8)) & 1;
        break;
    case 4:
        index = (byte(static_cast<size_t>(x) / 2) >> (x % 2 == 0 ? 4 : 0)) & 15;
        break;
    case 8:
        index = byte(static_cast<size_t>(x));
        break;
    case 24:
    case 32: {
        const size_t at = static_cast<size_t>(x) * static_cast<size_t>(bitCount / 8);
        return (uint32_t{byte(at + 2)} << 16) | (uint32_t{byte(at + 1)} << 8) | byte(at);
    }
    default:
        return 0;
    }
    // An index the palette lacks falls through to the fixed colours below, as happens with an
    // empty palette.
    if (index < palette.size())
        return palette[index];
    if (bitCount == 1)
        return index ? 0xFFFFFF : 0x000000;
    if (bitCount == 4)
        return kVgaColours[index];
    return index * 0x010101u; // an 8-bit bitmap without a palette: grey levels
}

// Turns a Fault thrown while decoding into a false answer with its problem and place. Images are
// appended one at a time, so after a failure picture may hold those decoded before it.
bool DecodePicture(std::string_view bytes, Picture &picture, std::string &problem, uint64_t &at) {
    try {
        ByteReader r(bytes, 0, "the picture");
        const uint16_t magic = r.U16();
        if (magic != kShgMagic && magic != kMrbMagic)
            r.Fail("is not a picture of a help file (its magic number is wrong)");
        const uint16_t count = r.U16();
        std::vector<uint32_t> offsets(count);
        for (uint32_t &o : offsets)
            o = r.U32();
        // The table gives offsets but no sizes, so an image's reader runs to the end of bytes.
        // std::min keeps the unsigned subtraction at 0 for an offset past the end, where it would
        // otherwise wrap.
        for (size_t i = 0; i < offsets.size(); ++i)
            picture.images.push_back(
                ReadImage(r.Sub(offsets[i], bytes.size() - std::min<size_t>(offsets[i], bytes.size()),
                                "its image " + std::to_string(i))));
        return true;
    } catch (const Fault &f) {
        problem = f.problem;
        at = f.offset;
        return false;
    }
}

} // namespace compiledhelp
