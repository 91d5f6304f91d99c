// The help project and its topic files, as the viewer and qvindex read them. The input is a
// help project file; after its first zero byte comes the topic file it may name as
// "topics.rtf" (the project may name others, which are not there). Invariants on a project
// read: topics numbered from 0; context strings that are not empty, hold no quote or
// backslash and are found again; embedded window references that stand within the topic's
// text; an error names a file.
#include "topic_checks.h"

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
        qvfuzz::CheckTopic(t, i);
        for (const std::string &c : t.contexts)
            FUZZ_CHECK(p.FindContext(c) >= 0, "context " + c + " not found again");
    }
    const int contents = p.ContentsTopic();
    FUZZ_CHECK(contents >= 0 && contents < static_cast<int>(p.topics.size()), "contents topic");
    return 0;
}
