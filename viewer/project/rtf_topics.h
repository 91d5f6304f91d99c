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
// called after each topic with the position reached in bytes.
bool ReadTopics(const std::string &bytes, const std::string &displayName,
                std::vector<Topic> &topics, ProjectError &error,
                const std::function<void(size_t position)> &topicRead = {});

} // namespace helpproject
