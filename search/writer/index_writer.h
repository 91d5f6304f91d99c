// Writes index files (.xqv): the builder qvindex uses it for help projects, tests use it to
// make index fixtures. It shares the format's definition (search/index_format.h) with the
// readers and uses nothing of the Windows stand-in.
//
// Two levels:
// - AssembleIndexFile lays out given plain-text lines (header, sections, scrambling, line
//   ends) and refuses only what the readers would misread at the byte level;
// - IndexBuilder (and BuildIndexFile, which uses it) turns topics into those lines, checking
//   every field and limit, and adds the end markers of the keyword sections.
// Both put the block summary of the full-text section (block_summary_builder.h) between the
// header and the sections unless told not to; LayOutIndexFile lays out sections given as
// the file's bytes, with or without one.
#pragma once

#include "search/writer/block_summary_builder.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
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
    BlockSummaryOptions summary;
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

// Lays out sections given as they stand in the file (scrambled, with their line ends; absent
// keyword sections get the offset 0), with the full-text section's block summary as the
// options say. Only the size limit is checked: any bytes go, for files that test what the
// readers make of bytes no builder writes.
bool LayOutIndexFile(const std::optional<std::string> &aKeywords, const std::optional<std::string> &kKeywords,
                     const std::string &fullText, const BlockSummaryOptions &summary, std::string &bytes,
                     std::string &error, IndexLayout *layout = nullptr);

// Lays out the sections of an index file again (as the file holds them: each runs up to the
// next one's offset, the full-text section, which must come last, to the end of the file),
// with or without a block summary as the options say. False (error set) for bytes that are
// no index file with its full-text section last.
bool RelayIndexFile(const std::string &file, const BlockSummaryOptions &summary, std::string &bytes,
                    std::string &error);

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
    BlockSummaryOptions summary;
};

struct Diagnostic {
    bool error = false; // false: a warning (the file is still written)
    int topic = -1;     // topic number, -1 for the whole file
    std::string message;
};

// Builds an index file topic by topic. It keeps only the scrambled sections, so a caller with
// a long project can add its topics one at a time and let each go, and WriteTo writes the
// file without ever holding its bytes twice. Given SendFullTextTo, it keeps not even the
// full-text section: each of its lines goes on as it is made, behind the Head of the file.
//
// The keyword sections and the file's layout (Head) depend on the topics' context strings,
// titles and keywords alone, never on their texts, and a text brings warnings only, never an
// error: a builder given every topic without its text has the same Head and the same errors
// as one given the topics whole. So a long help file's index is written in one pass, its
// Head first (from a builder given the topics' entries) and then its full-text lines.
//
// Checks of each topic: a context string is there (else a warning, and its keywords and text
// are left out: nothing could jump to it), holds no blank, control character, '"' or '\' and
// has at most 39 characters (errors); a title or keyword holds no tab or line end (replaced
// by a space, warning) and no end marker text (error); a keyword holds no ";" (error); zero
// bytes and bytes that would scramble into special bytes are replaced by a space (warning);
// a topic with keywords has a title (warning: its Topics Found row would be blank); every
// keyword line fits the readers' limit and every found-list entry its 299 characters
// (errors); a full-text line over the readers' limit has its text cut to fit, not inside a
// word where it can be helped (warning).
class IndexBuilder {
public:
    // Diagnostics are added to diagnostics, each with the number of its topic (the order of
    // Add, from 0).
    IndexBuilder(const IndexWriteOptions &options, std::vector<Diagnostic> &diagnostics);

    // Makes room for a full-text section of about this many bytes (its topics' context
    // strings, titles and texts), so that a long one is not copied as it grows.
    void ReserveFullText(size_t bytes) { fullBody_.reserve(bytes); }
    // Checks the next topic and adds its lines; false when it has an error.
    bool Add(const IndexTopic &topic);
    // From now on each full-text line (scrambled, with its line end) goes to sink as it is
    // made, and is not kept.
    void SendFullTextTo(std::function<void(std::string_view line)> sink) { fullTextSink_ = std::move(sink); }
    // The file's bytes before its full-text section: the header with the sections' offsets,
    // the keyword sections and the padding; false when a topic had an error or the file
    // cannot be laid out. (The whole file is Head and then the full-text lines.)
    // withSummary: the head of the file with the block summary of the full-text section made
    // so far (lines sent on count too) in the gap after the header, the offsets moved behind
    // it; the same as without when the section is too small for one.
    bool Head(std::string &bytes, bool withSummary = false);
    size_t topics() const { return topics_; }
    size_t errors() const { return errors_; }

    // The file's bytes; false when a topic had an error or the file cannot be laid out.
    bool Finish(std::string &bytes);
    // Writes the file through a ReplacingFile; false (error set) when it has errors or
    // cannot be written, and then no file is left half-written.
    bool WriteTo(const std::filesystem::path &path, std::string &error);

private:
    bool Append(std::string &body, std::string_view head, std::string_view rest, const char *section,
                std::string &error);
    bool Sections(std::array<const std::string *, 3> &bodies);

    IndexWriteOptions options_;
    std::vector<Diagnostic> &diagnostics_;
    std::string aBody_, kBody_, fullBody_;
    std::function<void(std::string_view)> fullTextSink_;
    std::string line_;          // a full-text line on its way to the sink
    uint64_t fullTextBytes_ = 0; // the bytes of the lines sent to the sink
    BlockSummaryBuilder summary_;
    bool anyA_ = false, anyK_ = false, finished_ = false;
    size_t topics_ = 0, errors_ = 0;
};

// Builds the bytes of the index file of topics with an IndexBuilder. Answers false when any
// diagnostic is an error; the bytes are then not to be written.
bool BuildIndexFile(const std::vector<IndexTopic> &topics, const IndexWriteOptions &options,
                    std::string &bytes, std::vector<Diagnostic> &diagnostics);

// A file written as a whole or not at all: the bytes go to a temporary file of its own beside
// it (NAME.qvindex-XXXXXX), which Commit renames over the file; a ReplacingFile destroyed
// before its Commit removes its temporary file and leaves the file as it was. The new file
// keeps the mode of the one it replaces. Each writer holds an exclusive lock (flock) on its
// temporary file while it writes; opening removes the temporary files of the same file that
// no writer holds, which a writer that was killed left behind, and never another writer's.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    bool Open(const std::filesystem::path &path, std::string &error);
    bool Write(std::string_view bytes, std::string &error);
    // Appends the bytes of other's temporary file from offset to its end (written, not yet
    // committed), without holding them in memory.
    bool CopyFrom(const ReplacingFile &other, uint64_t offset, std::string &error);
    bool Commit(std::string &error);

private:
    std::filesystem::path path_;
    std::string temporary_;
    int fd_ = -1;
};

// Writes the bytes to a file through a ReplacingFile.
bool WriteFileBytes(const std::filesystem::path &path, const std::string &bytes,
                    std::string &error);

} // namespace indexwriter
