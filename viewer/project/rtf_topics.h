// The topic file reader: the help-topic subset of RTF.
#pragma once

#include "help_project.h"

#include <functional>
#include <string>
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
