// Realised fonts: the glyphs and metrics that text is drawn and measured with.
//
// Every face is drawn with DejaVu Sans (DejaVu Sans Bold for weights from FW_SEMIBOLD, and
// for the face "System"), rendered without anti-aliasing as Windows 3.1 drew its fonts.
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
    RealFont(bool bold, int em);
    const Glyph &GlyphOf(BYTE ch);
    int Width(const char *text, int count);

    bool bold;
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
std::string FontPath(bool bold);

} // namespace win16::internal
