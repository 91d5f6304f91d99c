// A topic's content as the viewer shows it: paragraphs of formatted runs. The model is the
// same whichever reader filled it (the topic files of a help project today), holds numbers
// only (twips, half points, RGB values) and nothing of Windows; the layout turns it into
// pixels for a window or a page.
//
// Each paragraph is a list of runs: text in one character format (and of one hotspot, or of
// none), a line break (\line), an embedded window or a picture. A run's characters are kept
// once, in the topic's plain text (Topic::text), which holds every text run in order, a '\n'
// for each line break and one at the end of each paragraph that a paragraph mark ends; the
// index builder and the tools read that text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace compiledhelp {
struct Picture;
}

namespace helpproject {

enum class Underline : uint8_t { None, Single, Double, Dotted };

// The character format of a run of text.
struct CharFormat {
    static constexpr uint32_t kAutoColour = 0xFFFFFFFF; // the window's own text colour

    int16_t font = -1;  // index into HelpProject::fonts; -1 the viewer's default font
    int16_t size = 24;  // in half points (\fs24, 12 points)
    uint32_t colour = kAutoColour; // 0x00RRGGBB
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool smallCaps = false;
    Underline underline = Underline::None;

    bool operator==(const CharFormat &) const = default;
};

// A font a help file names, for CharFormat::font.
struct FontFace {
    enum class Family : uint8_t { Default, Roman, Swiss, Modern, Script, Decorative };
    Family family = Family::Default;
    std::string name; // "Arial"
};

enum class Alignment : uint8_t { Left, Centre, Right, Justify };

struct TabStop {
    enum class Kind : uint8_t { Left, Centre, Right, Decimal };
    int position = 0; // twips from the left margin (as \tx counts), not from the indent
    Kind kind = Kind::Left;
    bool operator==(const TabStop &) const = default;
};

// The format of a paragraph. Distances are in twips (1/1440 inch).
struct ParagraphFormat {
    static constexpr size_t kMaxTabStops = 32; // further stops of a paragraph are dropped

    int leftIndent = 0;   // \li
    int rightIndent = 0;  // \ri
    int firstIndent = 0;  // \fi, added to the left indent on the first line (may be negative)
    int spaceBefore = 0;  // \sb
    int spaceAfter = 0;   // \sa
    int lineSpacing = 0;  // \sl; 0 as tall as the line's tallest character
    Alignment align = Alignment::Left;
    bool keepWithNext = false;   // \keepn; those at a topic's start do not scroll
    std::vector<TabStop> tabs;   // \tx in order; none: a stop every half inch

    bool operator==(const ParagraphFormat &) const = default;
};

struct Run {
    enum class Kind : uint8_t { Text, LineBreak, Window, Picture };
    Kind kind = Kind::Text;
    uint32_t begin = 0;  // Text, LineBreak: where its characters stand in Topic::text
    uint32_t length = 0; // (a line break is its one '\n')
    int hotspot = -1;    // Text: index into Topic::hotspots; -1 for none
    int object = -1;     // Window: index into Topic::windows; Picture: into Topic::pictures
    CharFormat format;   // Text, LineBreak
    bool nonBreaking = false; // Text: a non-breaking space (\~), which joins the words on
                              // its sides: no line ends there
};

struct Paragraph {
    uint32_t format = 0; // index into Topic::paragraphFormats
    std::vector<Run> runs;
    // False only for a topic's last paragraph when no paragraph mark ends it: the windows and
    // pictures written after the topic's last text.
    bool ended = true;
    // The character format at its end (at \par): a paragraph without text is a line of it.
    CharFormat mark;
};

// A picture reference {bmc file}, {bml file}, {bmr file}.
struct PictureRef {
    char align = 'c'; // 'c' in the text as a character, 'l' or 'r' at a margin
    std::string file; // as written ("art.bmp"); a compiled file's "|bmN", or "" when embedded
    int line = 0;     // where the reference starts in the topic file
    // A compiled file's picture as it decoded it; null when there is none (a project's
    // pictures are files beside it, read when the topic is shown).
    std::shared_ptr<const compiledhelp::Picture> picture;
};

} // namespace helpproject
