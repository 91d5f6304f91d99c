// |FONT, and the phrase tables of the two phrase compressions (|Phrases; |PhrIndex and
// |PhrImage).
#include "lz77.h"
#include "readers.h"

namespace compiledhelp {
namespace {

uint32_t RgbOf(ByteReader &r) {
    uint32_t red = r.U8(), green = r.U8(), blue = r.U8();
    return (red << 16) | (green << 8) | blue;
}

// The largest phrase text a phrase table may expand to.
constexpr size_t kMaxPhraseText = size_t{16} << 20;

// Cuts text into phrases at offsets (relative to the text), checked to stay within it and to
// grow; at is where the offsets stand, for the problem.
std::vector<std::string> CutPhrases(const std::string &text, const std::vector<uint32_t> &offsets, uint64_t at,
                                    const char *file) {
    std::vector<std::string> phrases;
    phrases.reserve(offsets.empty() ? 0 : offsets.size() - 1);
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        if (offsets[i + 1] < offsets[i] || offsets[i + 1] > text.size())
            Refuse(at, std::string("the phrase index of ") + file + " points past its phrase text: phrase " +
                           std::to_string(i) + " ends at " + std::to_string(offsets[i + 1]) + " of " +
                           std::to_string(text.size()) + " bytes");
        phrases.emplace_back(text, offsets[i], offsets[i + 1] - offsets[i]);
    }
    return phrases;
}

} // namespace

std::vector<Font> ReadFonts(const InternalFile &file) {
    ByteReader r = file.Reader();
    const uint16_t faces = r.U16();
    const uint16_t descriptors = r.U16();
    const uint16_t facesAt = r.U16();
    const uint16_t descriptorsAt = r.U16();
    if (descriptorsAt < facesAt)
        r.Fail("places its font descriptors before its face names");
    std::vector<std::string> names;
    if (faces > 0) {
        const size_t each = (descriptorsAt - facesAt) / faces;
        ByteReader list = r.Sub(facesAt, each * faces, "the face names of |FONT");
        for (uint16_t i = 0; i < faces; ++i)
            names.push_back(list.FixedString(each));
    }
    // Three layouts of descriptor: the 3.x one (11 bytes, metrics in half points) and two of the
    // later compilers (42 bytes, in twips), told apart by where the face names start.
    const bool old = facesAt < 12;
    const size_t size = old ? 11 : 42;
    ByteReader list = r.Sub(descriptorsAt, size * descriptors, "the font descriptors of |FONT");
    std::vector<Font> fonts;
    fonts.reserve(descriptors);
    for (uint16_t i = 0; i < descriptors; ++i) {
        Font f;
        int face = 0;
        if (old) {
            const uint8_t attributes = list.U8();
            f.halfPoints = list.U8();
            f.family = list.U8();
            face = list.U16();
            f.colour = RgbOf(list);
            f.background = RgbOf(list);
            f.bold = attributes & 0x01;
            f.italic = attributes & 0x02;
            f.underline = attributes & 0x04;
            f.strikeOut = attributes & 0x08;
            f.doubleUnderline = attributes & 0x10;
            f.smallCaps = attributes & 0x20;
        } else {
            const bool mvb = facesAt >= 16;
            if (mvb) {
                face = list.I16();
                list.Skip(4); // style number, two unknown bytes
            } else {
                list.Skip(1);
                face = list.I16();
            }
            f.colour = RgbOf(list);
            f.background = RgbOf(list);
            if (!mvb)
                list.Skip(5);
            const int32_t height = list.I32(); // twips
            f.halfPoints = static_cast<int>((height < 0 ? -int64_t{height} : int64_t{height}) / 10);
            list.Skip(12);
            f.bold = list.I16() >= 700;
            list.Skip(2);
            f.italic = list.U8() != 0;
            f.underline = list.U8() != 0;
            f.strikeOut = list.U8() != 0;
            f.doubleUnderline = list.U8() != 0;
            f.smallCaps = list.U8() != 0;
            list.Skip(2);
            const uint8_t pitchAndFamily = list.U8();
            // LOGFONT's families (0x10 roman, 0x20 swiss, 0x30 modern, 0x40 script, 0x50
            // decorative) in the order of the 3.x descriptors.
            static constexpr int kFamilies[] = {0, 2, 3, 1, 4, 5};
            const int family = pitchAndFamily >> 4;
            f.family = family < 6 ? kFamilies[family] : 0;
            if (mvb)
                list.Skip(2);
        }
        if (face >= 0 && static_cast<size_t>(face) < names.size())
            f.face = names[static_cast<size_t>(face)];
        fonts.push_back(std::move(f));
    }
    return fonts;
}

std::vector<std::string> ReadPhrases(const InternalFile &file, bool compressed) {
    ByteReader r = file.Reader();
    const uint16_t count = r.U16();
    if (r.U16() != 0x0100)
        r.Fail("is not a phrase table (its second word is not 0x0100)");
    const uint32_t expanded = compressed ? r.U32() : 0;
    const uint64_t offsetsAt = r.fileOffset();
    std::vector<uint32_t> offsets(static_cast<size_t>(count) + 1);
    for (uint32_t &o : offsets)
        o = r.U16();
    // The offsets count from the start of the offset array; the text follows the array.
    const uint32_t first = offsets[0];
    if (first != 2u * (count + 1u))
        Refuse(offsetsAt, "the phrase index of |Phrases does not start where its " + std::to_string(count) +
                              " phrases say (" + std::to_string(first) + ")");
    for (uint32_t &o : offsets)
        o = o >= first ? o - first : UINT32_MAX;
    std::string text;
    ByteReader rest = r.Sub(r.pos(), r.left(), "the phrase text of |Phrases");
    if (compressed) {
        if (expanded > kMaxPhraseText)
            Refuse(offsetsAt, "|Phrases says its phrases take " + std::to_string(expanded) + " bytes, more than " +
                                  std::to_string(kMaxPhraseText) + " are read");
        text = ExpandLz77(rest, expanded);
    } else {
        text = std::string(rest.bytes());
    }
    return CutPhrases(text, offsets, offsetsAt, "|Phrases");
}

std::vector<std::string> ReadHallPhrases(const InternalFile &index, const InternalFile &image) {
    ByteReader r = index.Reader();
    if (r.U32() != 1)
        r.Fail("is not a phrase index (its first word is not 1)");
    const uint32_t entries = r.U32();
    r.U32(); // the size of the bit stream
    const uint32_t imageSize = r.U32();
    const uint32_t imageStored = r.U32();
    r.U32();
    const unsigned bitCount = r.U16() & 0x0F;
    r.U16();
    const uint64_t streamAt = r.fileOffset();
    std::string_view stream = r.Bytes(r.left() & ~size_t{3}); // whole 32-bit words
    // Every entry takes at least one bit: more entries than bits cannot be.
    if (entries > stream.size() * 8)
        Refuse(streamAt, "|PhrIndex says it holds " + std::to_string(entries) + " phrases, more than its " +
                             std::to_string(stream.size()) + " bytes of lengths can");
    size_t bit = 0;
    auto next = [&]() -> bool {
        if (bit >= stream.size() * 8)
            Refuse(streamAt + stream.size(), "the lengths of |PhrIndex end before its " + std::to_string(entries) +
                                                 " phrases do");
        // 32-bit little-endian words, each read from its lowest bit: the byte order and the bit
        // order within a byte agree.
        const bool set = (static_cast<uint8_t>(stream[bit / 8]) >> (bit % 8)) & 1;
        ++bit;
        return set;
    };
    std::vector<uint32_t> offsets;
    offsets.reserve(entries + 1);
    offsets.push_back(0);
    for (uint32_t i = 0; i < entries; ++i) {
        uint64_t length = 1;
        while (next()) {
            length += uint64_t{1} << bitCount;
            if (length > kMaxPhraseText)
                Refuse(streamAt, "|PhrIndex has a phrase longer than its phrase text can be");
        }
        for (unsigned k = 0; k < bitCount; ++k)
            if (next())
                length += uint64_t{1} << k;
        const uint64_t end = offsets.back() + length;
        if (end > kMaxPhraseText)
            Refuse(streamAt, "the phrases of |PhrIndex take more than " + std::to_string(kMaxPhraseText) + " bytes");
        offsets.push_back(static_cast<uint32_t>(end));
    }
    if (imageSize > kMaxPhraseText)
        Refuse(index.offset + 12, "|PhrIndex says its phrases take " + std::to_string(imageSize) + " bytes, more than " +
                                      std::to_string(kMaxPhraseText) + " are read");
    ByteReader stored = image.Reader();
    std::string text = imageStored != imageSize ? ExpandLz77(stored, imageSize) : std::string(stored.bytes());
    return CutPhrases(text, offsets, streamAt, "|PhrIndex");
}

} // namespace compiledhelp
