// Realised fonts: the glyphs and metrics that text is drawn and measured with.
//
// Three families of DejaVu faces draw every font, as the Windows font mapper would choose
// among them: sans (DejaVu Sans), serif (DejaVu Serif) and mono (DejaVu Sans Mono), each in
// a bold face for weights from FW_SEMIBOLD (and for the face "System"). A face name the
// mapper knows chooses its family ("Times New Roman", "Tms Rmn" serif; "Courier New",
// "Terminal" mono; "Arial", "Helv", "MS Sans Serif" sans); another name goes by
// lfPitchAndFamily: FIXED_PITCH or FF_MODERN mono, FF_ROMAN or FF_SCRIPT serif, the rest
// sans. Italic is made from the upright face by slanting its outlines a fifth of their
// height to the right, as GDI simulates a style a face lacks. Glyphs are rendered without
// anti-aliasing as Windows 3.1 drew its fonts.
// Sizes: a negative lfHeight is the character height (em) in pixels; a positive one is the
// cell height, met by the largest em whose cell is not taller; 0 is an 11-pixel em.
// "MS Sans Serif" 8 points at 96 dpi asks for an 11-pixel em, which gives a 13-pixel cell
// (ascent 10, descent 3), the height of Windows' own 8-point MS Sans Serif; the system font
// asks for a 16-pixel cell (a 14-pixel em, ascent 13, descent 3).
#pragma once

#include <win16/gdi.h>

#include <cstdint>
#include <string>
#include <vector>

namespace win16::internal {

enum class FontFamily : uint8_t { Sans, Serif, Mono };

// The family the mapper draws a logical font with.
FontFamily FamilyOf(const LOGFONT &logFont);

struct Glyph {
    int advance = 0;
    int left = 0;  // from the pen position to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> bits; // one byte a pixel, 1 where ink is
};

class RealFont {
public:
    RealFont(FontFamily family, bool bold, bool italic, int em);
    const Glyph &GlyphOf(BYTE ch);
    int Width(const char *text, int count);

    FontFamily family;
    bool bold;
    bool italic;
    int em;
    int ascent = 0;
    int descent = 0;
    int height = 0;

private:
    std::vector<Glyph> glyphs_;
    std::vector<bool> loaded_;
};

// Throws win16::FontMissing when the font file is not there.
RealFont &RealizeFont(const LOGFONT &logFont);

// The font files, in the directory QV_FONT_DIR when that is set.
std::string FontPath(FontFamily family, bool bold);

} // namespace win16::internal
