// The invariants of a topic the project reader read, shared by the targets that read topic
// files: numbered as it comes; context strings that are not empty and hold no quote or
// backslash (a jump macro carries them as they are); embedded window references that name a
// library and a class and stand within the topic's text; hotspots with a target; paragraphs
// whose runs cover the plain text exactly, in order, and name hotspots, windows, pictures and
// paragraph formats that exist, each window and picture once.
#pragma once

#include "fuzz_support.h"

#include "help_project.h"

#include <string>

namespace qvfuzz {

inline void CheckParagraphs(const helpproject::Topic &t) {
    using Kind = helpproject::Run::Kind;
    size_t at = 0, windows = 0, pictures = 0;
    for (size_t p = 0; p < t.paragraphs.size(); ++p) {
        const helpproject::Paragraph &para = t.paragraphs[p];
        FUZZ_CHECK(para.format < t.paragraphFormats.size(), "paragraph format " + std::to_string(para.format));
        FUZZ_CHECK(para.ended || p + 1 == t.paragraphs.size(), "an open paragraph before the last");
        for (const helpproject::Run &r : para.runs) {
            if (r.kind == Kind::Window || r.kind == Kind::Picture) {
                size_t &next = r.kind == Kind::Window ? windows : pictures;
                FUZZ_CHECK(r.object == static_cast<int>(next++) && r.begin == at, "an object out of order");
                continue;
            }
            FUZZ_CHECK(r.begin == at && r.length > 0 && r.begin + r.length <= t.text.size(),
                       "a run at " + std::to_string(r.begin) + " where the text has come to " + std::to_string(at));
            FUZZ_CHECK((r.kind == Kind::LineBreak) == (t.RunText(r) == "\n") &&
                           t.RunText(r).find('\n') == (r.kind == Kind::LineBreak ? 0 : std::string_view::npos),
                       "line ends outside line breaks");
            FUZZ_CHECK(r.hotspot < static_cast<int>(t.hotspots.size()), "hotspot " + std::to_string(r.hotspot));
            at += r.length;
        }
        if (para.ended) {
            FUZZ_CHECK(at < t.text.size() && t.text[at] == '\n', "a paragraph's end that is no line end");
            ++at;
        }
    }
    FUZZ_CHECK(at == t.text.size() && windows == t.windows.size() && pictures == t.pictures.size(),
               "the paragraphs cover " + std::to_string(at) + " of " + std::to_string(t.text.size()) + " characters");
    for (const helpproject::Paragraph &para : t.paragraphs)
        for (const helpproject::Run &r : para.runs)
            if (r.kind == Kind::Window)
                FUZZ_CHECK(t.windows[r.object].textOffset == r.begin, "a window's offset and run disagree");
}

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
    CheckParagraphs(t);
}

// Every topic of a help file reads with its content, which is its entry's and keeps the
// invariants above, and each of its context strings finds a topic again: itself when
// ownNumber is set (else, in a file whose names may repeat, some topic).
inline void CheckEveryTopicReads(const helpproject::HelpProject &p, bool ownNumber) {
    for (size_t i = 0; i < p.TopicCount(); ++i) {
        helpproject::Topic t;
        helpproject::ProjectError error;
        FUZZ_CHECK(p.ReadTopic(static_cast<int>(i), t, error), "a topic that does not read: " + error.Text());
        FUZZ_CHECK(static_cast<const helpproject::TopicEntry &>(t) == p.Topics()[i], "a topic other than its entry");
        CheckTopic(t, i);
        for (const std::string &context : t.contexts) {
            const int found = p.FindContext(context);
            FUZZ_CHECK(ownNumber ? found == static_cast<int>(i) : found >= 0, "context " + context + " not found again");
        }
    }
}

} // namespace qvfuzz
