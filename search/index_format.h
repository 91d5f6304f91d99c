// The index file (.xqv) that lies beside a help file: the values its builder (qvindex, through
// the writer in search/writer) and its readers (keyword links, full-text search) share.
//
// Layout: a header of three unsigned 32-bit little-endian offsets (A-keyword section,
// K-keyword section, full-text section), then the sections. Every line of a section is
// scrambled byte by byte with IndexMask and ended by a line feed, which the reader
// de-scrambles with the rest of the line. A line reads: topicId TAB title TAB rest. What
// lies between the header and the first section is not read as a section; the builder may
// put the block summary of the full-text section there (block_summary_format.h), which only
// the full-text search reads, and only to pass over what cannot match.
#pragma once

#include <cstddef>
#include <cstdint>

// The one-byte scrambling mask. 0x1F keeps the format's promises (checked below): the
// de-scrambled line feed (0x15) is no letter, a tab (every line has two) scrambles into no
// byte the text-mode reading treats specially, and the only bytes that would scramble into
// a zero byte, a line feed, a carriage return or 0x1A are control characters (0x1F, 0x15,
// 0x12, 0x05) that topic text does not carry. The builder replaces them when they appear.
constexpr unsigned char IndexMask = 0x1F;

// The line that ends a keyword section; it ends the section wherever it stands in a line.
constexpr char IndexEndMarker[] = "***qvnav End***";

// What a de-scrambled zero byte (a byte equal to IndexMask in the file) reads as.
constexpr char DescrambledZeroReadsAs = ' ';

enum class IndexSection { AKeywords, KKeywords, FullText };

constexpr int IndexHeaderSize = 12;           // three 32-bit offsets
constexpr int IndexSectionCount = 3;

// A field of the header (0 to IndexSectionCount - 1) of the file's first IndexHeaderSize
// bytes, little-endian.
inline uint32_t IndexHeaderField(const char *header, int field) {
    uint32_t value = 0;
    for (int k = 0; k < 4; ++k)
        value |= uint32_t(static_cast<unsigned char>(header[4 * field + k])) << (8 * k);
    return value;
}

// Read capacities: a line is read in pieces of at most capacity - 1 characters, line feed
// included, and each piece is handled as a line of its own.
constexpr int KeywordLineCapacity = 5000;     // pieces of 4,999 characters
constexpr int FullTextLineCapacity = 31001;   // pieces of 31,000 characters
constexpr int MaxKeywordLineLength = KeywordLineCapacity - 1;
constexpr int MaxFullTextLineLength = FullTextLineCapacity - 1;

constexpr int MaxTopicIdLength = 39;          // a context string
constexpr int MaxFoundEntryLength = 299;      // title TAB topicId (TAB percentage)
constexpr int MaxPercentageText = 3;          // "\t99", the longest percentage a full-text entry adds

// Bytes that text-mode reading or the line scan would misread once scrambled.
constexpr bool IsSpecialIndexByte(unsigned char c) {
    return c == 0x00 || c == '\n' || c == '\r' || c == 0x1A;
}
constexpr bool ScramblesToSpecialByte(unsigned char c) {
    return IsSpecialIndexByte(static_cast<unsigned char>(c ^ IndexMask));
}

namespace index_format_checks {
constexpr bool IsAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool AllPreimagesAreControls() {
    for (int c = 0; c < 256; ++c)
        if (ScramblesToSpecialByte(static_cast<unsigned char>(c)) && (c >= 0x20 || c == '\t'))
            return false;
    return true;
}
static_assert(!IsAsciiLetter('\n' ^ IndexMask), "a de-scrambled line feed must be no letter");
static_assert(!ScramblesToSpecialByte('\t'), "a tab must scramble into an ordinary byte");
static_assert(!ScramblesToSpecialByte(' '), "a space must scramble into an ordinary byte");
static_assert((IndexMask & 0x20) == 0,
              "the mask keeps the case bit, so a scrambled letter changes case by that bit alone");
static_assert(AllPreimagesAreControls(), "only control characters may scramble into special bytes");
} // namespace index_format_checks
