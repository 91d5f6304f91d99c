// |SYSTEM: the header (version, date, compression) and its records.
#include "readers.h"

namespace compiledhelp {
namespace {

// Turns the |SYSTEM header into the layout, compression and block size that the |TOPIC reader
// depends on, so it has to run before that reader. Old files carry a bare title after the header;
// later ones carry a run of typed, sized records, each handed to its case through a reader limited
// to its own bytes. Text goes through RecordText and window definitions through ReadWindow, and
// the results are stored in help or contentsOffset.
constexpr uint16_t kSystemMagic = 0x036C;

enum Record : uint16_t {
    Title = 1,
    Copyright = 2,
    Contents = 3,
    Config = 4,
    Icon = 5,
    Window = 6,
    Citation = 8,
    ContentsFile = 10,
};

// Swaps the outer two bytes and keeps the middle one: 0x00112233 becomes 0x332211.
uint32_t Rgb(uint32_t colorref) {
    // A COLORREF holds red in its low byte.
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

WindowDefinition ReadWindow(ByteReader r) {
    WindowDefinition w;
    w.valid = r.U16();
    w.type = r.FixedString(10);
    w.name = r.FixedString(9);
    w.caption = r.FixedString(51);
    // The five 16-bit fields take 10 bytes. A record that stops short of them leaves the defaults
    // in place, and the colours below are guarded the same way.
    if (r.left() >= 10) {
        w.x = r.I16();
        w.y = r.I16();
        w.width = r.I16();
        w.height = r.I16();
        w.maximize = r.I16() != 0;
    }
    if (r.left() >= 8) {
        w.colour = Rgb(r.U32());
        w.nonScrollingColour = Rgb(r.U32());
    }
    w.onTop = (w.valid & 0x0400) != 0;
    w.autoSizeHeight = (w.valid & 0x0800) != 0;
    // This bit can turn maximize on but does not clear what the field above has set.
    if (w.valid & 0x0080)
        w.maximize = true;
    return w;
}

// The text of a string record: up to its NUL, or all of it when it has none.
std::string RecordText(ByteReader &r) {
    std::string_view all = r.Bytes(r.left());
    return std::string(all.substr(0, all.find('\0')));
}

} // namespace

void ReadSystem(const InternalFile &system, CompiledHelp &help, std::optional<uint32_t> &contentsOffset) {
    ByteReader r = system.Reader();
    if (r.U16() != kSystemMagic)
        Refuse(system.offset, "the internal file |SYSTEM does not start as one does (its magic number is wrong)");
    help.minor = r.U16();
    r.U16(); // major, 1
    help.generated = r.U32();
    const uint16_t flags = r.U16();
    // Here the title follows the header directly, with no records, so parsing stops early and
    // contentsOffset stays as the caller passed it.
    if (help.minor <= 16) {
        help.layout = Layout::Windows30;
        help.lz77 = false;
        help.topicBlockSize = 2048;
        if (!r.atEnd())
            help.title = RecordText(r);
        return;
    }
    help.layout = help.minor >= 33 ? Layout::Windows40 : Layout::Windows31;
    // Either bit means LZ77, while bit 8 alone picks the block size: flags 4 gives compressed
    // blocks of 4096 bytes, flags 8 compressed blocks of 2048.
    help.lz77 = (flags & (4 | 8)) != 0;
    help.topicBlockSize = (flags & 8) ? 2048 : 4096;
    while (!r.atEnd()) {
        const uint16_t type = r.U16();
        const uint16_t size = r.U16();
        ByteReader data = r.Sub(r.pos(), size, "the |SYSTEM record of type " + std::to_string(type));
        // Skips the whole payload whatever the case below reads of it, so a partly read or unknown
        // record cannot shift the start of the next one.
        r.Skip(size);
        switch (type) {
        case Title:
            help.title = RecordText(data);
            break;
        case Copyright:
            help.copyright = RecordText(data);
            break;
        case Contents:
            contentsOffset = data.U32();
            break;
        case Config: {
            std::string macro = RecordText(data);
            if (!macro.empty())
                help.config.push_back(std::move(macro));
            break;
        }
        case Icon:
            help.icon = std::string(data.bytes());
            break;
        case Window:
            // The order of the records has to be kept, because jumps in |TOPIC name a window by
            // its index in this list.
            help.windows.push_back(ReadWindow(data));
            break;
        case Citation:
            help.citation = RecordText(data);
            break;
        case ContentsFile:
            help.contentsFileName = RecordText(data);
            break;
        default:
            break; // language, character set, default font ...: not used
        }
    }
}

} // namespace compiledhelp
