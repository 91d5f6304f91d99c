/*
 * Helpers that prepare text for comparing: Folded lowers a copy and leaves the caller's text
 * alone, while Trimmed returns a view into that text.
 */
#include "ansi_text.h"

#include <windows.h>

namespace viewer::win95 {

std::string Folded(std::string_view text) {
    std::string folded(text);
    AnsiLowerBuff(folded.data(), UINT(folded.size()));
    return folded;
}

std::string_view Trimmed(std::string_view text) {
    const char *blanks = " \t";
    size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

} // namespace viewer::win95
