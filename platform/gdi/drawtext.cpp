// DrawText: text laid out in a rectangle, with line and word breaks, alignment and the
// "&" prefix that underlines the next character.
#include "font_engine.h"
#include "gdi_internal.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win16::internal {
namespace {

// Lays text out in a rectangle and draws it line by line. DrawText expands tabs, splits the text
// at newlines, takes out the prefix marks with StripPrefixes and, for DT_WORDBREAK, hands each
// paragraph to Wrap, which cuts it with Slice. A Line carries its text together with the positions
// to underline, so the two stay matched through wrapping. The lines are then either measured, for
// DT_CALCRECT, or drawn through ExtTextOut with the underlines added afterwards.
struct Line {
    std::string text;
    std::vector<int> underlined; // indexes into text
};

// Removes the prefix marks: "&x" underlines x, "&&" is one "&".
Line StripPrefixes(const std::string &text, bool prefixes) {
    Line line;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "&" at the very end has nothing to mark and stays as text. "a&&b&c" gives "a&bc" with
        // index 3 underlined.
        if (prefixes && text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&')
                line.underlined.push_back(int(line.text.size()));
        }
        line.text += text[i];
    }
    return line;
}

std::string ExpandTabs(const std::string &text) {
    std::string out;
    for (char c : text) {
        // A tab fills up to the next multiple of 8 characters: after "ab" it adds 6 spaces.
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

Line Slice(const Line &line, size_t from, size_t to) {
    Line part;
    part.text = line.text.substr(from, to - from);
    // Positions become relative to the slice: 7 in a slice from 5 turns into 2.
    for (int u : line.underlined)
        if (size_t(u) >= from && size_t(u) < to)
            part.underlined.push_back(int(u - from));
    return part;
}

// Breaks one paragraph into lines no wider than width, at spaces; a word wider than the
// whole width stays whole on its own line.
void Wrap(const Line &para, RealFont &font, int width, std::vector<Line> &out) {
    const std::string &t = para.text;
    size_t start = 0;
    while (start < t.size()) {
        size_t end = start, lastFit = std::string::npos;
        while (end <= t.size()) {
            if (end == t.size() || t[end] == ' ') {
                // The first candidate is taken whatever its width, so the loop moves on even when
                // a word is too wide. With room for 5 equally wide characters, "aa bb cc" gives
                // "aa bb" and "cc".
                if (font.Width(t.data() + start, int(end - start)) <= width || lastFit == std::string::npos)
                    lastFit = end;
                else
                    break;
                if (end == t.size())
                    break;
            }
            ++end;
        }
        out.push_back(Slice(para, start, lastFit));
        start = lastFit;
        // Spaces at a break are dropped, so the next line starts with a word.
        while (start < t.size() && t[start] == ' ')
            ++start;
    }
    // An empty paragraph still yields a line; otherwise blank lines would vanish from the layout.
    if (t.empty())
        out.push_back(para);
}

} // namespace
} // namespace win16::internal

using namespace win16::internal;

extern "C" {

int DrawText(HDC hdc, LPCSTR lpString, int nCount, LPRECT lpRect, UINT uFormat) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc || !lpRect || !lpString)
        return 0;
    std::string text = nCount < 0 ? std::string(lpString) : std::string(lpString, size_t(nCount));
    if (uFormat & DT_EXPANDTABS)
        text = ExpandTabs(text);
    const FontData *fd = FindFont(dc->state.font);
    LOGFONT lf = fd ? fd->logFont : FindFont(HFONT(WORD(GetStockObject(SYSTEM_FONT))))->logFont;
    RealFont &font = RealizeFont(lf);
    int width = lpRect->right - lpRect->left;
    bool prefixes = !(uFormat & DT_NOPREFIX);

    std::vector<Line> lines;
    if (uFormat & DT_SINGLELINE) {
        lines.push_back(StripPrefixes(text, prefixes));
    } else {
        size_t start = 0;
        for (;;) {
            size_t nl = text.find('\n', start);
            std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!para.empty() && para.back() == '\r')
                para.pop_back();
            // The marks are removed before wrapping, so a "&" that is not shown adds no width.
            Line line = StripPrefixes(para, prefixes);
            if (uFormat & DT_WORDBREAK)
                Wrap(line, font, width, lines);
            else
                lines.push_back(line);
            if (nl == std::string::npos)
                break;
            start = nl + 1;
        }
    }

    int lineHeight = font.height;
    int total = lineHeight * int(lines.size());
    // Measuring changes the right and bottom edges and returns before anything is drawn.
    if (uFormat & DT_CALCRECT) {
        int widest = 0;
        for (const Line &l : lines)
            widest = std::max(widest, font.Width(l.text.data(), int(l.text.size())));
        lpRect->right = int16_t(lpRect->left + widest);
        lpRect->bottom = int16_t(lpRect->top + total);
        return total;
    }

    int top = lpRect->top;
    if (uFormat & DT_SINGLELINE) {
        if (uFormat & DT_VCENTER)
            top = lpRect->top + (lpRect->bottom - lpRect->top - lineHeight) / 2;
        else if (uFormat & DT_BOTTOM)
            top = lpRect->bottom - lineHeight;
    }
    // The left and top values worked out below are the top left corner of a line, so the caller's
    // alignment is set aside here and put back at the end.
    UINT align = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    UINT options = (uFormat & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (const Line &l : lines) {
        int lineWidth = font.Width(l.text.data(), int(l.text.size()));
        int left = lpRect->left;
        if (uFormat & DT_CENTER)
            left = lpRect->left + (width - lineWidth) / 2;
        else if (uFormat & DT_RIGHT)
            left = lpRect->right - lineWidth;
        ExtTextOut(hdc, left, top, options, lpRect, l.text.data(), UINT(l.text.size()), nullptr);
        if (!l.underlined.empty()) {
            Surface surface = SurfaceOf(hdc);
            // The underline is painted straight on the surface, not by ExtTextOut, so the clipping
            // has to be repeated for it.
            if (options & ETO_CLIPPED)
                surface.Intersect(*lpRect);
            for (int u : l.underlined) {
                // The width of the text before the marked character gives the start of its
                // underline.
                int x = left + font.Width(l.text.data(), u);
                int w = font.GlyphOf(BYTE(l.text[size_t(u)])).advance;
                int y = top + font.ascent + 1;
                surface.FillPixels(RECT{int16_t(x), int16_t(y), int16_t(x + w), int16_t(y + 1)},
                                   surface.Pixel(dc->state.textColor));
            }
        }
        top += lineHeight;
    }
    SetTextAlign(hdc, align);
    return total;
}

} // extern "C"
