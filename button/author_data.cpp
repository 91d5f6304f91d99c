/*
 * Cuts the author's string in two at a bar, trims a copy of each half, then rewrites the macro
 * half alone.
 */
#include "button/author_data.h"

#include "host/controls/blanks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The part without its leading and trailing spaces.
std::string Trimmed(const char *begin, const char *end) {
    std::vector<char> buffer(begin, end);
    // The copied range has no terminator, and the trimming works on a C string.
    buffer.push_back('\0');
    TrimTrailingBlanks(buffer.data());
    return SkipLeadingBlanks(buffer.data());
}

} // namespace

ButtonTexts ParseAuthorData(const char *authorData) {
    const char *bar = authorData ? std::strchr(authorData, '|') : nullptr;
    if (!bar)
        return {"error!", ""};
    ButtonTexts texts;
    texts.caption = Trimmed(authorData, bar);
    texts.macro = Trimmed(bar + 1, bar + 1 + std::strlen(bar + 1));
    // Tested after trimming, so "Go | !Jump(a|b)" gives "Go" and "Jump(a,b)"; spaces behind the
    // mark stay.
    if (!texts.macro.empty() && texts.macro.front() == '!')
        texts.macro.erase(0, 1);
    std::replace(texts.macro.begin(), texts.macro.end(), '|', ',');
    return texts;
}
