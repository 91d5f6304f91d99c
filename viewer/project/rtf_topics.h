// The topic file reader: the help-topic subset of RTF.
#pragma once

#include "help_project.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace helpproject {

// What a topic file gives beyond its topics, to the project that reads it; each is filled
// when given.
struct TopicFileNotes {
    // The faces of the file's font table join these (each face once), and the runs' fonts
    // index them; without it the reader keeps the faces to itself.
    std::vector<FontFace> *fonts = nullptr;
    // The first use of each control word the reader does not know (outside the
    // destinations it skips), which it ignores.
    std::vector<NamedLine> *unknownWords = nullptr;
    // The first use of each control word the reader knows that changes how text looks but
    // that the viewer does not draw (IsUndrawnControlWord), outside the skipped destinations.
    std::vector<NamedLine> *undrawnWords = nullptr;
};

// Reads the topics of one topic file (its bytes given), appending them to topics with the
// numbers that follow on. displayName names the file in errors. Answers false with error
// set when the file is not a topic file the viewer can show. topicRead, when given, is
// called after each topic with the position reached in bytes.
bool ReadTopics(const std::string &bytes, const std::string &displayName,
                std::vector<Topic> &topics, ProjectError &error,
                const std::function<void(size_t position)> &topicRead = {},
                const TopicFileNotes &notes = {});

// What the reader holds in effect where the topics of a topic file start (the groups open
// there, with their character and paragraph formats), each kept once for the topics that
// start alike: what a topic read again by itself starts from.
class TopicStarts {
public:
    TopicStarts();
    ~TopicStarts();
    TopicStarts(TopicStarts &&) noexcept;
    TopicStarts &operator=(TopicStarts &&) noexcept;
    size_t size() const; // the distinct starts kept

    struct States; // the reader's own (rtf_topics.cpp)
    States &states() { return *states_; }
    const States &states() const { return *states_; }

private:
    std::unique_ptr<States> states_;
};

// Where a topic stands in its topic file: its bytes, from the end of the \page before it (or
// the file's start) to the end of the \page after it (or the file's end), the line they
// start on, and what the reader holds in effect there (an index into the file's TopicStarts).
struct TopicPlace {
    size_t begin = 0, end = 0;
    int line = 1;
    uint32_t start = 0;
    bool operator==(const TopicPlace &) const = default;
};

// Scans a topic file as ReadTopics reads it, with the same control words, footnotes, lines,
// numbers (from firstNumber) and problems, but builds no content: each topic's entry goes to
// topicScanned with its place, and where it starts (the groups open there and the file's font
// and colour tables as far as they are read) is kept in starts (which the file's other scans
// and reads share). topicRead and notes as for ReadTopics: the font table's faces join
// notes.fonts as the whole read would join them.
bool ScanTopics(std::string_view bytes, const std::string &displayName, int firstNumber,
                const std::function<void(TopicEntry &&, const TopicPlace &)> &topicScanned, TopicStarts &starts,
                ProjectError &error, const std::function<void(size_t)> &topicRead = {},
                const TopicFileNotes &notes = {});

// Reads one topic with its content from its place, as ReadTopics reads it from the whole
// file: topicBytes are the file's bytes from place.begin to place.end, starts the file's from
// its scan, fonts the faces its scan joined (a font table the topic's bytes hold finds its
// faces there; nothing is added, as the scan added them); the topic is given its number.
// False with error set when the bytes hold a problem or no topic (they are not what the scan
// read: the file has changed since).
bool ReadTopicAt(std::string_view topicBytes, const std::string &displayName, const TopicPlace &place,
                 const TopicStarts &starts, std::vector<FontFace> *fonts, int number, Topic &topic,
                 ProjectError &error);

// Whether the reader knows the control word: one it acts on (par, page, footnote, v, uldb
// ...), a destination it skips (info ...), one of the formatting words of paragraphs,
// characters and the document that change nothing a help topic shows, or one the viewer
// does not draw (below).
bool IsKnownControlWord(std::string_view word);
// Whether the control word changes how text looks in a way the viewer does not draw
// (raised text, borders, a background colour ...): it shows the text without it.
bool IsUndrawnControlWord(std::string_view word);
// What an undrawn control word does, for a message ("raised or lowered text"); empty for
// any other word.
std::string_view UndrawnControlWordMeaning(std::string_view word);

} // namespace helpproject
