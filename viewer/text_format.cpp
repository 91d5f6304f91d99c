/*
 * Turns character formats into fonts, measured widths, drawn text and the lines painted with it.
 * FormatFonts makes a font the first time a format needs it and keeps it for later calls; Width
 * and Draw both split text through Stretches, so what is measured is what is drawn. While the
 * object lives its fonts stay selected in the device context, and the destructor puts the first
 * one back. DrawDecorations works apart from it, on a finished layout, and groups runs by what
 * DecorationOf returns.
 */
#include "text_format.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace viewer {
namespace {

using helpproject::CharFormat;
using helpproject::FontFace;

// The face of a run of no face: the viewer's own text font.
constexpr const char *kDefaultFace = "MS Sans Serif";

BYTE PitchAndFamily(FontFace::Family family) {
    switch (family) {
    case FontFace::Family::Roman: return VARIABLE_PITCH | FF_ROMAN;
    case FontFace::Family::Swiss: return VARIABLE_PITCH | FF_SWISS;
    case FontFace::Family::Modern: return FIXED_PITCH | FF_MODERN;
    case FontFace::Family::Script: return VARIABLE_PITCH | FF_SCRIPT;
    case FontFace::Family::Decorative: return VARIABLE_PITCH | FF_DECORATIVE;
    case FontFace::Family::Default: break;
    }
    return DEFAULT_PITCH | FF_DONTCARE;
}

// Lower-case letters of the ANSI character set, and their capitals.
bool IsLower(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c != 0xF7 && c != 0xFF); }
// Valid only for bytes IsLower accepts, whose capitals lie 0x20 below: 0xE9 becomes 0xC9. IsLower
// leaves out 0xF7 and 0xFF, which have no capital there.
char Upper(char c) { return static_cast<char>(static_cast<unsigned char>(c) - 0x20); }

// The format keeps red in the high byte and COLORREF in the low one, so 0xFF8000 becomes 0x0080FF.
COLORREF FromRgb(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

} // namespace

LOGFONT LogFontOf(const CharFormat &format, const std::vector<FontFace> &faces, int dpi, bool small) {
    LOGFONT lf{};
    int halfPoints = std::max<int>(1, format.size);
    // A half point is 1/144 inch, and adding 72 rounds to the nearest pixel: size 20 at 96 dpi is
    // 1992 / 144, an em of 13.
    int em = std::max(1, (halfPoints * dpi + 72) / 144);
    if (small)
        em = std::max(1, std::min(em - 1, (em * 4 + 2) / 5));
    // A negative height asks for the em size rather than the cell height; the cap keeps it within
    // 16 bits.
    lf.lfHeight = static_cast<int16_t>(-std::min(em, 32767));
    lf.lfWeight = format.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = format.italic ? 1 : 0;
    lf.lfCharSet = ANSI_CHARSET;
    const char *name = kDefaultFace;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // A face of -1, or one beyond the table, keeps the default name and family set above.
    if (format.font >= 0 && static_cast<size_t>(format.font) < faces.size()) {
        const FontFace &face = faces[static_cast<size_t>(format.font)];
        name = face.name.c_str();
        lf.lfPitchAndFamily = PitchAndFamily(face.family);
    }
    // Names are cut to LF_FACESIZE - 1 characters; the structure was cleared, so the last byte
    // stays the closing null.
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    return lf;
}

FormatFonts::FormatFonts(HDC dc, const std::vector<FontFace> *faces)
    : dc_(dc), faces_(faces), dpi_(std::max(1, GetDeviceCaps(dc, LOGPIXELSY))),
      original_(SelectObject(dc, GetStockObject(ANSI_VAR_FONT))) {}

FormatFonts::~FormatFonts() {
    // The context must let go of the font made here before it is deleted, so the original goes
    // back first.
    SelectObject(dc_, original_);
    for (const Made &m : made_)
        DeleteObject(static_cast<HGDIOBJ>(m.font));
}

// Looks the font up or makes it. The reference points into made_ and holds only until a later call
// adds a font, so Font and Metrics copy what they need at once.
const FormatFonts::Made &FormatFonts::Find(const CharFormat &format, bool small) {
    // Only what the font depends on tells fonts apart.
    CharFormat key;
    // Fields not copied keep their defaults, so formats that differ only in colour or underline
    // share one font.
    key.font = format.font;
    key.size = format.size;
    key.bold = format.bold;
    key.italic = format.italic;
    for (const Made &m : made_)
        if (m.small == small && m.format == key)
            return m;
    static const std::vector<FontFace> none;
    const LOGFONT lf = LogFontOf(key, faces_ ? *faces_ : none, dpi_, small);
    HFONT font = CreateFontIndirect(&lf);
    // GetTextMetrics measures the font selected in the context. The new font stays selected
    // afterwards, which is why Stretches selects its own each time.
    SelectObject(dc_, static_cast<HGDIOBJ>(font));
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    // External leading is counted into the ascent, so the space between lines lies above the text.
    made_.push_back({key, small, font, {tm.tmAscent + tm.tmExternalLeading, tm.tmDescent}});
    return made_.back();
}

template <typename Each>
void FormatFonts::Stretches(std::string_view text, const CharFormat &format, Each each) {
    if (!format.smallCaps) {
        SelectObject(dc_, static_cast<HGDIOBJ>(Font(format, false)));
        each(text, false);
        return;
    }
    size_t i = 0;
    std::string upper;
    while (i < text.size()) {
        const bool small = IsLower(static_cast<unsigned char>(text[i]));
        size_t end = i;
        // Extends the stretch while the letters stay of one kind: "Ab12" gives "A" in the full
        // font, "b" as a small "B", then "12" in the full font.
        while (end < text.size() && IsLower(static_cast<unsigned char>(text[end])) == small)
            ++end;
        SelectObject(dc_, static_cast<HGDIOBJ>(Font(format, small)));
        if (small) {
            // The buffer is reused for the next stretch, so the view passed to each is good only
            // during that call.
            upper.assign(text.substr(i, end - i));
            std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
            each(std::string_view(upper), true);
        } else {
            each(text.substr(i, end - i), false);
        }
        i = end;
    }
}

int FormatFonts::Width(std::string_view text, const CharFormat &format) {
    int width = 0;
    Stretches(text, format, [&](std::string_view part, bool) {
        // GetTextExtent packs both sizes into one value, the width in the low word.
        width += LOWORD(GetTextExtent(dc_, part.data(), static_cast<int>(part.size())));
    });
    return width;
}

FontMetrics FormatFonts::Metrics(const CharFormat &format) { return Find(format, false).metrics; }

void FormatFonts::Draw(int x, int baseline, std::string_view text, const CharFormat &format) {
    // Makes y in TextOut the baseline, so stretches in the two font sizes stand on one line; the
    // caller's alignment is restored at the end.
    const UINT align = SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
    Stretches(text, format, [&](std::string_view part, bool) {
        TextOut(dc_, x, baseline, part.data(), static_cast<int>(part.size()));
        x += LOWORD(GetTextExtent(dc_, part.data(), static_cast<int>(part.size())));
    });
    SetTextAlign(dc_, align);
}

// The order of tests sets the precedence: paper is black whatever the run, and a visible hotspot's
// colour overrides the author's.
COLORREF TextColourOf(const TextRun &run, bool screen) {
    if (!screen)
        return RGB(0, 0, 0);
    if (run.look != HotspotLook::None)
        return kHotspotColour;
    if (run.format.colour == CharFormat::kAutoColour)
        return GetSysColor(COLOR_WINDOWTEXT);
    return FromRgb(run.format.colour);
}

// A visible hotspot returns early, so the author's own underline and strike-out are not used for
// it.
TextDecoration DecorationOf(const TextRun &run, bool screen) {
    TextDecoration d;
    if (run.look != HotspotLook::None) {
        if (screen) {
            d.underline = run.look == HotspotLook::Popup ? TextDecoration::Kind::Dotted : TextDecoration::Kind::Solid;
            d.colour = kHotspotColour;
        }
        return d; // on paper a hotspot is its text
    }
    using helpproject::Underline;
    switch (run.format.underline) {
    case Underline::None: break;
    case Underline::Single: d.underline = TextDecoration::Kind::Solid; break;
    case Underline::Double: d.underline = TextDecoration::Kind::Double; break;
    case Underline::Dotted: d.underline = TextDecoration::Kind::Dotted; break;
    }
    d.strike = run.format.strike;
    // Without a line the colour stays 0, so undecorated runs of different text colours compare
    // equal and DrawDecorations can group them.
    if (d.underline != TextDecoration::Kind::None || d.strike)
        d.colour = TextColourOf(run, screen);
    return d;
}

namespace {

// Covers left up to but not including right. The dotted form sets every second pixel, starting at
// left.
void HorizontalLine(HDC dc, int left, int right, int y, int thickness, COLORREF colour, bool dotted) {
    if (right <= left)
        return;
    if (dotted) {
        for (int t = 0; t < thickness; ++t)
            for (int x = left; x < right; x += 2)
                SetPixel(dc, x, y + t, colour);
        return;
    }
    RECT r{static_cast<int16_t>(left), static_cast<int16_t>(y), static_cast<int16_t>(right),
           static_cast<int16_t>(y + thickness)};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(static_cast<HGDIOBJ>(brush));
}

} // namespace

void DrawDecorations(HDC dc, const TopicLayout &layout, bool screen, int dpi) {
    // Rounds down: 96 and 120 dpi give 1 pixel, 300 dpi gives 3.
    const int thickness = std::max(1, dpi / 96);
    const std::vector<TextRun> &runs = layout.runs;
    for (size_t first = 0; first < runs.size();) {
        const TextDecoration d = DecorationOf(runs[first], screen);
        size_t last = first;
        // Extends the stretch as far as line, hotspot and decoration agree. The line is then drawn
        // from the first run's left edge to the last run's right edge, which relies on the runs of
        // a line going from left to right.
        while (last + 1 < runs.size() && runs[last + 1].line == runs[first].line &&
               runs[last + 1].hotspot == runs[first].hotspot && DecorationOf(runs[last + 1], screen) == d)
            ++last;
        const TextRun &a = runs[first], &b = runs[last];
        const int left = a.x, right = b.x + b.width;
        using Kind = TextDecoration::Kind;
        if (d.underline != Kind::None) {
            HorizontalLine(dc, left, right, a.baseline + 1, thickness, d.colour, d.underline == Kind::Dotted);
            // The gap is as thick as the lines: at thickness 3 the first starts 1 below the
            // baseline and the second 7 below.
            if (d.underline == Kind::Double)
                HorizontalLine(dc, left, right, a.baseline + 1 + 2 * thickness, thickness, d.colour, false);
        }
        if (d.strike) {
            // The strike-out lies a third of the ascent above the baseline: with the baseline at
            // 40 and the run's top at 25, it is drawn at 35.
            const int ascent = a.baseline - a.y;
            HorizontalLine(dc, left, right, a.baseline - ascent / 3, thickness, d.colour, false);
        }
        first = last + 1;
    }
}

} // namespace viewer
