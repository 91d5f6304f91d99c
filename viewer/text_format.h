// How a run's character format is drawn on a device: the font it takes, what its text
// measures, where it stands, and the lines and colours painted with it.
//
// Fonts: the format's face (HelpProject::fonts) gives the logical font its name and its
// family (roman FF_ROMAN, swiss FF_SWISS, modern FF_MODERN and fixed pitch, script
// FF_SCRIPT, decor FF_DECORATIVE), which the platform's font mapper draws with its serif,
// sans or mono face; a run of no face (-1) is in "MS Sans Serif", as Windows Help's own
// text is. The size in half points is an em of size * dpi / 144 pixels on the device, bold
// is FW_BOLD, italic lfItalic. Small capitals are the lower-case letters drawn as capitals
// in a font four fifths as large (at least one pixel smaller). Underlines and strike-outs
// are not the font's: the painter draws them across whole stretches of text (TextDecoration),
// so a hotspot's underline runs on under the blanks between its words.
#pragma once

#include "topic_layout.h"

#include <help_project.h>
#include <windows.h>

#include <string_view>
#include <utility>
#include <vector>

namespace viewer {

// The logical font of a format on a device of dpi pixels an inch; small: the smaller
// capitals of a small-capitals run.
LOGFONT LogFontOf(const helpproject::CharFormat &format, const std::vector<helpproject::FontFace> &faces, int dpi,
                  bool small = false);

// The fonts of the formats drawn on one device context while the object lives: made as
// they are first needed, deleted at its end (and the context's font selected back).
class FormatFonts {
public:
    FormatFonts(HDC dc, const std::vector<helpproject::FontFace> *faces);
    ~FormatFonts();
    FormatFonts(const FormatFonts &) = delete;
    FormatFonts &operator=(const FormatFonts &) = delete;

    int Width(std::string_view text, const helpproject::CharFormat &format);
    FontMetrics Metrics(const helpproject::CharFormat &format);
    // Draws text with its baseline at y, in the context's text colour.
    void Draw(int x, int baseline, std::string_view text, const helpproject::CharFormat &format);

private:
    HFONT Font(const helpproject::CharFormat &format, bool small) { return Find(format, small).font; }
    // Selects a format's font; for small capitals, calls each(text, small) for each stretch
    // of lower-case letters (small, in capitals) and of other characters.
    template <typename Each> void Stretches(std::string_view text, const helpproject::CharFormat &format, Each each);

    HDC dc_;
    const std::vector<helpproject::FontFace> *faces_;
    int dpi_;
    HGDIOBJ original_{};
    struct Made {
        helpproject::CharFormat format;
        bool small = false;
        HFONT font{};
        FontMetrics metrics;
    };
    const Made &Find(const helpproject::CharFormat &format, bool small);
    std::vector<Made> made_;
};

// The line drawn with a run: a hotspot's underline (solid for a jump, dotted for a popup),
// or the run's own underline and strike-out.
struct TextDecoration {
    enum class Kind : uint8_t { None, Solid, Double, Dotted };
    Kind underline = Kind::None;
    bool strike = false;
    COLORREF colour = 0;
    bool operator==(const TextDecoration &) const = default;
};

// A run's colour and line on the screen (screen: visible hotspots green, text in the
// author's colours or the window's text colour) or on paper (everything black, hotspots as
// their text).
COLORREF TextColourOf(const TextRun &run, bool screen);
TextDecoration DecorationOf(const TextRun &run, bool screen);
// Draws the decorations of a layout's runs: one line across each stretch of consecutive runs
// of one line that have the same decoration (and, for hotspots, are of the same hotspot),
// one pixel thick for each 96 dots an inch of the device.
void DrawDecorations(HDC dc, const TopicLayout &layout, bool screen, int dpi);

// The colour Windows Help gives visible hotspots, jumps and popups alike.
inline constexpr COLORREF kHotspotColour = RGB(0, 128, 0);

} // namespace viewer
