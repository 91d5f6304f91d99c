// The topic file reader: the help-topic subset of RTF.
#pragma once

#include "help_project.h"

#include <functional>
#include <string>
#include <vector>

namespace helpproject {

// Reads the topics of one topic file (its bytes given), appending them to topics with the
// numbers that follow on. displayName names the file in errors. Answers false with error
// set when the file is not a topic file the viewer can show. topicRead, when given, is
// called after each topic with the position reached in bytes. unknownWords, when given,
// receives the first use of each control word the reader does not know (outside the
// destinations it skips), which it ignores.
bool ReadTopics(const std::string &bytes, const std::string &displayName,
                std::vector<Topic> &topics, ProjectError &error,
                const std::function<void(size_t position)> &topicRead = {},
                std::vector<NamedLine> *unknownWords = nullptr);

// Whether the reader knows the control word: one it acts on (par, page, footnote, v, uldb
// ...), a destination it skips (fonttbl, info ...), or one of the formatting words of
// paragraphs, characters and the document that change only how a topic looks.
bool IsKnownControlWord(std::string_view word);

} // namespace helpproject
