/*
 * Tests the title, then the contexts, and falls back to the number without either.
 */
#include "topic_names.h"

namespace viewer {

std::string TopicName(const helpproject::Topic &topic) {
    if (!topic.title.empty())
        return topic.title;
    if (!topic.contexts.empty())
        return topic.contexts.front();
    return "Topic " + std::to_string(topic.number);
}

} // namespace viewer
