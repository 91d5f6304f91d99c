// Index files for the fuzz targets of the keyword links and the full-text search: the
// fuzzed input is the plain (de-scrambled) text of a section, which is scrambled and put
// behind a header whose three offsets all point at it. A zero byte of the text becomes a
// space: what a zero byte in a line does is the index file target's to try.
#pragma once

#include "search/index_format.h"

#include <string>
#include <string_view>

namespace qvfuzz {

inline std::string IndexFileOf(std::string_view plainSection) {
    std::string file;
    for (int i = 0; i < IndexSectionCount; ++i) {
        const unsigned offset = IndexHeaderSize;
        for (int b = 0; b < 4; ++b)
            file += static_cast<char>((offset >> (8 * b)) & 0xFF);
    }
    // Line feeds end lines in the file as they are; every other byte is scrambled.
    for (char c : plainSection) {
        if (c == '\0')
            c = ' ';
        file += c == '\n' ? c : static_cast<char>(static_cast<unsigned char>(c) ^ IndexMask);
    }
    return file;
}

} // namespace qvfuzz
