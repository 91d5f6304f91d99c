// A topic file in the help-topic subset of RTF, read alone. Invariants on a file read:
// topics numbered from 0 as they come, each with a context string; embedded windows and
// hotspots that name a library and class, or a target; an error names the file.
#include "fuzz_support.h"

#include "rtf_topics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<helpproject::Topic> topics;
    helpproject::ProjectError error;
    const std::string bytes(qvfuzz::AsText(data, size));
    if (!helpproject::ReadTopics(bytes, "topics.rtf", topics, error)) {
        FUZZ_CHECK(error.file == "topics.rtf" && !error.message.empty(), error.Text());
        return 0;
    }
    for (size_t i = 0; i < topics.size(); ++i) {
        const helpproject::Topic &t = topics[i];
        FUZZ_CHECK(t.number == static_cast<int>(i), "topic number " + std::to_string(t.number));
        // A topic may have no context string (it is reached by keywords), but the context
        // strings read are ones a jump macro can carry.
        for (const std::string &c : t.contexts)
            FUZZ_CHECK(!c.empty() && c.find_first_of("\"\\") == std::string::npos, "context string " + c);
        for (const helpproject::EmbeddedWindowRef &w : t.windows)
            FUZZ_CHECK(w.textOffset <= t.text.size() && !w.library.empty() && !w.className.empty(),
                       "embedded window reference");
        for (const helpproject::Hotspot &h : t.hotspots)
            FUZZ_CHECK(!h.target.empty(), "a hotspot without a target: " + h.text);
    }
    return 0;
}
