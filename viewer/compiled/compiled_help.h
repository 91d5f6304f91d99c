// The compiled help file reader: a help file as help compilers write it (.HLP), for Windows 3.0,
// 3.1 and the 4.0 layout, decoded into structures that keep everything a topic shows (paragraph
// and character formats, hotspots, pictures, embedded windows). It uses nothing of the Windows
// stand-in; the help project reader (viewer/project) maps what it reads into the help project
// model, so the viewer and the tools see a compiled file as they see a project.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace compiledhelp {

// The format the file was compiled to: |SYSTEM's minor version.
enum class Layout {
    Windows30, // minor 16 or less: no compression, topics by number (|TOMAP)
    Windows31, // minor 17 to 32
    Windows40, // minor 33 and later (Hall phrases, 4.0 records)
};

// A font of |FONT, what the character formatting command 0x80 selects.
struct Font {
    std::string face;
    int halfPoints = 20;  // size in half points
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool doubleUnderline = false, smallCaps = false;
    int family = 0;          // 1 modern, 2 roman, 3 swiss, 4 script, 5 decorative; 0 unknown
    uint32_t colour = 0;     // foreground, 0x00RRGGBB
    uint32_t background = 0xFFFFFF;
};

struct TabStop {
    int position = 0; // twips from the left margin
    char kind = 'l';  // 'l' left, 'r' right, 'c' centre
};

// A paragraph's format; distances in twips (half points are turned into twips).
struct ParagraphFormat {
    int spaceAbove = 0, spaceBelow = 0, lineSpacing = 0;
    int leftIndent = 0, rightIndent = 0, firstLineIndent = 0;
    char align = 'l'; // 'l', 'r' or 'c'
    std::vector<TabStop> tabs;
    uint8_t border = 0; // bits: 1 box, 2 top, 4 left, 8 bottom, 0x10 right, 0x20 thick, 0x40 double
    int borderWidth = 0;
};

// Where a hotspot leads.
struct Hotspot {
    enum class Kind { Jump, Popup, Macro };
    Kind kind = Kind::Jump;
    bool visible = true;      // green and underlined (the commands without font change: false)
    uint32_t contextHash = 0; // jumps and popups: the target's context hash
    int topicNumber = -1;     // Windows 3.0 jumps: the target's topic number (|TOMAP index)
    std::string file;         // another help file, when named
    std::string window;       // a secondary window, when named
    std::string macro;        // for Kind::Macro
};

// A picture: a bitmap (device-dependent or independent) or a metafile, possibly in several
// resolutions (a multi-resolution bitmap holds one image a resolution).
struct PictureHotspot {
    uint8_t kind = 0; // the command byte: 0xC8/0xCC macro, 0xE2/0xE6 popup, 0xE3/0xE7 jump, ...
    int x = 0, y = 0, width = 0, height = 0;
    uint32_t hash = 0;
    std::string name;
    std::string target; // a context string or a macro
};

struct Image {
    enum class Kind { DeviceDependent, DeviceIndependent, Metafile };
    Kind kind = Kind::DeviceIndependent;
    int width = 0, height = 0; // pixels (for a metafile: as its header says)
    int bitCount = 1, planes = 1;
    uint32_t xdpi = 96, ydpi = 96;
    bool transparent = false;         // ColorsImportant 1: white shows what lies beneath
    std::vector<uint32_t> palette;    // 0x00RRGGBB
    std::string bits;                 // bitmaps: rows bottom-up as stored (DDB rows padded to 2
                                      // bytes, DIB rows to 4); metafiles: the metafile's records
    std::vector<PictureHotspot> hotspots;

    size_t RowBytes() const;          // a bitmap row as stored
    // The colour of a pixel of a bitmap, (0, 0) the top left: 0x00RRGGBB.
    uint32_t Pixel(int x, int y) const;
};

struct Picture {
    std::vector<Image> images;
};

// Something a paragraph holds, in order.
struct Run {
    enum class Kind { Text, Tab, LineBreak, Picture, Window };
    Kind kind = Kind::Text;
    std::string text;  // Text
    int font = -1;     // the |FONT descriptor in force; -1 before any (or one |FONT lacks)
    int hotspot = -1;  // index into Topic::hotspots while a hotspot is open
    int object = -1;   // Picture: index into Topic::pictures; Window: into Topic::windows
    bool nonBreaking = false; // Text: a non-breaking space (command 0x8B)
};

struct Paragraph {
    ParagraphFormat format;
    std::vector<Run> runs;
    bool nonScrolling = false; // in the topic's non-scrolling region
    bool closed = false;       // ended by an end-of-paragraph command (not by its record's end)
    int tableColumn = -1;      // a table cell's column; -1 outside tables
};

// A picture a topic places: {bmc}, {bml}, {bmr}, by number or embedded in the topic.
struct PictureRef {
    char align = 'c';   // 'c' in the line, 'l' left margin, 'r' right margin
    int number = -1;    // |bmN; -1 when embedded
    std::shared_ptr<const Picture> picture; // null when |bmN is not in the file
};

// An embedded window {ewl DLL, CLASS, data}, a {button} or an {mci} reference.
struct WindowRef {
    char align = 'c';
    std::string text; // "DLL,CLASS,data", "!Label,Macro" or "*n,m,file"
};

struct Topic {
    int number = 0;           // from 0, in the order of |TOPIC
    uint32_t offset = 0;      // the topic's TOPICOFFSET (3.1 and later); the topic number
                              // as the file counts them (from 16) for 3.0
    std::string title;
    std::vector<std::string> entryMacros;
    int browsePrevious = -1, browseNext = -1; // topic numbers of the browse sequence
    std::vector<uint32_t> contextHashes;      // from |CONTEXT
    std::vector<std::string> keywords, associativeKeywords;
    std::vector<Paragraph> paragraphs;
    std::vector<Hotspot> hotspots;
    std::vector<PictureRef> pictures;
    std::vector<WindowRef> windows;
};

// A secondary window of [WINDOWS].
struct WindowDefinition {
    std::string type, name, caption;
    int x = 0, y = 0, width = 0, height = 0; // 0..1000 of the screen
    bool maximize = false, onTop = false, autoSizeHeight = false;
    uint16_t valid = 0;                      // which fields the compiler wrote (its flags)
    uint32_t colour = 0xFFFFFF, nonScrollingColour = 0xFFFFFF;
};

struct CompiledHelp {
    Layout layout = Layout::Windows31;
    int minor = 21;
    uint32_t generated = 0; // seconds since 1980-01-01, or 0
    bool lz77 = false;
    int topicBlockSize = 4096;
    bool fontsInTwips = false; // the later font descriptors: the file's distances are twips
    std::string title, copyright, citation, contentsFileName;
    int contentsTopic = -1; // the CONTENTS topic's number; -1 when the file names none
    std::vector<std::string> config; // startup macros, in order
    std::vector<WindowDefinition> windows;
    std::string icon; // the .ICO file's bytes, empty when none
    std::vector<Font> fonts;
    std::vector<Topic> topics;
    std::map<uint32_t, int> contexts;         // context hash -> topic number
    std::map<int32_t, int> mapIds;            // [MAP] number -> topic number
    std::map<uint32_t, std::string> contextNames; // names the file keeps (|TopicId)
    std::map<int, std::shared_ptr<const Picture>> pictures; // |bmN by N
    std::vector<std::string> phrases;         // the phrase table, when the text uses one
    std::vector<std::string> internalFiles;   // every name of the directory, in its order

    // The topic whose context hash is hash, or -1.
    int TopicOfHash(uint32_t hash) const;
};

// What the reader refuses: the file's problem and where in the file it was found.
struct ReadError {
    std::string file;      // as the author knows it (no folder)
    uint64_t offset = 0;
    std::string problem;
    std::string Text() const; // "doc.hlp: the directory points outside the file at offset 16"
};

struct ReadResult {
    std::shared_ptr<const CompiledHelp> help;
    ReadError error;
    bool ok() const { return help != nullptr; }
};

// True when bytes (the start of a file, 4 bytes are enough) are those of a compiled help file.
bool LooksCompiled(std::string_view bytes);

// Reads a compiled help file from its bytes; displayName names it in errors. Never reads past
// the bytes given, whatever they hold.
ReadResult ReadCompiledHelp(std::string_view bytes, const std::string &displayName);

// Decodes a picture in the form pictures take in a help file (SHG "lP" or MRB "lp").
// Answers false with problem set when it is not one.
bool DecodePicture(std::string_view bytes, Picture &picture, std::string &problem, uint64_t &at);
// Decodes a picture file as a {bmc file} reference names it: a Windows bitmap file (.BMP,
// not compressed) or a picture in the help file's forms (.SHG, .MRB). Answers false with
// problem set ("the picture is a compressed bitmap ...", "... is a metafile, which the viewer
// does not draw") when it cannot.
bool DecodePictureFile(std::string_view bytes, Picture &picture, std::string &problem);

// The context hash that help compilers store for a context string: case does not count.
uint32_t ContextHash(std::string_view context);
// A context string of letters, digits, '_' and '.', of at most 39 characters, whose hash is
// hash: the name a topic is given when the file keeps only the hash.
std::string NameForHash(uint32_t hash);

} // namespace compiledhelp
