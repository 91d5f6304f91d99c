/*
 * Splits a script line by cutting words off its front. Word and WindowWord shorten the caller's
 * string, so arguments must be read in written order, with RestText, which consumes nothing, last.
 * A missing word comes back empty.
 */
#include "script_line.h"

namespace viewer::script {
namespace {

// Takes a "double-quoted" group off the front of text (quotes kept when keepQuotes), or ""
// when text does not start with one.
std::string QuotedGroup(std::string &text, bool keepQuotes) {
    if (text.empty() || text[0] != '"')
        return "";
    size_t close = text.find('"', 1);
    // An unclosed quote runs to the end of the line.
    if (close == std::string::npos)
        close = text.size();
    std::string w = keepQuotes ? text.substr(0, std::min(close + 1, text.size())) : text.substr(1, close - 1);
    text = close < text.size() ? text.substr(close + 1) : "";
    return w;
}

// Takes a run of non-blanks off text.
std::string Run(std::string &text) {
    size_t end = text.find_first_of(" \t");
    std::string w = text.substr(0, end);
    text = end == std::string::npos ? "" : text.substr(end + 1);
    return w;
}

} // namespace

std::string Trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Word(std::string &text) {
    text = Trim(text);
    if (!text.empty() && text[0] == '"')
        return QuotedGroup(text, false);
    return Run(text);
}

std::string WindowWord(std::string &text) {
    text = Trim(text);
    std::string w = QuotedGroup(text, true);
    // A '/' right after the closing quote continues the window: "Printer Help"/QVBTN 3 yields
    // "Printer Help"/QVBTN and leaves 3.
    if (!w.empty() && (text.empty() || text[0] != '/'))
        return w;
    return w + Run(text);
}

std::string RestText(const std::string &text) {
    std::string t = Trim(text);
    // The size check keeps a lone quote from counting as both ends.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"')
        return t.substr(1, t.size() - 2);
    return t;
}

bool ToInt(const std::string &s, int &v) {
    if (s.empty())
        return false;
    size_t used = 0;
    try {
        v = std::stoi(s, &used, 0);
    } catch (...) {
        return false;
    }
    // Trailing characters fail the word, yet v is already overwritten: 12ab leaves 12.
    return used == s.size();
}

} // namespace viewer::script
