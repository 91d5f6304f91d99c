/*
 * Builds the bytes of a Windows help file in memory from a HelpFile description. Write turns
 * topics and records into a chain of links, gives each link its place in one topic stream, derives
 * topic offsets from those places, and then fills in the headers that need them. The stream is cut
 * into blocks and joined by the system, font, phrase, picture and lookup files, which a B+ tree
 * directory names at the end. The order is fixed: link sizes give places, places give offsets, and
 * the offsets go into the headers and lookup files. FromProject makes such a HelpFile from a help
 * project, so its result can be passed straight to Write.
 */
#include "hlp_writer.h"

#include <compiled_help.h>
#include <help_project.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace hlpwriter {
namespace {

// Little-endian writing.
void Put8(std::string &s, uint32_t v) { s.push_back(static_cast<char>(v & 0xFF)); }
// The low byte goes first and bits above 15 are dropped, so 0x1234 becomes the bytes 34 12.
// Callers must keep larger values out themselves, as nothing here reports an overflow.
void Put16(std::string &s, uint32_t v) {
    Put8(s, v);
    Put8(s, v >> 8);
}
void Put32(std::string &s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
// Overwrites four bytes that are already in the string, for fields whose value is known only
// later. The bytes at to at + 3 must exist.
void Set32(std::string &s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutString(std::string &s, const std::string &text) {
    s += text;
    s.push_back('\0');
}
// The packed numbers of topics and pictures.
void PutCUShort(std::string &s, uint32_t v) {
    // The low bit of the first byte tells a reader whether a second byte follows. For example 300
    // gives 300 % 128 = 44, stored as 89, and then 300 / 128 = 2. The largest value two bytes can
    // hold is 32767.
    if (v < 128) {
        Put8(s, v * 2);
    } else {
        Put8(s, (v % 128) * 2 + 1);
        Put8(s, v / 128);
    }
}
// Signed values are made non-negative by adding 64 or 16384 before packing. So -1 becomes 63 * 2 =
// 126 in one byte, and 200 becomes 16584, stored as 145 and 129. The range is -16384 to 16383.
void PutCShort(std::string &s, int32_t v) {
    if (v >= -64 && v < 64) {
        Put8(s, static_cast<uint32_t>(v + 64) * 2);
    } else {
        const uint32_t u = static_cast<uint32_t>(v + 16384);
        Put8(s, (u % 128) * 2 + 1);
        Put8(s, u / 128);
    }
}
// Works as PutCUShort does, but in 16-bit units: 40000 gives 7232 * 2 + 1 = 14465 and then 1.
// Values must stay below 2^31 for the second unit to hold the quotient.
void PutCULong(std::string &s, uint32_t v) {
    if (v < 32768) {
        Put16(s, v * 2);
    } else {
        Put16(s, (v % 32768) * 2 + 1);
        Put16(s, v / 32768);
    }
}
// The signed form adds 16384 or 67108864 first. For example 20000 is too large for the short form
// and becomes 67128864, stored as 20000 * 2 + 1 = 40001 and then 2048.
void PutCLong(std::string &s, int32_t v) {
    if (v >= -16384 && v < 16384) {
        Put16(s, static_cast<uint32_t>(v + 16384) * 2);
    } else {
        const uint32_t u = static_cast<uint32_t>(v + 67108864);
        Put16(s, (u % 32768) * 2 + 1);
        Put16(s, u / 32768);
    }
}

// A B+ tree of entries (key, value), sorted as given, in pages of pageSize.
std::string BTree(const std::vector<std::pair<std::string, std::string>> &entries, uint16_t pageSize,
                  const std::string &structure, bool directory) {
    // Pages are appended leaves first and then one index level after another, so a page's number
    // is its place in this vector and the root comes last.
    std::vector<std::string> pages;
    struct Child {
        int page;
        std::string firstKey;
    };
    // Holds the level most recently finished: the number of each page and the first key below it,
    // which is all that the index level above needs.
    std::vector<Child> level;
    // Leaves.
    size_t i = 0;
    // The body runs at least once, so a tree with no entries still has one empty leaf to serve as
    // its root.
    do {
        std::string body;
        size_t count = 0;
        std::string first = i < entries.size() ? entries[i].first : "";
        // The 8 is the leaf's own header of four 16-bit words. Entries stay whole: one that does
        // not fit opens the next page.
        while (i < entries.size() && 8 + body.size() + entries[i].first.size() + entries[i].second.size() <= pageSize) {
            body += entries[i].first + entries[i].second;
            ++i;
            ++count;
        }
        // An entry that does not fit even an empty page would leave i where it is, and the loop
        // would not end without this exception.
        if (count == 0 && i < entries.size())
            throw std::runtime_error("a B+ tree entry larger than its page");
        std::string page;
        // A page starts with its count of unused bytes: a leaf of 2048 bytes with 100 bytes of
        // entries stores 1940.
        Put16(page, static_cast<uint32_t>(pageSize - 8 - body.size()));
        Put16(page, static_cast<uint32_t>(count));
        Put16(page, 0xFFFF); // previous, set below
        Put16(page, 0xFFFF); // next, set below
        page += body;
        page.resize(pageSize, '\0');
        level.push_back({static_cast<int>(pages.size()), first});
        pages.push_back(page);
    } while (i < entries.size());
    // A leaf's next neighbour has no number while the leaf is being built, so both links are
    // patched once all leaves exist. 0xFFFF marks the two ends of the chain.
    for (size_t l = 0; l < level.size(); ++l) {
        std::string &page = pages[static_cast<size_t>(level[l].page)];
        const uint32_t previous = l == 0 ? 0xFFFF : static_cast<uint32_t>(level[l - 1].page);
        const uint32_t next = l + 1 == level.size() ? 0xFFFF : static_cast<uint32_t>(level[l + 1].page);
        page[4] = static_cast<char>(previous & 0xFF);
        page[5] = static_cast<char>(previous >> 8);
        page[6] = static_cast<char>(next & 0xFF);
        page[7] = static_cast<char>(next >> 8);
    }
    int levels = 1;
    // Index pages over the level below until one page is left.
    while (level.size() > 1) {
        std::vector<Child> above;
        size_t c = 0;
        while (c < level.size()) {
            std::string body;
            // The first child of an index page is stored by number alone, in the header, and its
            // key moves up to the level above. Over leaves 0, 1 and 2 the page holds 0, then the
            // first key of leaf 1 with 1, then that of leaf 2 with 2. Keys before the first one
            // listed thus lead to leaf 0.
            const Child first = level[c++];
            size_t count = 0;
            // The 6 is the index page's header of three 16-bit words, and the 2 is the page number
            // that follows each key.
            while (c < level.size() && 6 + body.size() + level[c].firstKey.size() + 2 <= pageSize) {
                body += level[c].firstKey;
                Put16(body, static_cast<uint32_t>(level[c].page));
                ++c;
                ++count;
            }
            std::string page;
            Put16(page, static_cast<uint32_t>(pageSize - 6 - body.size()));
            Put16(page, static_cast<uint32_t>(count));
            Put16(page, static_cast<uint32_t>(first.page));
            page += body;
            page.resize(pageSize, '\0');
            above.push_back({static_cast<int>(pages.size()), first.firstKey});
            pages.push_back(page);
        }
        level = above;
        ++levels;
    }
    std::string tree;
    Put16(tree, 0x293B);
    Put16(tree, directory ? 0x0402 : 0x0002);
    Put16(tree, pageSize);
    // The structure text takes exactly 16 bytes in the tree's header, padded with zeros or cut.
    std::string shape = structure;
    shape.resize(16, '\0');
    tree += shape;
    Put16(tree, 0);
    Put16(tree, 0);
    Put16(tree, static_cast<uint32_t>(level.front().page)); // the root
    Put16(tree, 0xFFFF);
    Put16(tree, static_cast<uint32_t>(pages.size()));
    Put16(tree, static_cast<uint32_t>(levels));
    Put32(tree, static_cast<uint32_t>(entries.size()));
    for (const std::string &p : pages)
        tree += p;
    return tree;
}

std::string U32(uint32_t v) {
    std::string s;
    Put32(s, v);
    return s;
}
std::string Z(const std::string &text) { return text + std::string(1, '\0'); }

// Phrase compression of a link's text with the file's phrase table, longest phrase first.
std::string CompressPhrases(const std::string &text, const HelpFile &file) {
    std::string out;
    size_t i = 0;
    // Returns the number of the longest phrase that starts at the given place, or -1. Among equal
    // lengths the lowest number wins, and an empty phrase is not chosen because its length does
    // not exceed 0.
    auto match = [&](size_t at) -> int {
        int best = -1;
        size_t bestLength = 0;
        for (size_t p = 0; p < file.phrases.size(); ++p) {
            const std::string &ph = file.phrases[p];
            if (ph.size() > bestLength && text.compare(at, ph.size(), ph) == 0) {
                best = static_cast<int>(p);
                bestLength = ph.size();
            }
        }
        return best;
    };
    while (i < text.size()) {
        const int p = match(i);
        if (file.phraseKind == HelpFile::Phrases::Old) {
            if (p >= 0) {
                i += file.phrases[static_cast<size_t>(p)].size();
                // The phrase number is doubled so that the low bit can stand for a space after the
                // phrase, which is then swallowed. Phrase 200 before a space gives 401, written as
                // 401 / 256 + 1 = 2 and 145. The added 1 keeps the first byte from being zero, the
                // byte that ends strings.
                uint32_t n = static_cast<uint32_t>(p) * 2;
                if (i < text.size() && text[i] == ' ') {
                    ++n;
                    ++i;
                }
                Put8(out, n / 256 + 1);
                Put8(out, n % 256);
            } else {
                out.push_back(text[i++]);
            }
            continue;
        }
        // Hall: every byte through a code.
        if (p >= 0) {
            i += file.phrases[static_cast<size_t>(p)].size();
            // The low bits of a code select its form: 0 is a phrase below 128, 01 a later phrase,
            // 011 a run of literal bytes, 0111 spaces and 1111 zero bytes. Phrase 500 gives n =
            // 372, stored as (1 << 2) | 1 = 5 and then 116.
            if (p < 128) {
                Put8(out, static_cast<uint32_t>(p) * 2);
            } else {
                const uint32_t n = static_cast<uint32_t>(p) - 128;
                Put8(out, ((n >> 8) << 2) | 1);
                Put8(out, n & 0xFF);
            }
            continue;
        }
        size_t run = 1;
        const char c = text[i];
        if (c == ' ' || c == '\0') {
            // One code covers up to 16 equal bytes, since the run less one has four bits. Five
            // spaces become (4 << 4) | 7 = 71.
            while (i + run < text.size() && text[i + run] == c && run < 16)
                ++run;
            Put8(out, static_cast<uint32_t>((run - 1) << 4) | (c == ' ' ? 7u : 15u));
            i += run;
            continue;
        }
        // The literal run ends where a phrase, a space or a zero byte could take a shorter code,
        // or at 32 bytes. The byte at i is known not to start a phrase. Ten literal bytes are
        // announced by (9 << 3) | 3 = 75.
        while (i + run < text.size() && run < 32 && match(i + run) < 0 && text[i + run] != ' ' && text[i + run] != '\0')
            ++run;
        Put8(out, static_cast<uint32_t>((run - 1) << 3) | 3u);
        out.append(text, i, run);
        i += run;
    }
    return out;
}

// One element of the topic stream. The text is kept expanded here, because its compressed form and
// the offsets that headers hold are worked out in Write once all links exist.
struct Link {
    uint8_t type = 0;
    std::string data1; // after the 21-byte header
    std::string text;  // LinkData2 as expanded
    uint32_t characters = 0; // for text records: what TOPICOFFSET counts
    int topic = -1;          // topic headers: the topic
};

// A text record's formatting commands and strings.
Link TextLink(const Record &r, const HelpFile &file, const std::unordered_map<std::string, int> &windows) {
    // Commands and strings are gathered side by side and must stay in step, with one zero-ended
    // string for each formatting command. The older format uses another record type and leaves out
    // a length further down.
    const bool hc30 = file.minor <= 16;
    Link link;
    link.type = r.tableColumns > 0 ? 0x23 : hc30 ? 0x01 : 0x20;
    std::string commands, strings, current;
    // Ends the string in progress, even an empty one, before a command is added. Text "ab", a tab
    // and text "cd" thus give the strings "ab" and "cd" with the commands 83 and FF.
    auto flush = [&]() {
        strings += current;
        strings.push_back('\0');
        current.clear();
    };
    auto command = [&](const std::string &bytes) {
        flush();
        commands += bytes;
    };
    std::string format;
    Put8(format, 0);
    Put8(format, 0x80);
    Put16(format, 0);
    // Each bit announces one value in the list after it. A value of zero gets neither a bit nor a
    // place, and the values must be appended in the same order as the tests that set the bits, or
    // a reader would assign them wrongly.
    uint16_t bits = 0;
    std::string values;
    if (r.spaceAbove)
        bits |= 0x0002;
    if (r.spaceBelow)
        bits |= 0x0004;
    if (r.leftIndent)
        bits |= 0x0010;
    if (r.firstLineIndent)
        bits |= 0x0040;
    if (!r.tabs.empty())
        bits |= 0x0200;
    if (r.align == 'r')
        bits |= 0x0400;
    if (r.align == 'c')
        bits |= 0x0800;
    if (r.spaceAbove)
        PutCShort(values, r.spaceAbove);
    if (r.spaceBelow)
        PutCShort(values, r.spaceBelow);
    if (r.leftIndent)
        PutCShort(values, r.leftIndent);
    if (r.firstLineIndent)
        PutCShort(values, r.firstLineIndent);
    if (!r.tabs.empty()) {
        PutCShort(values, static_cast<int32_t>(r.tabs.size()));
        for (const TabStop &t : r.tabs) {
            // The bit 0x4000 in the position says that the kind of the tab follows as a further
            // number, so a position must stay below 0x4000.
            PutCUShort(values, static_cast<uint32_t>(t.position) | (t.kind ? 0x4000u : 0));
            if (t.kind)
                PutCUShort(values, static_cast<uint32_t>(t.kind));
        }
    }
    Put16(format, bits);
    format += values;

    std::string cell; // the commands of the cell or record being written
    int column = 0;
    // Written straight into the commands without flush, as the start of a cell owns no string. In
    // a table the column number wraps: with 3 columns the cells are numbered 0, 1, 2, 0 and so on.
    auto startCell = [&]() {
        if (r.tableColumns > 0) {
            Put16(commands, static_cast<uint32_t>(column++ % r.tableColumns));
            Put16(commands, 0);
            Put8(commands, 0);
        }
        commands += format;
    };
    startCell();
    for (const Piece &p : r.pieces) {
        std::string c;
        switch (p.kind) {
        // Text only extends the current string, and the next command of any kind closes it. That
        // is why this case skips the command call after the switch.
        case Piece::Kind::Text:
            current += p.text;
            continue;
        case Piece::Kind::Font:
            Put8(c, 0x80);
            Put16(c, static_cast<uint32_t>(p.value));
            break;
        case Piece::Kind::Tab:
            Put8(c, 0x83);
            break;
        case Piece::Kind::LineBreak:
            Put8(c, 0x81);
            break;
        case Piece::Kind::ParagraphEnd:
            // In a table the end of a paragraph also ends the cell, and a new cell starts at once,
            // even when no pieces follow.
            if (r.tableColumns > 0) {
                // A table: each paragraph a cell of its own.
                command(std::string(1, '\x82'));
                command(std::string(1, '\xFF'));
                startCell();
                continue;
            }
            Put8(c, 0x82);
            break;
        case Piece::Kind::Jump:
        case Piece::Kind::Popup: {
            const bool popup = p.kind == Piece::Kind::Popup;
            // A target in the same file and window needs only the hash of its context. Naming a
            // file or a window calls for the longer form, which carries its own length.
            if (p.file.empty() && p.window.empty()) {
                Put8(c, popup ? (p.visible ? 0xE2 : 0xE6) : (p.visible ? 0xE3 : 0xE7));
                Put32(c, compiledhelp::ContextHash(p.text));
            } else {
                Put8(c, popup ? (p.visible ? 0xEA : 0xEB) : (p.visible ? 0xEE : 0xEF));
                std::string j;
                auto w = windows.find(p.window);
                // A window defined in this same file is referred to by its number. Otherwise the
                // leading byte says which strings follow: 4 for the file alone, 6 for file and
                // window, where the file may be empty.
                const bool byNumber = p.file.empty() && w != windows.end();
                Put8(j, byNumber ? 1 : p.window.empty() ? 4 : 6);
                Put32(j, compiledhelp::ContextHash(p.text));
                if (byNumber)
                    Put8(j, static_cast<uint32_t>(w->second));
                else {
                    PutString(j, p.file);
                    if (!p.window.empty())
                        PutString(j, p.window);
                }
                Put16(c, static_cast<uint32_t>(j.size()));
                c += j;
            }
            break;
        }
        case Piece::Kind::JumpByNumber:
            Put8(c, 0xE1);
            Put32(c, static_cast<uint32_t>(p.value));
            break;
        case Piece::Kind::Macro:
            Put8(c, p.visible ? 0xC8 : 0xCC);
            // The length counts the whole command: one byte of code, two of length, the text and
            // its ending zero. A macro of 3 characters stores 7. The jump form above counts only
            // what follows its length field.
            Put16(c, static_cast<uint32_t>(p.text.size() + 4));
            PutString(c, p.text);
            break;
        case Piece::Kind::HotspotEnd:
            Put8(c, 0x89);
            break;
        case Piece::Kind::Window:
        case Piece::Kind::Picture: {
            Put8(c, p.align == 'l' ? 0x87 : p.align == 'r' ? 0x88 : 0x86);
            // The object is built apart because its packed size has to stand before it.
            std::string object;
            uint8_t type;
            if (p.kind == Piece::Kind::Window) {
                type = 5;
                Put16(object, 0);
                Put16(object, 0);
                Put16(object, 0);
                PutString(object, p.text);
            } else {
                type = 3;
                // A zero word is followed by the number of a picture kept as an internal file, and
                // a one by the picture's own bytes.
                Put16(object, p.embedded.empty() ? 0 : 1);
                if (p.embedded.empty())
                    Put16(object, static_cast<uint32_t>(p.value));
                else
                    object += p.embedded;
            }
            Put8(c, type);
            PutCLong(c, static_cast<int32_t>(object.size()));
            c += object;
            break;
        }
        case Piece::Kind::NonBreakingSpace:
            Put8(c, 0x8B);
            break;
        // The bytes go out as given, but they still pass through command and so use up one string.
        // They must amount to exactly one command to keep the strings in step.
        case Piece::Kind::Raw:
            c = p.text;
            break;
        }
        command(c);
    }
    command(std::string(1, '\xFF'));
    if (r.tableColumns > 0) {
        Put16(commands, 0xFFFF); // the end of the table
    }
    link.text = strings;
    // Ending zeros count as characters too, and the topic offsets in Write are built on these
    // sums.
    link.characters = static_cast<uint32_t>(strings.size());
    std::string data1;
    PutCLong(data1, static_cast<int32_t>(strings.size()));
    if (!hc30 || link.type == 0x23)
        PutCUShort(data1, static_cast<uint32_t>(strings.size()));
    if (link.type == 0x23) {
        Put8(data1, static_cast<uint32_t>(r.tableColumns));
        Put8(data1, 1); // normal width
        for (int i = 0; i < r.tableColumns; ++i) {
            Put16(data1, 0);
            Put16(data1, 1000);
        }
    }
    link.data1 = data1 + commands;
    return link;
}

// The topic offsets must be final before this is called, since the contents record stores one. In
// the older format nothing but the title follows the fixed fields, and the windows, macros and
// contents topic are not written here.
std::string SystemFile(const HelpFile &file, const std::vector<uint32_t> &topicOffsets) {
    std::string s;
    Put16(s, 0x036C);
    Put16(s, static_cast<uint32_t>(file.minor));
    Put16(s, 1);
    Put32(s, 0);
    // This value has to agree with how Write packs the topic blocks, which rests on the same tests
    // of minor and lz77.
    Put16(s, file.minor <= 16 ? 0 : file.lz77 ? (file.topicBlockSize == 2048 ? 8 : 4) : 0);
    if (file.minor <= 16) {
        PutString(s, file.title);
        return s;
    }
    auto record = [&](uint16_t type, const std::string &data) {
        Put16(s, type);
        Put16(s, static_cast<uint32_t>(data.size()));
        s += data;
    };
    if (!file.title.empty())
        record(1, Z(file.title));
    if (!file.copyright.empty())
        record(2, Z(file.copyright));
    if (file.contentsTopic >= 0)
        record(3, U32(topicOffsets[static_cast<size_t>(file.contentsTopic)]));
    for (const std::string &macro : file.config)
        record(4, Z(macro));
    for (const Window &w : file.windows) {
        std::string d;
        Put16(d, 0x7F); // type, name, caption, x, y, width, height
        // Cuts the text to one byte less than the field, so a zero always ends it: a name of 4
        // letters in a field of 9 is followed by 5 zeros.
        auto field = [&](const std::string &text, size_t size) {
            std::string f = text.substr(0, size - 1);
            f.resize(size, '\0');
            d += f;
        };
        field(w.type, 10);
        field(w.name, 9);
        field(w.caption, 51);
        Put16(d, static_cast<uint32_t>(w.x));
        Put16(d, static_cast<uint32_t>(w.y));
        Put16(d, static_cast<uint32_t>(w.width));
        Put16(d, static_cast<uint32_t>(w.height));
        Put16(d, 0);
        Put32(d, 0xFFFFFF);
        Put32(d, 0xFFFFFF);
        record(6, d);
    }
    return s;
}

std::string FontFile(const HelpFile &file) {
    std::vector<std::string> faces;
    std::vector<size_t> faceOf;
    for (const Font &f : file.fonts) {
        auto it = std::find(faces.begin(), faces.end(), f.face);
        // Fonts share a face by its index. For a new face the iterator is at the end, so the index
        // equals the place the face is about to take. It must be computed before push_back, which
        // can invalidate the iterator.
        faceOf.push_back(static_cast<size_t>(it - faces.begin()));
        if (it == faces.end())
            faces.push_back(f.face);
    }
    constexpr size_t kFace = 32;
    std::string s;
    Put16(s, static_cast<uint32_t>(faces.size()));
    Put16(s, static_cast<uint32_t>(file.fonts.size()));
    Put16(s, 8);
    // The place where the font entries start, after 8 bytes of header and 32 for each face: with
    // two faces it is 72.
    Put16(s, static_cast<uint32_t>(8 + kFace * faces.size()));
    for (const std::string &face : faces) {
        std::string f = face.substr(0, kFace - 1);
        f.resize(kFace, '\0');
        s += f;
    }
    for (size_t i = 0; i < file.fonts.size(); ++i) {
        const Font &f = file.fonts[i];
        Put8(s, f.attributes);
        Put8(s, static_cast<uint32_t>(f.halfPoints));
        Put8(s, 3);
        Put16(s, static_cast<uint32_t>(faceOf[i]));
        // The colour goes out from bits 16 to 23 down to bits 0 to 7, the reverse of what Put32
        // would write.
        Put8(s, (f.colour >> 16) & 0xFF);
        Put8(s, (f.colour >> 8) & 0xFF);
        Put8(s, f.colour & 0xFF);
        Put8(s, 0xFF);
        Put8(s, 0xFF);
        Put8(s, 0xFF);
    }
    return s;
}

// Returns the phrase table or, for the Hall kind, the index. Only the Hall kind sets image; for
// the old kind the text is part of the result and image is left as it was.
std::string PhraseFiles(const HelpFile &file, std::string &image) {
    if (file.phraseKind == HelpFile::Phrases::Old) {
        std::string text;
        std::vector<uint32_t> offsets;
        // Offsets count from the start of the offset table, which has one word more than there are
        // phrases. Three phrases put the text at 2 * 4 = 8, and the extra last offset gives the
        // end of the third. All offsets must fit 16 bits.
        const uint32_t first = 2 * static_cast<uint32_t>(file.phrases.size() + 1);
        for (const std::string &p : file.phrases) {
            offsets.push_back(first + static_cast<uint32_t>(text.size()));
            text += p;
        }
        offsets.push_back(first + static_cast<uint32_t>(text.size()));
        std::string s;
        Put16(s, static_cast<uint32_t>(file.phrases.size()));
        Put16(s, 0x0100);
        if (file.minor > 16)
            Put32(s, static_cast<uint32_t>(text.size()));
        for (uint32_t o : offsets)
            Put16(s, o);
        s += file.minor > 16 ? CompressLz77(text) : text;
        return s;
    }
    // Hall: lengths in a bit stream (bit count 4), the text in |PhrImage.
    constexpr unsigned kBits = 4;
    std::string bits;
    size_t bit = 0;
    // Appends one bit, lowest bit of each byte first, and adds a zero byte whenever the last one
    // is full.
    auto put = [&](bool set) {
        if (bit / 8 >= bits.size())
            bits.push_back('\0');
        if (set)
            bits[bit / 8] = static_cast<char>(bits[bit / 8] | (1 << (bit % 8)));
        ++bit;
    };
    std::string text;
    for (const std::string &p : file.phrases) {
        // The length less one is stored, so a phrase needs at least one byte. A length of 20 gives
        // 19: a single one bit for 19 >> 4, a zero bit to end that count, and then the low four
        // bits of 3, lowest first, as 1, 1, 0, 0.
        const size_t extra = p.size() - 1;
        for (size_t q = 0; q < (extra >> kBits); ++q)
            put(true);
        put(false);
        for (unsigned k = 0; k < kBits; ++k)
            put((extra >> k) & 1);
        text += p;
    }
    while (bits.size() % 4)
        bits.push_back('\0');
    const std::string packed = file.lz77 ? CompressLz77(text) : text;
    std::string s;
    Put32(s, 1);
    Put32(s, static_cast<uint32_t>(file.phrases.size()));
    Put32(s, static_cast<uint32_t>(bits.size()));
    // Both the expanded and the stored size are written. They are equal when the text is not
    // compressed.
    Put32(s, static_cast<uint32_t>(text.size()));
    Put32(s, static_cast<uint32_t>(packed.size()));
    Put32(s, 0);
    Put16(s, kBits);
    Put16(s, 0x4A00);
    s += bits;
    image = packed;
    return s;
}

} // namespace

uint32_t Hash(const std::string &context) { return compiledhelp::ContextHash(context); }

std::string CompressLz77(const std::string &bytes) {
    std::string out;
    size_t i = 0;
    while (i < bytes.size()) {
        // A flag byte leads each group of up to eight items, and a set bit marks a back reference.
        // It is reserved here and filled in when the group is done. A position is kept rather than
        // a pointer because the string grows.
        const size_t flagAt = out.size();
        out.push_back('\0');
        uint8_t flags = 0;
        for (int bit = 0; bit < 8 && i < bytes.size(); ++bit) {
            // The longest earlier match within 4096 bytes, of 3 to 18 bytes.
            size_t bestLength = 0, bestBack = 0;
            const size_t start = i > 4096 ? i - 4096 : 0;
            for (size_t j = start; j < i; ++j) {
                size_t length = 0;
                // A match may run beyond i into the bytes it is itself producing. In seven equal
                // letters the first is literal and the other six are a match one byte back, stored
                // as ((6 - 3) << 12) | 0 = 0x3000.
                while (length < 18 && i + length < bytes.size() && bytes[j + length] == bytes[i + length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestBack = i - j;
                }
            }
            // A reference takes two bytes, so shorter matches would gain nothing. Storing the
            // length less 3 in four bits and the distance less 1 in twelve gives the limits of 18
            // and 4096.
            if (bestLength >= 3) {
                flags = static_cast<uint8_t>(flags | (1u << bit));
                const uint32_t word = static_cast<uint32_t>(((bestLength - 3) << 12) | (bestBack - 1));
                Put16(out, word);
                i += bestLength;
            } else {
                out.push_back(bytes[i++]);
            }
        }
        out[flagAt] = static_cast<char>(flags);
    }
    return out;
}

// The rows must already be in the order and padding the picture stores, as they are only packed
// here. Any packing other than 1, 2 or 3 leaves them as they are, while the number given still
// goes into the header.
std::string PictureBytes(bool deviceIndependent, int width, int height, int bitCount, const std::string &rows,
                         int packing, const std::vector<uint32_t> &palette) {
    std::string data;
    auto runLengths = [](const std::string &in) {
        std::string out;
        size_t i = 0;
        while (i < in.size()) {
            size_t run = 1;
            // The top bit of a count byte marks literal bytes, so a run can be 127 at most.
            while (i + run < in.size() && in[i + run] == in[i] && run < 127)
                ++run;
            if (run >= 3) {
                Put8(out, static_cast<uint32_t>(run));
                out.push_back(in[i]);
                i += run;
                continue;
            }
            size_t literal = 0;
            // Literal bytes stop where three equal bytes begin, since a run is then shorter.
            // "ABCCCC" gives 82 A B and then 04 C. At least one byte is taken each time, because
            // three equal bytes at i would have gone through the branch above.
            while (i + literal < in.size() && literal < 127 &&
                   !(i + literal + 2 < in.size() && in[i + literal] == in[i + literal + 1] &&
                     in[i + literal] == in[i + literal + 2]))
                ++literal;
            Put8(out, static_cast<uint32_t>(0x80 | literal));
            out.append(in, i, literal);
            i += literal;
        }
        return out;
    };
    switch (packing) {
    case 1:
        data = runLengths(rows);
        break;
    case 2:
        data = CompressLz77(rows);
        break;
    case 3:
        // Run lengths are applied first and LZ77 over them, so a reader has to undo the two in the
        // opposite order.
        data = CompressLz77(runLengths(rows));
        break;
    default:
        data = rows;
    }
    std::string header;
    Put8(header, deviceIndependent ? 6 : 5);
    Put8(header, static_cast<uint32_t>(packing));
    PutCULong(header, 96);
    PutCULong(header, 96);
    PutCUShort(header, 1);
    PutCUShort(header, static_cast<uint32_t>(bitCount));
    PutCULong(header, static_cast<uint32_t>(width));
    PutCULong(header, static_cast<uint32_t>(height));
    PutCULong(header, static_cast<uint32_t>(palette.size()));
    PutCULong(header, 0);
    PutCULong(header, static_cast<uint32_t>(data.size()));
    PutCULong(header, 0); // no hotspots
    // Two offsets are held open as zeros. The first is set once the palette is in, because it
    // points just past it to the data, counted from the start of this header and not of the whole
    // picture. The second stays zero.
    const size_t offsetsAt = header.size();
    Put32(header, 0);
    Put32(header, 0);
    if (deviceIndependent)
        for (uint32_t c : palette) {
            Put8(header, c & 0xFF);
            Put8(header, (c >> 8) & 0xFF);
            Put8(header, (c >> 16) & 0xFF);
            Put8(header, 0);
        }
    Set32(header, offsetsAt, static_cast<uint32_t>(header.size()));
    std::string picture;
    Put16(picture, 0x506C);
    Put16(picture, 1);
    // The header starts 8 bytes in, straight after these two words and this offset.
    Put32(picture, 8);
    return picture + header + data;
}

std::string Write(const HelpFile &file) {
    const bool hc30 = file.minor <= 16;
    const size_t blockSize = hc30 ? 2048 : static_cast<size_t>(file.topicBlockSize);
    // Counts the bytes of the uncompressed stream that one block carries. Without compression that
    // is the block less its 12-byte header, so 2036 of 2048.
    const size_t stride = file.lz77 && !hc30 ? 16384 : blockSize - 12;
    std::unordered_map<std::string, int> windowNumbers;
    // When two windows share a name, emplace keeps the lower number, and jumps by name then go to
    // the first.
    for (size_t i = 0; i < file.windows.size(); ++i)
        windowNumbers.emplace(file.windows[i].name, static_cast<int>(i));

    // The links in order; a topic header, its records, and the closing link.
    std::vector<Link> links;
    // Headers refer to links that come later, so link numbers are noted here and turned into
    // places after all sizes are known.
    std::vector<size_t> headerLink(file.topics.size());
    std::vector<std::pair<size_t, size_t>> nonScrolling(file.topics.size()); // link range
    for (size_t t = 0; t < file.topics.size(); ++t) {
        const Topic &topic = file.topics[t];
        Link header;
        header.type = 2;
        header.topic = static_cast<int>(t);
        header.text = topic.title;
        // Entry macros follow the title in the same text, each after a zero byte, with no zero at
        // the end.
        for (const std::string &macro : topic.entryMacros)
            header.text += std::string(1, '\0') + macro;
        // The header has its full size from the start, filled with zeros. Places depend on it, and
        // the real values are patched in later without moving anything.
        header.data1 = std::string(hc30 ? 12 : 28, '\0');
        headerLink[t] = links.size();
        links.push_back(header);
        for (size_t r = 0; r < topic.records.size(); ++r)
            links.push_back(TextLink(topic.records[r], file, windowNumbers));
        nonScrolling[t] = {headerLink[t] + 1, headerLink[t] + 1 + static_cast<size_t>(topic.nonScrollingRecords)};
    }
    // The closing link keeps topic at -1, so its fields stay zero. It gives the last topic a next
    // header to point to.
    Link last;
    last.type = 2;
    last.data1 = std::string(hc30 ? 12 : 28, '\0');
    links.push_back(last);

    // Each link's stored text (phrase-compressed where that is shorter) and place.
    std::vector<std::string> stored(links.size());
    std::vector<size_t> at(links.size());
    size_t streamSize = 0;
    for (size_t i = 0; i < links.size(); ++i) {
        // Compressed text is used only when strictly shorter. The link's header gives the expanded
        // length along with the sizes, so a reader can tell the two forms apart.
        stored[i] = links[i].text;
        if (file.phraseKind != HelpFile::Phrases::None && !links[i].text.empty()) {
            std::string compressed = CompressPhrases(links[i].text, file);
            if (compressed.size() < links[i].text.size())
                stored[i] = compressed;
        }
        at[i] = streamSize;
        // This sum must match what is appended for the link below: a 21-byte header, data1 and the
        // stored text. Otherwise every later place would be off.
        streamSize += 21 + links[i].data1.size() + stored[i].size();
    }
    // Turns a place in the bare stream into the form that links store. The older format counts the
    // block headers passed on the way: offset 3000 with 2036 bytes to a block gives 2048 + 12 +
    // 964 = 3024. The newer one only adds 12, giving 3012.
    auto position = [&](size_t streamOffset) -> uint32_t {
        if (hc30)
            return static_cast<uint32_t>(streamOffset / stride * blockSize + 12 + streamOffset % stride);
        return static_cast<uint32_t>(12 + streamOffset);
    };
    // TOPICOFFSETs: the characters of the text records before, in the block a link starts in.
    std::vector<uint32_t> topicOffsets(file.topics.size());
    {
        size_t block = static_cast<size_t>(-1);
        uint32_t characters = 0;
        for (size_t i = 0; i < links.size(); ++i) {
            const size_t b = at[i] / stride;
            // The count restarts with the first link that begins in a new block; a record that
            // runs over the edge counts for the block it began in. A topic in block 1 after
            // records of 120 characters there gets 32768 + 120 = 32888.
            if (b != block) {
                block = b;
                characters = 0;
            }
            if (links[i].topic >= 0)
                topicOffsets[static_cast<size_t>(links[i].topic)] = static_cast<uint32_t>(b * 32768 + characters);
            characters += links[i].characters;
        }
    }
    std::string stream;
    for (size_t i = 0; i < links.size(); ++i) {
        const Link &l = links[i];
        std::string data1 = l.data1;
        if (l.type == 2 && l.topic >= 0) {
            const Topic &topic = file.topics[static_cast<size_t>(l.topic)];
            // The older format names topics by number, starting at 16 to match the |TOMAP entries
            // below, and the newer one by topic offset. A negative topic means there is none in
            // that direction.
            auto browse = [&](int to) -> uint32_t {
                if (to < 0)
                    return 0xFFFFFFFF;
                return hc30 ? static_cast<uint32_t>(16 + to) : topicOffsets[static_cast<size_t>(to)];
            };
            Set32(data1, 4, browse(topic.browsePrevious));
            Set32(data1, 8, browse(topic.browseNext));
            if (!hc30) {
                Set32(data1, 12, static_cast<uint32_t>(l.topic));
                const auto [from, to] = nonScrolling[static_cast<size_t>(l.topic)];
                // An empty range means that the topic has no non-scrolling part, which is marked
                // by 0xFFFFFFFF. The scrolling part starts at the link after the range, and that
                // index is held within the chain.
                Set32(data1, 16, from < to ? position(at[from]) : 0xFFFFFFFF);
                Set32(data1, 20, position(at[to < links.size() ? to : links.size() - 1]));
                const size_t nextTopic = static_cast<size_t>(l.topic) + 1 < file.topics.size()
                                             ? headerLink[static_cast<size_t>(l.topic) + 1]
                                             : links.size() - 1;
                Set32(data1, 24, position(at[nextTopic]));
            }
        }
        std::string link;
        const uint32_t size = static_cast<uint32_t>(21 + data1.size() + stored[i].size());
        Put32(link, size);
        Put32(link, static_cast<uint32_t>(l.text.size()));
        // The older format stores distances to the neighbouring links and the newer one their
        // positions. The ends of the chain hold 0xFFFFFFFF in both.
        Put32(link, i == 0 ? 0xFFFFFFFF : hc30 ? position(at[i]) - position(at[i - 1]) : position(at[i - 1]));
        if (i + 1 == links.size())
            Put32(link, 0xFFFFFFFF);
        else
            Put32(link, hc30 ? position(at[i + 1]) - position(at[i]) : position(at[i + 1]));
        // Tells where the link's text starts, counted from the link's own start. The 21 is made up
        // of five 32-bit fields and the type byte.
        Put32(link, static_cast<uint32_t>(21 + data1.size()));
        Put8(link, l.type);
        stream += link + data1 + stored[i];
    }
    // The blocks: a header and the stream's next stride bytes (compressed with LZ77).
    std::string topicFile;
    // Blocks are cut at fixed distances whatever lies there, so a link may start in one block and
    // end in another.
    for (size_t b = 0; b * stride < stream.size(); ++b) {
        const std::string part = stream.substr(b * stride, stride);
        std::string block;
        Put32(block, 0xFFFFFFFF);
        Put32(block, position(b * stride));
        Put32(block, 0);
        if (file.lz77 && !hc30) {
            const std::string packed = CompressLz77(part);
            // Up to 16384 bytes must shrink into a single block. Text that compresses too poorly
            // raises an exception, since cutting it short would lose part of the stream.
            if (packed.size() > blockSize - 12)
                throw std::runtime_error("a topic block does not compress into its block");
            block += packed;
        } else {
            block += part;
        }
        // Blocks are found by their number times the block size, so all but the last are padded to
        // full size.
        if (b * stride + stride < stream.size())
            block.resize(blockSize, '\0');
        topicFile += block;
    }

    // The internal files.
    std::vector<std::pair<std::string, std::string>> files;
    files.push_back({"|SYSTEM", SystemFile(file, topicOffsets)});
    files.push_back({"|TOPIC", topicFile});
    files.push_back({"|FONT", FontFile(file)});
    if (file.phraseKind == HelpFile::Phrases::Old) {
        std::string unused;
        files.push_back({"|Phrases", PhraseFiles(file, unused)});
    } else if (file.phraseKind == HelpFile::Phrases::Hall) {
        std::string image;
        std::string index = PhraseFiles(file, image);
        files.push_back({"|PhrIndex", index});
        files.push_back({"|PhrImage", image});
    }
    const std::string picturePrefix = hc30 ? "bm" : "|bm";
    for (const auto &[n, bytes] : file.pictures)
        files.push_back({picturePrefix + std::to_string(n), bytes});
    if (hc30) {
        std::string tomap;
        // Entries are found by topic number: topic 0 is entry 16, entry 0 leads to the contents
        // topic or else the first one, and entries 1 to 15 stay zero. The file needs at least one
        // topic for entry 0.
        const size_t count = 16 + file.topics.size();
        for (size_t n = 0; n < count; ++n) {
            uint32_t value = 0;
            if (n == 0)
                value = position(at[headerLink[file.contentsTopic >= 0 ? static_cast<size_t>(file.contentsTopic) : 0]]);
            else if (n >= 16)
                value = position(at[headerLink[n - 16]]);
            Put32(tomap, value);
        }
        files.push_back({"|TOMAP", tomap});
    } else {
        std::vector<std::pair<std::string, std::string>> contexts, titles, ids;
        // The map supplies the order BTree relies on. If two contexts have the same hash, the
        // topic that comes first keeps it.
        std::map<uint32_t, uint32_t> byHash;
        for (size_t t = 0; t < file.topics.size(); ++t) {
            for (const std::string &c : file.topics[t].contexts)
                byHash.emplace(Hash(c), topicOffsets[t]);
            titles.push_back({U32(topicOffsets[t]), Z(file.topics[t].title)});
            if (file.topicIds && !file.topics[t].contexts.empty())
                ids.push_back({U32(topicOffsets[t]), Z(file.topics[t].contexts.front())});
        }
        for (const auto &[hash, offset] : byHash)
            contexts.push_back({U32(hash), U32(offset)});
        files.push_back({"|CONTEXT", BTree(contexts, 2048, "L4", false)});
        files.push_back({"|TTLBTREE", BTree(titles, 2048, "Lz", false)});
        if (file.topicIds)
            files.push_back({"|TopicId", BTree(ids, 2048, "Lz", false)});
        for (bool associative : {false, true}) {
            std::map<std::string, std::vector<uint32_t>> keywords;
            for (size_t t = 0; t < file.topics.size(); ++t)
                for (const std::string &k :
                     associative ? file.topics[t].associativeKeywords : file.topics[t].keywords)
                    keywords[k].push_back(topicOffsets[t]);
            // A kind of keyword that no topic uses gets neither a tree nor a data file.
            if (keywords.empty())
                continue;
            std::vector<std::pair<std::string, std::string>> entries;
            std::string data;
            for (const auto &[k, offsets] : keywords) {
                std::string value;
                // Each keyword stores its number of topics and the byte offset of their list in
                // the shared data. If the first keyword has two topics, its entry is 2 and 0, and
                // the next list starts at 8.
                Put16(value, static_cast<uint32_t>(offsets.size()));
                Put32(value, static_cast<uint32_t>(data.size()));
                for (uint32_t o : offsets)
                    Put32(data, o);
                entries.push_back({Z(k), value});
            }
            files.push_back({associative ? "|AWBTREE" : "|KWBTREE", BTree(entries, 2048, "F24", false)});
            files.push_back({associative ? "|AWDATA" : "|KWDATA", data});
        }
        if (!file.mapIds.empty()) {
            std::string map;
            Put16(map, static_cast<uint32_t>(file.mapIds.size()));
            for (const auto &[id, topic] : file.mapIds) {
                Put32(map, static_cast<uint32_t>(id));
                Put32(map, topicOffsets[static_cast<size_t>(topic)]);
            }
            files.push_back({"|CTXOMAP", map});
        }
    }
    // BTree takes entries in the order given, so the names must be sorted before the directory is
    // made from them.
    std::sort(files.begin(), files.end());

    // Keeps room for the file header, whose directory place and total size are known only at the
    // end.
    std::string out(16, '\0');
    std::vector<std::pair<std::string, std::string>> directory;
    for (const auto &[name, bytes] : files) {
        // The offset must be read before the file is appended, so that it points to the 9-byte
        // header: two sizes and one byte.
        directory.push_back({Z(name), U32(static_cast<uint32_t>(out.size()))});
        Put32(out, static_cast<uint32_t>(9 + bytes.size()));
        Put32(out, static_cast<uint32_t>(bytes.size()));
        Put8(out, 4);
        out += bytes;
    }
    // The directory can be built only when every file has its place. It goes last and does not
    // list itself.
    const std::string tree = BTree(directory, 1024, "z4", true);
    const uint32_t directoryAt = static_cast<uint32_t>(out.size());
    Put32(out, static_cast<uint32_t>(9 + tree.size()));
    Put32(out, static_cast<uint32_t>(tree.size()));
    Put8(out, 4);
    out += tree;
    Set32(out, 0, 0x00035F3F);
    Set32(out, 4, directoryAt);
    Set32(out, 8, 0xFFFFFFFF);
    Set32(out, 12, static_cast<uint32_t>(out.size()));
    return out;
}

// Only what the project states is carried over, and other fields of the HelpFile keep their
// defaults. Windows bring just their name and caption. A caller can change the result before
// handing it to Write.
HelpFile FromProject(const helpproject::HelpProject &project) {
    HelpFile file;
    file.title = project.title;
    file.copyright = project.copyright;
    file.config = project.config;
    file.contentsTopic = project.ContentsTopic();
    for (const helpproject::WindowDefinition &w : project.windows) {
        Window win;
        win.name = w.name;
        win.caption = w.caption;
        file.windows.push_back(win);
    }
    for (const helpproject::Topic &t : project.topics) {
        Topic topic;
        topic.title = t.title;
        topic.contexts = t.contexts;
        topic.keywords = t.keywords;
        topic.associativeKeywords = t.associativeKeywords;
        topic.entryMacros = t.entryMacros;
        // Where each hotspot's text stands (in order, as the viewer finds them) and where each
        // embedded window does.
        struct Mark {
            size_t at;
            int order; // at the same place: a hotspot's end before a window before a start
            Piece piece;
        };
        std::vector<Mark> marks;
        size_t cursor = 0;
        for (const helpproject::Hotspot &h : t.hotspots) {
            // The search goes on from the end of the hotspot found before, so equal texts match in
            // turn: two hotspots "here" in "here and here" are found at 0 and 9. One that is empty
            // or not found is left out and does not move the cursor.
            const size_t found = h.text.empty() ? std::string::npos : t.text.find(h.text, cursor);
            if (found == std::string::npos)
                continue;
            cursor = found + h.text.size();
            helpproject::JumpTarget target = helpproject::ParseJumpTarget(h.target);
            Piece start;
            if (target.isMacro) {
                start.kind = Piece::Kind::Macro;
                start.text = target.macro;
            } else {
                start.kind = h.popup ? Piece::Kind::Popup : Piece::Kind::Jump;
                start.text = target.context;
                start.file = target.file;
                start.window = target.window;
            }
            // The orders 2 and 0 matter where two hotspots touch: the end of the first is written
            // before the start of the second, so they do not nest.
            marks.push_back({found, 2, start});
            Piece end;
            end.kind = Piece::Kind::HotspotEnd;
            marks.push_back({cursor, 0, end});
        }
        for (const helpproject::EmbeddedWindowRef &w : t.windows) {
            Piece window;
            window.kind = Piece::Kind::Window;
            window.align = w.align;
            window.text = w.library + "," + w.className + "," + w.authorData;
            // A window placed beyond the end of the text is moved to the end, where the loop below
            // still reaches it.
            marks.push_back({std::min(w.textOffset, t.text.size()), 1, window});
        }
        // The sort is stable, so several windows at the same place keep the order the project
        // gives them.
        std::stable_sort(marks.begin(), marks.end(), [](const Mark &a, const Mark &b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        // One text record a paragraph ('\n').
        Record record;
        size_t next = 0;
        size_t from = 0;
        // The loop goes one step past the last character, to write out the remaining text and the
        // marks that stand at the very end.
        for (size_t i = 0; i <= t.text.size(); ++i) {
            while (next < marks.size() && marks[next].at == i) {
                // Text before the mark goes out first, so the hotspot or window lands exactly at
                // its place.
                if (i > from) {
                    record.pieces.push_back(Text(t.text.substr(from, i - from)));
                    from = i;
                }
                record.pieces.push_back(marks[next++].piece);
            }
            if (i == t.text.size() || t.text[i] == '\n' || t.text[i] == '\t') {
                if (i > from)
                    record.pieces.push_back(Text(t.text.substr(from, i - from)));
                // Skips the tab or newline itself, which becomes a command of its own and must not
                // appear in the text as well.
                from = i + 1;
                if (i < t.text.size() && t.text[i] == '\t') {
                    record.pieces.push_back(Command(Piece::Kind::Tab));
                    continue;
                }
                if (i < t.text.size()) {
                    record.pieces.push_back(Command(Piece::Kind::ParagraphEnd));
                    topic.records.push_back(record);
                    record = Record{};
                }
            }
        }
        // Keeps a last paragraph that has no newline. A text that ends in a newline with no mark
        // after it adds no empty record.
        if (!record.pieces.empty())
            topic.records.push_back(record);
        file.topics.push_back(topic);
    }
    return file;
}

} // namespace hlpwriter
