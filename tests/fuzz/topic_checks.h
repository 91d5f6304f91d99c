// The invariants of a topic the project reader read, shared by the targets that read topic
// files: numbered as it comes; context strings that are not empty and hold no quote or
// backslash (a jump macro carries them as they are); embedded window references that name a
// library and a class and stand within the topic's text; hotspots with a target.
#pragma once

#include "fuzz_support.h"

#include "help_project.h"

#include <string>

namespace qvfuzz {

inline void CheckTopic(const helpproject::Topic &t, size_t index) {
    FUZZ_CHECK(t.number == static_cast<int>(index), "topic number " + std::to_string(t.number));
    // A topic may have no context string (it is reached by keywords).
    for (const std::string &c : t.contexts)
        FUZZ_CHECK(!c.empty() && c.find_first_of("\"\\") == std::string::npos, "context string " + c);
    for (const helpproject::EmbeddedWindowRef &w : t.windows)
        FUZZ_CHECK(w.textOffset <= t.text.size() && !w.library.empty() && !w.className.empty(),
                   "embedded window reference " + w.library + "," + w.className + " at " +
                       std::to_string(w.textOffset) + " of " + std::to_string(t.text.size()));
    for (const helpproject::Hotspot &h : t.hotspots)
        FUZZ_CHECK(!h.target.empty(), "a hotspot without a target: " + h.text);
}

} // namespace qvfuzz
