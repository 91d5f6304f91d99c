// Reads the XPM subset that our pictures use.
#include "xpm.h"

#include "diagnostics.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <strings.h>

namespace qvrc {
namespace {

// A #RRGGBB colour leaves the top byte zero, so this value cannot equal a real one; white, for
// example, is 0x00FFFFFF.
constexpr uint32_t kTransparent = 0xFF000000u;

// The line number travels with the text so that later errors about a header, colour or pixel row
// can point at it.
struct Line {
    std::string text;
    int line;
};

// The string literals of the file, in order, with the line each starts on.
std::vector<Line> Strings(const std::string &path, const std::string &text) {
    std::vector<Line> out;
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            if (end == std::string::npos)
                throw Error(path, line, "unterminated comment");
            // The jump below skips the comment's newlines, so they are counted first, or later
            // errors would name too low a line.
            for (size_t k = i; k < end; ++k)
                line += text[k] == '\n';
            i = end + 1;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            // Stops just before the newline, which the main loop then counts.
            while (i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
        } else if (c == '"') {
            std::string s;
            size_t k = i + 1;
            for (; k < text.size() && text[k] != '"'; ++k) {
                if (text[k] == '\n')
                    throw Error(path, line, "unterminated string");
                // The backslash is dropped and the next character taken as it is, so an escaped
                // quote does not end the string.
                if (text[k] == '\\' && k + 1 < text.size())
                    ++k;
                s += text[k];
            }
            if (k >= text.size())
                throw Error(path, line, "unterminated string");
            out.push_back({s, line});
            i = k;
        }
    }
    return out;
}

// Gives 0 to 15, or -1 for a character that is no hex digit.
int Hex(char c) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Six digits are required, and colour names other than None are refused. For #FF8000 the loop
// builds 15, 255, 4088 and so on up to 0x00FF8000.
uint32_t ParseColour(const std::string &path, const Line &l, const std::string &value) {
    if (strcasecmp(value.c_str(), "None") == 0)
        return kTransparent;
    if (value.size() == 7 && value[0] == '#') {
        uint32_t rgb = 0;
        for (size_t i = 1; i < 7; ++i) {
            int h = Hex(value[i]);
            if (h < 0)
                throw Error(path, l.line, "bad colour '" + value + "'");
            rgb = rgb * 16 + static_cast<uint32_t>(h);
        }
        return rgb;
    }
    throw Error(path, l.line, "colour must be #RRGGBB or None, found '" + value + "'");
}

} // namespace

Pixels ReadXpm(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(path, 0, "cannot open the picture");
    std::ostringstream s;
    s << in.rdbuf();
    std::vector<Line> lines = Strings(path, s.str());
    if (lines.empty())
        throw Error(path, 1, "no XPM data");

    int w = 0, h = 0, ncolours = 0, cpp = 0;
    std::istringstream header(lines[0].text);
    // Numbers after the fourth are ignored. The limits keep a row at no more than 4096 * 4 = 16384
    // characters.
    if (!(header >> w >> h >> ncolours >> cpp) || w <= 0 || h <= 0 || ncolours <= 0 ||
        cpp <= 0 || cpp > 4 || w > 4096 || h > 4096)
        throw Error(path, lines[0].line, "bad XPM header '" + lines[0].text + "'");
    // A header of 16 16 3 1 needs 1 + 3 + 16 = 20 strings. Checking once here keeps the indexing
    // of both loops below in range; surplus strings are ignored.
    if (lines.size() < 1 + static_cast<size_t>(ncolours) + static_cast<size_t>(h))
        throw Error(path, lines.back().line, "XPM data ends early");

    std::map<std::string, uint32_t> colours;
    for (int i = 0; i < ncolours; ++i) {
        const Line &l = lines[1 + i];
        if (l.text.size() < static_cast<size_t>(cpp))
            throw Error(path, l.line, "colour line too short");
        // The key is cut by length, not at white space, because a blank is a valid pixel
        // character.
        std::string key = l.text.substr(0, cpp);
        std::istringstream rest(l.text.substr(cpp));
        std::string word, value;
        bool found = false;
        // Words before the first c, such as a monochrome entry, are passed over.
        while (rest >> word) {
            if (word == "c") {
                if (!(rest >> value))
                    throw Error(path, l.line, "colour missing after 'c'");
                found = true;
                break;
            }
        }
        if (!found)
            throw Error(path, l.line, "colour line without 'c'");
        // When a key is defined twice, the later colour wins.
        colours[key] = ParseColour(path, l, value);
    }

    Pixels p;
    p.width = w;
    p.height = h;
    p.pixels.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const Line &l = lines[1 + ncolours + y];
        if (l.text.size() != static_cast<size_t>(w * cpp))
            throw Error(path, l.line, "pixel row of " + std::to_string(l.text.size()) +
                                          " characters, expected " + std::to_string(w * cpp));
        for (int x = 0; x < w; ++x) {
            // With two characters a pixel, x = 3 reads characters 6 and 7. The length check above
            // guarantees that they exist.
            auto it = colours.find(l.text.substr(static_cast<size_t>(x * cpp), cpp));
            if (it == colours.end())
                throw Error(path, l.line, "pixel of an undefined colour");
            p.pixels.push_back(it->second);
        }
    }
    return p;
}

} // namespace qvrc
