// Writes index files (.xqv): the builder qvindex uses it for help projects, tests use it to
// make index fixtures. It shares the format's definition (search/index_format.h) with the
// readers and uses nothing of the Windows stand-in.
//
// Two levels:
// - AssembleIndexFile lays out given plain-text lines (header, sections, scrambling, line
//   ends) and refuses only what the readers would misread at the byte level;
// - BuildIndexFile turns topics into those lines, checking every field and limit, and adds
//   the end markers of the keyword sections.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace indexwriter {

enum class LineEnd { LF, CRLF };

// The plain (not yet scrambled) lines of each section, without line ends. A keyword
// section that is absent gets the offset 0. Lines are written exactly as given: an end
// marker, lines without tabs and the like are the caller's business.
struct IndexSections {
    std::optional<std::vector<std::string>> aKeywordLines;
    std::optional<std::vector<std::string>> kKeywordLines;
    std::vector<std::string> fullTextLines;
    LineEnd lineEnd = LineEnd::LF;
};

// The section offsets a built file carries, for callers and tests.
struct IndexLayout {
    uint32_t aKeywordOffset = 0;
    uint32_t kKeywordOffset = 0;
    uint32_t fullTextOffset = 0;
};

// Scrambles (or de-scrambles) text with the index mask.
std::string ScrambleText(std::string_view text);

// Lays out the file. Refuses (false, error set) a line holding a byte that would scramble
// into a zero byte, a line feed, a carriage return or 0x1A. Padding between
// the header and the sections keeps every header byte readable in text mode (no 0x1A, no
// CR LF pair).
bool AssembleIndexFile(const IndexSections &sections, std::string &bytes, std::string &error,
                       IndexLayout *layout = nullptr);

// One topic of a help file, in topic-number order.
struct IndexTopic {
    std::string topicId; // the context string a jump takes
    std::string title;
    std::vector<std::string> kKeywords;
    std::vector<std::string> aKeywords;
    std::string text;    // plain text; line feeds, carriage returns and tabs read as spaces
};

struct IndexWriteOptions {
    LineEnd lineEnd = LineEnd::LF;
    // Leave out a keyword section in which no topic carries a keyword (offset 0).
    bool omitEmptyKeywordSections = false;
};

struct Diagnostic {
    bool error = false; // false: a warning (the file is still written)
    int topic = -1;     // topic number, -1 for the whole file
    std::string message;
};

// Builds the bytes of the index file. Answers false when any diagnostic is an error; the
// bytes are then not to be written. Checks: a context string is there, holds no blank or
// control character and has at most 39 characters; a title or keyword holds no tab or line
// end (replaced by a space, warning) and no end marker text (error); a keyword holds no ";"
// (error); every line fits the readers' limits and every found-list entry its 299
// characters (error); bytes that would scramble into special bytes are replaced by a space
// (warning).
bool BuildIndexFile(const std::vector<IndexTopic> &topics, const IndexWriteOptions &options,
                    std::string &bytes, std::vector<Diagnostic> &diagnostics);

// Writes the bytes to a file, replacing it as a whole (a temporary file renamed over it).
bool WriteFileBytes(const std::filesystem::path &path, const std::string &bytes,
                    std::string &error);

} // namespace indexwriter
