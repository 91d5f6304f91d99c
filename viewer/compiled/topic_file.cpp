// |TOPIC: the topic blocks (LZ77-compressed where |SYSTEM says so), the chain of topic links
// through them, topic headers (title, entry macros, browse sequence, non-scrolling region) and
// the text and table records with their paragraph and character formatting.
#include "lz77.h"
#include "readers.h"

#include <algorithm>

namespace compiledhelp {
namespace {

// Expands the topic blocks into one string and follows the chain of links through it, building
// topics and their paragraphs. ReadTopics drives the work: TopicStream turns a link's position
// into bytes, ExpandText undoes the phrase compression, and RecordReader plays a record's
// formatting commands against its strings. A header link opens a topic, and the text and table
// links after it add to that topic until the next header. The character count of the current block
// and the bounds of the non-scrolling region are carried from link to link. The layout, block
// size, fonts, windows and pictures in help have to be filled in beforehand, since they are
// consulted here.
constexpr size_t kBlockHeader = 12;
// Five 32-bit fields and the type byte: 5 * 4 + 1 = 21.
constexpr size_t kLinkHeader = 21;
// Also the distance between blocks in a TOPICPOS of a compressed file, so changing it would move
// each position after the first block.
constexpr size_t kCompressedBlock = 16384;  // what an LZ77-compressed block expands to at most
// 16 MiB. ExpandText checks a stated length against this before it reserves memory for it.
constexpr int32_t kMaxLinkText = 16 << 20;  // the text of one topic link

// Links of other types are stepped over by ReadTopics. Text30 differs from Text in having no
// character count in its record.
enum RecordType : uint8_t { TopicHeader = 2, Text30 = 1, Text = 0x20, Table = 0x23 };

// The blocks of |TOPIC, expanded, one after the other; a TOPICPOS names a place in them.
class TopicStream {
public:
    // Cuts the file into blocks of topicBlockSize, drops each 12-byte header and joins the
    // contents. The block size has to be larger than the header, because the difference serves as
    // a divisor in Index. The last block may be shorter than the others.
    TopicStream(const InternalFile &file, const CompiledHelp &help) : help_(help) {
        const size_t blockSize = static_cast<size_t>(help.topicBlockSize);
        // How far apart positions place two blocks, whatever they really hold: 16384 when
        // compressed, or 4096 - 12 = 4084 for a plain block of 4096.
        stride_ = help.lz77 ? kCompressedBlock : blockSize - kBlockHeader;
        for (size_t at = 0; at < file.bytes.size(); at += blockSize) {
            const size_t size = std::min(blockSize, file.bytes.size() - at);
            if (size < kBlockHeader)
                Refuse(file.offset + at, "|TOPIC ends inside the header of its topic block " +
                                             std::to_string(blocks_.size()));
            Block b;
            b.fileOffset = file.offset + at + kBlockHeader;
            b.start = bytes_.size();
            ByteReader data(file.bytes.substr(at + kBlockHeader, size - kBlockHeader), b.fileOffset,
                            "the topic block " + std::to_string(blocks_.size()) + " of |TOPIC");
            if (help.lz77)
                bytes_ += ExpandLz77(data, kCompressedBlock);
            else
                bytes_.append(data.bytes());
            // The real length, which may be less than the stride. Index needs it to reject
            // positions that fall in the gap between the end of a block's data and the next block.
            b.length = bytes_.size() - b.start;
            blocks_.push_back(b);
        }
    }

    bool windows30() const { return help_.layout == Layout::Windows30; }
    const std::string &bytes() const { return bytes_; }

    // Where position (a TOPICPOS; for 3.0 files a byte offset in |TOPIC) is in bytes(), or
    // npos when it names no byte there. block gets the topic block it is in.
    size_t Index(int64_t position, size_t &block) const {
        // Positions count the first block's header, so the lowest valid one is 12. This test also
        // keeps negative values away from the unsigned arithmetic below.
        if (position < static_cast<int64_t>(kBlockHeader))
            return npos;
        uint64_t p = static_cast<uint64_t>(position);
        uint64_t offset;
        if (windows30()) {
            // Raw file offsets count the header of each block. With blocks of 2048, position 2060
            // is block 1, offset 12, which becomes the first byte of that block's contents.
            const uint64_t blockSize = static_cast<uint64_t>(help_.topicBlockSize);
            block = static_cast<size_t>(p / blockSize);
            offset = p % blockSize;
            if (offset < kBlockHeader)
                return npos;
            offset -= kBlockHeader;
        } else {
            // Only the first header is counted here. In a compressed file position 16396 gives
            // (16396 - 12) / 16384 = 1 with remainder 0, the first byte of block 1.
            block = static_cast<size_t>((p - kBlockHeader) / stride_);
            offset = (p - kBlockHeader) % stride_;
        }
        if (block >= blocks_.size() || offset >= blocks_[block].length)
            return npos;
        return blocks_[block].start + static_cast<size_t>(offset);
    }

    // A reader of count bytes from index, for what; its problems name the file offset of the
    // link (exactly where the blocks are stored plain and the bytes lie in one block).
    ByteReader Reader(size_t index, size_t count, size_t block, std::string what) const {
        const Block &b = blocks_[block];
        // A range that continues into the next block is not plain, because the file has a block
        // header in between that bytes_ lacks.
        const bool plain = !help_.lz77 && index + count <= b.start + b.length;
        // Expanded bytes have no file offset of their own, so for compressed blocks the start of
        // the block's data stands in.
        const uint64_t at = b.fileOffset + (help_.lz77 ? 0 : index - b.start);
        // Comparing count with what is left after index, instead of adding the two, keeps a huge
        // count from wrapping round and passing.
        if (index > bytes_.size() || count > bytes_.size() - index)
            Refuse(at, what + " runs past the end of |TOPIC");
        return ByteReader(std::string_view(bytes_).substr(index, count), at, std::move(what), plain);
    }

    // index has to lie in block, as the pair that Index yields does; otherwise the subtraction
    // would wrap.
    uint64_t FileOffsetOf(size_t index, size_t block) const {
        const Block &b = blocks_[block];
        return b.fileOffset + (help_.lz77 ? 0 : index - b.start);
    }

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    // start and length refer to the expanded bytes_, fileOffset to the block's data in the file,
    // just after its header.
    struct Block {
        size_t start = 0, length = 0;
        uint64_t fileOffset = 0;
    };
    // Held by reference, so help has to outlive the stream.
    const CompiledHelp &help_;
    size_t stride_ = 0;
    std::vector<Block> blocks_;
    std::string bytes_;
};

// The text of a link: stored as it is, or phrase-compressed when it expands to more bytes
// than it takes.
std::string ExpandText(ByteReader raw, int32_t expandedLength, const PhraseTable &phrases) {
    // The sign has to be tested before the conversion to size_t, which would turn a negative
    // length into an enormous one.
    if (expandedLength < 0 || expandedLength > kMaxLinkText)
        raw.Fail("says its text is " + std::to_string(expandedLength) + " bytes long");
    const size_t length = static_cast<size_t>(expandedLength);
    // Stored text may be followed by spare bytes: with 40 bytes stored and a length of 38, the
    // first 38 are taken. A length of 0 gives an empty string.
    if (length <= raw.size())
        return std::string(raw.bytes().substr(0, length));
    if (phrases.kind == PhraseTable::Kind::None || phrases.phrases == nullptr)
        raw.Fail("is phrase-compressed, and the file has no phrase table");
    const std::vector<std::string> &table = *phrases.phrases;
    std::string out;
    out.reserve(length);
    // Both compressions look phrases up through here, so a number past the table is refused before
    // it is used as an index.
    auto phrase = [&](size_t number) {
        if (number >= table.size())
            raw.Fail("uses phrase " + std::to_string(number) + ", past the " + std::to_string(table.size()) +
                     " phrases of the phrase table");
        out += table[number];
    };
    while (!raw.atEnd()) {
        const uint8_t c = raw.U8();
        if (phrases.kind == PhraseTable::Kind::Old) {
            // Bytes 1 to 15 start a two-byte phrase code; 0 and everything from 16 up stand for
            // themselves. Zero has to pass through because it separates the strings.
            if (c == 0 || c > 15) {
                out.push_back(static_cast<char>(c));
            } else {
                // The number carries the phrase in its upper bits and a trailing space in its
                // lowest. Bytes 2 and 7 give 1 * 256 + 7 = 263: phrase 131, followed by a space.
                const size_t n = (static_cast<size_t>(c) - 1) * 256 + raw.U8();
                phrase(n / 2);
                if (n & 1)
                    out.push_back(' ');
            }
        } else if ((c & 1) == 0) {
            // An even byte is a phrase from 0 to 127 by itself: 0x0A is phrase 5. The tests below
            // look at one more low bit each, so their order matters.
            phrase(c / 2u);
        } else if ((c & 3) == 1) {
            // Two-byte codes continue where the single bytes end, at phrase 128: bytes 5 and 10
            // give 1 * 256 + 128 + 10 = 394.
            phrase(static_cast<size_t>(c >> 2) * 256 + 128 + raw.U8());
        } else if ((c & 7) == 3) {
            // A run of literal bytes, its length less one in the upper five bits: 0x1B copies the
            // next 4 bytes.
            out.append(raw.Bytes((c >> 3) + 1u));
        } else if ((c & 15) == 7) {
            // A run of spaces, counted in the upper four bits: 0x27 gives 3. The last case does
            // the same for NULs, which end strings, so 0x2F adds 3 of them.
            out.append((c >> 4) + 1u, ' ');
        } else {
            out.append((c >> 4) + 1u, '\0');
        }
        // Tested after each code, so a bad link is stopped within one expansion of its stated
        // length. Text that comes out shorter is accepted.
        if (out.size() > length)
            raw.Fail("expands past the " + std::to_string(length) + " bytes it says its text has");
    }
    return out;
}

// The paragraph format of a text record; units: 10 for half points, 1 for twips.
ParagraphFormat ReadParagraphFormat(ByteReader &d, int units) {
    ParagraphFormat f;
    d.U8();
    d.I8();
    d.U16(); // id
    // Each bit says whether a field is present, and the fields follow in the order of the tests
    // below. A field that isn't wanted still has to be read, or the ones after it would be taken
    // from the wrong bytes.
    const uint16_t bits = d.U16();
    if (bits & 0x0001)
        d.CompressedLong();
    // Distances come out in twips: a value of 12 half points times 10 is 120 twips, or 6 points.
    if (bits & 0x0002)
        f.spaceAbove = d.CompressedShort() * units;
    if (bits & 0x0004)
        f.spaceBelow = d.CompressedShort() * units;
    if (bits & 0x0008)
        f.lineSpacing = d.CompressedShort() * units;
    if (bits & 0x0010)
        f.leftIndent = d.CompressedShort() * units;
    if (bits & 0x0020)
        f.rightIndent = d.CompressedShort() * units;
    if (bits & 0x0040)
        f.firstLineIndent = d.CompressedShort() * units;
    if (bits & 0x0100) {
        // The border width is kept as read, without the units factor that the distances get.
        f.border = d.U8();
        f.borderWidth = d.I16();
    }
    if (bits & 0x0200) {
        const int32_t count = d.CompressedShort();
        if (count < 0)
            d.Fail("has a negative number of tab stops");
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t stop = d.CompressedUShort();
            TabStop t;
            // The low 14 bits are the position, and 0x4000 announces that a kind follows. With
            // units of 10, 0x4064 is a stop at 100 * 10 = 1000 twips whose kind is read next.
            t.position = static_cast<int>(stop & 0x3FFF) * units;
            if (stop & 0x4000) {
                const uint32_t kind = d.CompressedUShort();
                t.kind = kind == 1 ? 'r' : kind == 2 ? 'c' : 'l';
            }
            f.tabs.push_back(t);
        }
    }
    // Right alignment wins when both bits are set; with neither, the format keeps its default.
    if (bits & 0x0400)
        f.align = 'r';
    else if (bits & 0x0800)
        f.align = 'c';
    return f;
}

// Reads one text or table record into topic.
class RecordReader {
public:
    // Distances are in half points with the 3.x font descriptors, else in twips.
    RecordReader(const CompiledHelp &help, Topic &topic, bool nonScrolling)
        : help_(help), topic_(topic), nonScrolling_(nonScrolling), units_(help.fontsInTwips ? 1 : 10) {}

    void Read(ByteReader d, ByteReader text, uint8_t type) {
        // Points at this call's own parameter, so text_ may be used only while Read runs.
        text_ = &text;
        d.CompressedLong(); // the topic size
        if (type != Text30)
            d.CompressedUShort(); // the characters it counts
        if (type == Table) {
            const uint8_t columns = d.U8();
            const uint8_t tableType = d.U8();
            // Just these two table types have an extra 16-bit field before the column list.
            // Leaving it unread would shift the columns and everything after them.
            if (tableType == 0 || tableType == 2)
                d.I16();
            for (uint8_t i = 0; i < columns; ++i) {
                d.I16();
                d.I16();
            }
        }
        // A text record makes one pass. A table makes one for each cell, each starting with its
        // column number, until a column of -1 ends it.
        for (;;) {
            int column = -1;
            if (type == Table) {
                column = d.I16();
                if (column == -1)
                    break;
                d.I16();
                d.U8();
            }
            // The paragraph starts afresh, but the font and hotspot are members and carry over
            // from one cell to the next.
            current_ = Paragraph{};
            current_.format = ReadParagraphFormat(d, units_);
            current_.nonScrolling = nonScrolling_;
            current_.tableColumn = column;
            ReadCharacters(d);
            EndParagraph(false);
            if (type != Table)
                break;
        }
    }

private:
    // Stamps the run with the font and hotspot in force, so callers needn't set them. Neighbouring
    // text with the same font and hotspot is joined: "foo" and "bar" separated by a command that
    // changes neither become one run. A non-breaking run stays separate so that its flag doesn't
    // spread to other text.
    void Add(Run run) {
        run.font = font_;
        run.hotspot = hotspot_;
        if (run.kind == Run::Kind::Text && run.text.empty())
            return;
        if (run.kind == Run::Kind::Text && !current_.runs.empty()) {
            Run &last = current_.runs.back();
            if (last.kind == Run::Kind::Text && last.font == run.font && last.hotspot == run.hotspot &&
                !last.nonBreaking && !run.nonBreaking) {
                last.text += run.text;
                return;
            }
        }
        current_.runs.push_back(std::move(run));
    }

    static Run Marker(Run::Kind kind) {
        Run r;
        r.kind = kind;
        return r;
    }

    void NextString() {
        if (text_->atEnd())
            return; // a record whose text ends early: nothing more to show
        Run r;
        r.text = text_->CString();
        Add(std::move(r));
    }

    void EndParagraph(bool closed) {
        current_.closed = closed;
        // Saved before current_ is moved away, because the text after a paragraph end goes on with
        // the same format and column until a new one is read.
        ParagraphFormat format = current_.format;
        const int column = current_.tableColumn;
        // A paragraph ended by a command is kept even when empty, as a blank line. The leftover at
        // the end of a record is kept only if it holds something.
        if (closed || !current_.runs.empty())
            topic_.paragraphs.push_back(std::move(current_));
        current_ = Paragraph{};
        current_.format = std::move(format);
        current_.nonScrolling = nonScrolling_;
        current_.tableColumn = column;
    }

    // Runs refer to hotspots by index, which stays valid as the vector grows. The new hotspot
    // applies to all runs added until another opens or command 0x89 sets hotspot_ back to -1.
    int OpenHotspot(Hotspot h) {
        topic_.hotspots.push_back(std::move(h));
        return hotspot_ = static_cast<int>(topic_.hotspots.size() - 1);
    }

    void ReadObject(ByteReader &d, char align) {
        const uint8_t type = d.U8();
        const int32_t size = d.CompressedLong();
        // This count stands between the size and the object's bytes and isn't part of the size, so
        // it has to be consumed before the object is cut out.
        if (type == 0x22)
            d.CompressedUShort(); // the picture's hotspots, counted in TOPICOFFSETs
        if (size < 0)
            d.Fail("places an object of negative size");
        ByteReader object = d.Sub(d.pos(), static_cast<size_t>(size), "an object of " + d.what());
        // Moves past the whole object at once, so that one of an unknown type, or one not read to
        // its end, leaves d at the next command.
        d.Skip(static_cast<size_t>(size));
        Run run;
        if (type == 3 || type == 0x22) {
            PictureRef ref;
            ref.align = align;
            const int16_t embedded = object.I16();
            // Zero means the picture is named by number; anything else means that its bytes follow
            // in place.
            if (embedded == 0) {
                ref.number = object.U16();
                // A number that help doesn't hold is no error: the reference keeps the number, and
                // its run still marks the place in the text.
                auto found = help_.pictures.find(ref.number);
                if (found != help_.pictures.end())
                    ref.picture = found->second;
            } else {
                auto picture = std::make_shared<Picture>();
                std::string problem;
                uint64_t at = 0;
                const std::string_view bytes = object.bytes().substr(object.pos());
                if (!DecodePicture(bytes, *picture, problem, at))
                    Refuse(object.fileOffset() + at, "a picture embedded in " + d.what() + ": " + problem);
                ref.picture = std::move(picture);
            }
            topic_.pictures.push_back(std::move(ref));
            run.kind = Run::Kind::Picture;
            run.object = static_cast<int>(topic_.pictures.size() - 1);
        } else if (type == 5) {
            object.I16();
            object.I16();
            object.I16();
            WindowRef w;
            w.align = align;
            std::string_view rest = object.bytes().substr(object.pos());
            w.text = std::string(rest.substr(0, rest.find('\0')));
            topic_.windows.push_back(std::move(w));
            run.kind = Run::Kind::Window;
            run.object = static_cast<int>(topic_.windows.size() - 1);
        } else {
            return; // an object of a kind not shown
        }
        Add(std::move(run));
    }

    void ReadCharacters(ByteReader &d) {
        // Strings and commands alternate, starting with a string. With "Go ", "here" and "."
        // against 0xE3, 0x89, 0xFF, the first string is plain, the second belongs to the jump, and
        // the third follows after the hotspot has closed.
        NextString();
        for (;;) {
            const uint8_t command = d.U8();
            switch (command) {
            case 0xFF:
                // Leaves without taking a string, so the next table cell starts with its own.
                return;
            case 0x20:
                // The arguments of this command and the next are unused but have to be consumed,
                // or their bytes would be taken for commands.
                d.I32();
                break;
            case 0x21:
                d.I16();
                break;
            case 0x80: {
                // A font that |FONT does not hold counts as none.
                const int16_t font = d.I16();
                font_ = font >= 0 && static_cast<size_t>(font) < help_.fonts.size() ? font : -1;
                break;
            }
            case 0x81:
                Add(Marker(Run::Kind::LineBreak));
                break;
            case 0x82:
                EndParagraph(true);
                break;
            case 0x83:
                Add(Marker(Run::Kind::Tab));
                break;
            case 0x86:
            case 0x87:
            case 0x88:
                ReadObject(d, command == 0x86 ? 'c' : command == 0x87 ? 'l' : 'r');
                break;
            case 0x89:
                hotspot_ = -1;
                break;
            case 0x8B: {
                Run space;
                space.text = " ";
                space.nonBreaking = true;
                Add(std::move(space));
                break;
            }
            case 0x8C:
                break; // the hyphen itself is in the text
            case 0xC8:
            case 0xCC: {
                const int16_t length = d.I16();
                // The length includes the command byte and its own two bytes, so 10 means 7 bytes
                // of macro. Less than 3 would turn into a huge count below.
                if (length < 3)
                    d.Fail("has a macro hotspot of length " + std::to_string(length));
                std::string_view macro = d.Bytes(static_cast<size_t>(length - 3));
                Hotspot h;
                h.kind = Hotspot::Kind::Macro;
                h.visible = command == 0xC8;
                h.macro = std::string(macro.substr(0, macro.find('\0')));
                OpenHotspot(std::move(h));
                break;
            }
            case 0xE0:
            case 0xE1: {
                // Windows 3.0 jumps: the target's topic number as |TOMAP counts them; in later
                // files the target's TOPICOFFSET. Resolved once every topic is read.
                Hotspot h;
                h.kind = command == 0xE0 ? Hotspot::Kind::Popup : Hotspot::Kind::Jump;
                const uint32_t target = d.U32();
                // The reader doesn't know its topic's number, so it leaves 0 for ReadTopics to
                // fill in. The hotspot index can be stored now because hotspots are only appended.
                pending_.push_back({0, static_cast<size_t>(OpenHotspot(std::move(h))), target});
                break;
            }
            case 0xE2:
            case 0xE3:
            case 0xE6:
            case 0xE7: {
                Hotspot h;
                // 0xE2 and 0xE6 are popups, 0xE3 and 0xE7 jumps; the lower pair is visible and the
                // upper one is not.
                h.kind = (command == 0xE2 || command == 0xE6) ? Hotspot::Kind::Popup : Hotspot::Kind::Jump;
                h.visible = command == 0xE2 || command == 0xE3;
                h.contextHash = d.U32();
                OpenHotspot(std::move(h));
                break;
            }
            case 0xEA:
            case 0xEB:
            case 0xEE:
            case 0xEF: {
                const int16_t size = d.I16();
                if (size < 0)
                    d.Fail("has a jump of negative size");
                ByteReader jump = d.Sub(d.pos(), static_cast<size_t>(size), "a jump of " + d.what());
                d.Skip(static_cast<size_t>(size));
                Hotspot h;
                // The pairing differs from the group above: 0xEA and 0xEB are popups, 0xEE and
                // 0xEF jumps, and the first of each pair is the visible one.
                h.kind = (command == 0xEA || command == 0xEB) ? Hotspot::Kind::Popup : Hotspot::Kind::Jump;
                h.visible = command == 0xEA || command == 0xEE;
                const uint8_t kind = jump.U8();
                h.contextHash = jump.U32();
                if (kind == 1) {
                    const uint8_t window = jump.U8();
                    // The window is given as an index into the |SYSTEM windows. One past the end
                    // leaves the name unset, and the jump is kept.
                    if (window < help_.windows.size())
                        h.window = help_.windows[window].name;
                }
                // Kinds 4 and 6 name a file, and kind 6 adds a window name after it, so the file
                // has to be read first.
                if (kind == 4 || kind == 6)
                    h.file = jump.CString();
                if (kind == 6)
                    h.window = jump.CString();
                OpenHotspot(std::move(h));
                break;
            }
            default:
                // The command byte has already been read, so the offset is moved back by one to
                // point at it.
                Refuse(d.fileOffset() - (d.fileOffset() > 0 ? 1 : 0),
                       d.what() + " has the formatting command 0x" + Hex(command) + ", which no compiler writes");
            }
            // Runs after each command but 0xFF, including those that show nothing. Skipping it for
            // one of them would pair the rest of the text with the wrong commands.
            NextString();
        }
    }

    static std::string Hex(uint8_t value) {
        const char *digits = "0123456789ABCDEF";
        return {digits[value >> 4], digits[value & 15]};
    }

public:
    std::vector<PendingJump> pending_; // the 0xE0/0xE1 jumps read (topic left 0)

private:
    const CompiledHelp &help_;
    Topic &topic_;
    bool nonScrolling_;
    int units_ = 10;
    ByteReader *text_ = nullptr;
    Paragraph current_;
    // Like hotspot_, this starts at none in each link, since ReadTopics makes a new reader for
    // every text or table link.
    int font_ = -1;
    int hotspot_ = -1;
};

// The NUL-separated strings of a topic header's text (the last one may lack its NUL).
std::vector<std::string> SplitStrings(const std::string &text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty strings in the middle are kept, so the title stays first even when it is empty. A
    // final NUL adds nothing: "A", NUL, NUL, "B", NUL gives "A", "" and "B".
    while (start < text.size()) {
        size_t end = text.find('\0', start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

int TopicPlaces::TopicAt(uint32_t offset) const {
    // With offsets 0, 40 and 32768, offset 39 gives topic 0 and 40 gives topic 1. Where several
    // topics share an offset, the last of them is chosen.
    auto after = std::upper_bound(offsets.begin(), offsets.end(), offset);
    return after == offsets.begin() ? -1 : static_cast<int>(after - offsets.begin() - 1);
}

int TopicPlaces::TopicAtPosition(uint32_t position) const {
    // The binary search needs ascending positions, which ReadTopics ensures by accepting only
    // links that lie after the one before.
    auto found = std::lower_bound(positions.begin(), positions.end(), position);
    return found != positions.end() && *found == position ? static_cast<int>(found - positions.begin()) : -1;
}

void ReadTopics(const InternalFile &file, const CompiledHelp &help, const PhraseTable &phrases,
                std::vector<Topic> &topics, TopicPlaces &places, std::vector<int64_t> &browseOffsets,
                std::vector<PendingJump> &jumps) {
    TopicStream stream(file, help);
    const bool hc30 = stream.windows30();
    // The first link comes right after the first block's header, which is position 12 in both ways
    // of counting.
    int64_t position = static_cast<int64_t>(kBlockHeader);
    size_t previousIndex = 0;
    bool first = true;
    // No real block has this number, so the first link starts the count afresh.
    size_t countBlock = static_cast<size_t>(-1);
    uint32_t characters = 0; // TOPICOFFSET's count within the current block
    int64_t nonScroll = -1, scroll = -1;
    while (!stream.bytes().empty()) {
        size_t block = 0;
        const size_t index = stream.Index(position, block);
        if (index == TopicStream::npos)
            Refuse(file.offset, "|TOPIC links to the position " + std::to_string(position) +
                                    ", which lies outside its topic blocks");
        // Demanding that each link lie further on than the last is what makes the loop end,
        // whatever the links say.
        if (!first && index <= previousIndex)
            Refuse(stream.FileOffsetOf(index, block),
                   "|TOPIC's topic links loop: the link at position " + std::to_string(position) +
                       " does not lie after the one before it");
        first = false;
        previousIndex = index;
        const std::string what = "the topic link at position " + std::to_string(position);
        ByteReader header = stream.Reader(index, std::min(kLinkHeader, stream.bytes().size() - index), block, what);
        const int32_t blockSize = header.I32();
        // The length of the text once expanded. Its stored length is blockSize - dataLen1, and
        // ExpandText compares the two to tell whether it is compressed.
        const int32_t dataLen2 = header.I32();
        header.I32(); // the previous link
        const int32_t next = header.I32();
        const int32_t dataLen1 = header.I32();
        const uint8_t type = header.U8();
        // Tested before the sizes, because the closing link's own sizes needn't make sense.
        if (next == 0 || next == -1)
            break; // the last link holds nothing
        // Keeps both subtractions below from going negative. With 100 bytes in all and 31 before
        // the text, data1 gets 31 - 21 = 10 bytes and data2 gets 69.
        if (dataLen1 < static_cast<int32_t>(kLinkHeader) || blockSize < dataLen1)
            header.Fail("has sizes that do not fit together (" + std::to_string(blockSize) + " bytes in all, " +
                        std::to_string(dataLen1) + " before its text)");
        ByteReader link = stream.Reader(index, static_cast<size_t>(blockSize), block, what);
        ByteReader data1 = link.Sub(kLinkHeader, static_cast<size_t>(dataLen1) - kLinkHeader);
        ByteReader data2 = link.Sub(static_cast<size_t>(dataLen1), static_cast<size_t>(blockSize - dataLen1));
        // The count restarts with the first link that begins in a new block; a link that runs over
        // into the next block still counts for the one it began in.
        if (!hc30 && block != countBlock) {
            countBlock = block;
            characters = 0;
        }
        if (type == TopicHeader) {
            Topic t;
            t.number = static_cast<int>(topics.size());
            // The block number goes above the low 15 bits and the characters before the topic are
            // added: block 2 with 150 characters gives 65536 + 150 = 65686. For 3.0 files the
            // entry in positions tells the topics apart instead.
            t.offset = hc30 ? 0 : static_cast<uint32_t>(block) * 32768u + characters;
            std::vector<std::string> strings = SplitStrings(ExpandText(data2, dataLen2, phrases));
            if (!strings.empty())
                t.title = strings[0];
            // The strings after the title are the entry macros, and empty ones are dropped.
            for (size_t i = 1; i < strings.size(); ++i)
                if (!strings[i].empty())
                    t.entryMacros.push_back(strings[i]);
            data1.I32(); // the topic's size
            if (hc30) {
                // Two values go in for each topic in either layout, so entries 2n and 2n + 1
                // belong to topic n.
                browseOffsets.push_back(data1.I32());
                browseOffsets.push_back(data1.I32());
                nonScroll = scroll = -1;
            } else {
                browseOffsets.push_back(data1.I32());
                browseOffsets.push_back(data1.I32());
                data1.I32(); // the topic number
                // These two are link positions, compared with position when the text links arrive.
                // Each header replaces them, so a region cannot reach into the next topic.
                nonScroll = data1.I32();
                scroll = data1.I32();
            }
            // Both lists grow in step with topics, so an index found in either one is a topic
            // number.
            places.offsets.push_back(t.offset);
            places.positions.push_back(static_cast<uint32_t>(position));
            topics.push_back(std::move(t));
        } else if (type == Text || type == Table || type == Text30) {
            const std::string expanded = ExpandText(data2, dataLen2, phrases);
            // The reader only views expanded, which therefore has to live until Read returns.
            ByteReader strings(expanded, data2.fileOffset(), what + "'s text", false);
            if (!hc30) {
                // Works on a copy, because the record reader has to start at the beginning of
                // data1 and reads these two fields again.
                ByteReader counts = data1;
                counts.CompressedLong();
                characters += counts.CompressedUShort();
            }
            // Text before the first header has no topic to go to. It is dropped, but its
            // characters have been counted already and so move the offsets of later topics in that
            // block.
            if (!topics.empty()) {
                // With bounds 500 and 800, links at positions 500 to 799 don't scroll. Without a
                // second bound, the region runs from the first one to the end of the topic.
                const bool nonScrolling = nonScroll != -1 && position >= nonScroll && (scroll == -1 || position < scroll);
                RecordReader reader(help, topics.back(), nonScrolling);
                reader.Read(data1, strings, type);
                for (PendingJump jump : reader.pending_) {
                    jump.topic = topics.size() - 1;
                    jumps.push_back(jump);
                }
            }
        }
        // In 3.0 files next is the distance from this link; in later ones it is the position
        // itself.
        position = hc30 ? position + next : next;
    }
}

} // namespace compiledhelp
