// The help project and its topic files, as the viewer and qvindex read them. The input is a
// help project file; after its first zero byte comes the topic file it may name as
// "topics.rtf" (the project may name others, which are not there). Invariants on a project
// read: topics numbered from 0, each of which reads with its content as its entry says;
// context strings that are not empty, hold no quote or backslash and are found again; embedded
// window references that stand within the topic's text; an error names a file. Read to be
// scanned as needed (as the viewer opens it), the project fails with the same problem, or
// meets it when it is scanned to the end, or has the same topics.
#include "topic_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view input = qvfuzz::AsText(data, size);
    size_t zero = input.find('\0');
    qvfuzz::WriteScratchFile("HELP.HPJ", input.substr(0, zero));
    qvfuzz::WriteScratchFile("topics.rtf", zero == std::string_view::npos ? std::string_view{}
                                                                          : input.substr(zero + 1));
    const std::string help = qvfuzz::ScratchDir() + "/HELP.HLP";
    helpproject::ProjectResult r = helpproject::ReadHelpProject(help);
    helpproject::ReadOptions asNeeded;
    asNeeded.scan = helpproject::ReadOptions::Scan::AsNeeded;
    helpproject::ProjectResult lazy = helpproject::ReadHelpProject(help, asNeeded);
    // What fails the opening scanned as needed fails the whole read; what only the whole read
    // meets (a topic file named again, its context strings used twice) stops the scan as
    // needed when it goes on to the end.
    if (!lazy.ok())
        FUZZ_CHECK(!r.ok() && lazy.error.Text() == r.error.Text(),
                   "scanned as needed, the project fails otherwise: " + lazy.error.Text());
    else if (!r.ok())
        FUZZ_CHECK((lazy.project->Topics(), lazy.project->ScanProblem() != nullptr) &&
                       lazy.project->ScanProblem()->Text() == r.error.Text(),
                   "scanned as needed to the end, the project does not meet " + r.error.Text());
    if (!r.ok()) {
        FUZZ_CHECK(!r.error.file.empty() && !r.error.Text().empty(), "an error that names nothing");
        return 0;
    }
    const helpproject::HelpProject &p = *r.project;
    FUZZ_CHECK(p.TopicCount() > 0, "a project without topics was read");
    FUZZ_CHECK(lazy.project->Topics() == p.Topics(), "scanned as needed, the topics differ");
    qvfuzz::CheckEveryTopicReads(p, false);
    const int contents = p.ContentsTopic();
    FUZZ_CHECK(contents >= 0 && contents < static_cast<int>(p.TopicCount()), "contents topic");
    FUZZ_CHECK(lazy.project->ContentsTopic() == contents, "scanned as needed, another contents topic");
    return 0;
}
