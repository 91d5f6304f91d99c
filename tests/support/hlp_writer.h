// A small compiler of help files for the tests and benchmarks: it writes the compiled format
// (the internal file system, |SYSTEM, |TOPIC with its links and records, |FONT, |CONTEXT,
// |TTLBTREE, the keyword trees, |TOMAP, |CTXOMAP, |TopicId, phrase tables and pictures) from a
// description of the topics, in the Windows 3.0, 3.1 or 4.0 layout, with LZ77 and either
// phrase compression where asked. It is test code: nothing of the project runs it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace helpproject {
struct HelpProject;
}

namespace hlpwriter {

// One piece of a text record, in order: text, or a formatting command.
struct Piece {
    enum class Kind {
        Text,            // text: shown as it is
        Font,            // value: the |FONT descriptor from here on
        Tab,
        LineBreak,
        ParagraphEnd,    // ends a paragraph; the record's next one has the same format
        Jump,            // text: the target's context string (hashed); file/window for 0xEE
        Popup,
        JumpByNumber,    // value: a topic number as |TOMAP counts them (3.0 files)
        Macro,           // text: the macro
        HotspotEnd,
        Window,          // text: "DLL,CLASS,data"; align
        Picture,         // value: |bmN, or embedded (bytes) when embedded is not empty; align
        NonBreakingSpace,
        Raw,             // text: bytes written into the formatting commands as they are
    };
    Kind kind = Kind::Text;
    std::string text;
    int value = 0;
    char align = 'c';
    std::string file, window; // jumps into another file or window (0xEE, 0xEA)
    std::string embedded;     // a picture's bytes, embedded in the topic
    bool visible = true;      // false: the commands without font change (0xE6, 0xE7, 0xCC)
};

// Pieces as the tests write them.
inline Piece Text(std::string text) {
    Piece p;
    p.text = std::move(text);
    return p;
}
inline Piece Command(Piece::Kind kind, int value = 0) {
    Piece p;
    p.kind = kind;
    p.value = value;
    return p;
}
// A jump, popup or macro hotspot with its text: start, text, end.
inline std::vector<Piece> Hotspot(Piece::Kind kind, std::string target, std::string text) {
    Piece start;
    start.kind = kind;
    start.text = std::move(target);
    return {start, Text(std::move(text)), Command(Piece::Kind::HotspotEnd)};
}

struct TabStop {
    int position = 0; // half points
    int kind = 0;     // 0 left, 1 right, 2 centre
};

// One text record: paragraphs sharing a format (distances in half points).
struct Record {
    int spaceAbove = 0, spaceBelow = 0, leftIndent = 0, firstLineIndent = 0;
    char align = 'l';
    std::vector<TabStop> tabs;
    std::vector<Piece> pieces;
    // Written as a table record of this many columns when not 0 (one cell a paragraph).
    int tableColumns = 0;
};

struct Topic {
    std::string title;
    std::vector<std::string> contexts; // their hashes go to |CONTEXT
    std::vector<std::string> keywords, associativeKeywords;
    std::vector<std::string> entryMacros;
    std::vector<Record> records;
    int nonScrollingRecords = 0; // the first records in the non-scrolling region
    int browsePrevious = -1, browseNext = -1; // topic indexes; -1 none
};

struct Font {
    std::string face = "Arial";
    int halfPoints = 20;
    uint8_t attributes = 0; // 1 bold, 2 italic, 4 underline
    uint32_t colour = 0;    // 0x00RRGGBB
};

struct Window {
    std::string type = "wnd", name, caption;
    int x = 100, y = 100, width = 600, height = 600;
};

struct HelpFile {
    int minor = 21;             // 15 (Windows 3.0), 21 (3.1), 33 (4.0)
    bool lz77 = false;          // LZ77 topic blocks (and phrase text)
    int topicBlockSize = 4096;  // 2048 or 4096 (3.0: always 2048)
    enum class Phrases { None, Old, Hall } phraseKind = Phrases::None;
    std::vector<std::string> phrases; // the phrase table; the text is compressed with it
    std::string title, copyright;
    std::vector<std::string> config;
    std::vector<Window> windows;
    int contentsTopic = -1;     // a topic index; -1: no CONTENTS record (3.0: topic 0)
    std::vector<Font> fonts{Font{}};
    std::vector<Topic> topics;
    std::map<int, std::string> pictures; // |bmN: picture bytes (see PictureBytes)
    std::map<int32_t, int> mapIds;       // [MAP] number -> topic index
    bool topicIds = false;               // write |TopicId with the first context strings
};

// The compiled file's bytes.
std::string Write(const HelpFile &file);

// A picture as help files hold it (one image, SHG form): a bitmap of width x height with
// bitCount bits a pixel, rows bottom-up as stored (rows padded to 4 bytes for a DIB, 2 for a
// DDB), packed 0 none, 1 run lengths, 2 LZ77, 3 LZ77 over run lengths. palette: for a DIB.
std::string PictureBytes(bool deviceIndependent, int width, int height, int bitCount, const std::string &rows,
                         int packing, const std::vector<uint32_t> &palette = {});

// LZ77 as help files use it.
std::string CompressLz77(const std::string &bytes);
// The context hash of help compilers.
uint32_t Hash(const std::string &context);

// A help file of the project's topics: each paragraph a text record; its hotspots jumps,
// popups or macros; its embedded windows where they stand.
HelpFile FromProject(const helpproject::HelpProject &project);

} // namespace hlpwriter
