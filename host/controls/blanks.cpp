/*
 * Trims spaces by scanning from one end of the text: the trailing form writes a new terminator,
 * the leading form only moves the pointer.
 */
#include "host/controls/blanks.h"

#include <cstring>

void TrimTrailingBlanks(LPSTR text) {
    if (!text)
        return;
    // Signed, so an empty or all-space text ends at -1 and the terminator goes to index 0.
    long n = (long)std::strlen(text) - 1;
    while (n >= 0 && text[n] == ' ')
        --n;
    text[n + 1] = '\0';
}

LPCSTR SkipLeadingBlanks(LPCSTR text) {
    if (!text)
        return nullptr;
    size_t length = std::strlen(text);
    size_t i = 0;
    while (i < length && text[i] == ' ')
        ++i;
    return text + i;
}

LPSTR SkipLeadingBlanks(LPSTR text) {
    return const_cast<LPSTR>(SkipLeadingBlanks(static_cast<LPCSTR>(text)));
}
