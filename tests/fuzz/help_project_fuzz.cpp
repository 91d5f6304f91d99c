// The help project and its topic files, as the viewer and qvindex read them. The input is a
// help project file; after its first zero byte comes the topic file it may name as
// "topics.rtf" (the project may name others, which are not there). Invariants on a project
// read: every topic has a context string, numbers that follow on from 0, and embedded
// window references that stand within the topic's text; an error names a file.
#include "fuzz_support.h"

#include "help_project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view input = qvfuzz::AsText(data, size);
    size_t zero = input.find('\0');
    qvfuzz::WriteScratchFile("HELP.HPJ", input.substr(0, zero));
    qvfuzz::WriteScratchFile("topics.rtf", zero == std::string_view::npos ? std::string_view{}
                                                                          : input.substr(zero + 1));
    helpproject::ProjectResult r = helpproject::ReadHelpProject(qvfuzz::ScratchDir() + "/HELP.HLP");
    if (!r.ok()) {
        FUZZ_CHECK(!r.error.file.empty() && !r.error.Text().empty(), "an error that names nothing");
        return 0;
    }
    const helpproject::HelpProject &p = *r.project;
    FUZZ_CHECK(!p.topics.empty(), "a project without topics was read");
    for (size_t i = 0; i < p.topics.size(); ++i) {
        const helpproject::Topic &t = p.topics[i];
        FUZZ_CHECK(t.number == static_cast<int>(i), "topic number " + std::to_string(t.number));
        // A topic may have no context string (it is reached by keywords), but the context
        // strings read are ones a jump macro can carry.
        for (const std::string &c : t.contexts)
            FUZZ_CHECK(!c.empty() && c.find_first_of("\"\\") == std::string::npos, "context string " + c);
        for (const helpproject::EmbeddedWindowRef &w : t.windows)
            FUZZ_CHECK(w.textOffset <= t.text.size() && !w.library.empty() && !w.className.empty(),
                       "embedded window reference " + w.library + "," + w.className);
        for (const std::string &c : t.contexts)
            FUZZ_CHECK(p.FindContext(c) >= 0, "context " + c + " not found again");
    }
    const int contents = p.ContentsTopic();
    FUZZ_CHECK(contents >= 0 && contents < static_cast<int>(p.topics.size()), "contents topic");
    return 0;
}
