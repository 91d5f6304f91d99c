// A topic file in the help-topic subset of RTF, read alone. Invariants on a file read:
// topics numbered from 0 as they come; context strings that are not empty and hold no quote
// or backslash; embedded windows and hotspots that name a library and class, or a target;
// an error names the file.
#include "topic_checks.h"

#include "rtf_topics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<helpproject::Topic> topics;
    helpproject::ProjectError error;
    const std::string bytes(qvfuzz::AsText(data, size));
    if (!helpproject::ReadTopics(bytes, "topics.rtf", topics, error)) {
        FUZZ_CHECK(error.file == "topics.rtf" && !error.message.empty(), error.Text());
        return 0;
    }
    for (size_t i = 0; i < topics.size(); ++i)
        qvfuzz::CheckTopic(topics[i], i);
    return 0;
}
