// The index file beside the help file must be what qvindex makes of the project now: the
// check builds that index in memory with qvindex's own code and compares the bytes.
#include "checker.h"

#include <file_read.h>
#include <project_index.h>
#include <search/index_format.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace qvcheck {
namespace {

// The context strings of the full-text section, one a topic, in topic order.
std::vector<std::string> IndexedContexts(const std::string &bytes) {
    std::vector<std::string> contexts;
    if (bytes.size() < IndexHeaderSize)
        return contexts;
    const size_t fullText = IndexSectionStart(bytes, static_cast<int>(IndexSection::FullText));
    for (const std::string &line : DescrambledIndexLines(bytes, fullText))
        if (line.find('\t') != std::string::npos)
            contexts.push_back(line.substr(0, line.find('\t')));
    return contexts;
}

// The file from its first section on: what the readers read, without the block summary and
// padding between the header and the sections.
std::string_view Sections(const std::string &bytes) {
    size_t first = bytes.size();
    for (int s = 0; s < IndexSectionCount; ++s) {
        size_t offset = IndexSectionStart(bytes, s);
        if (offset >= static_cast<size_t>(IndexHeaderSize))
            first = std::min(first, offset);
    }
    return std::string_view(bytes).substr(first);
}

} // namespace

void Checker::CheckIndex() {
    const std::filesystem::path projectFile = main_.project.projectFile;
    const std::filesystem::path indexFile = DefaultIndexPath(projectFile);
    const std::string name = indexFile.filename().string();
    const std::string rebuild = "; rebuild it with: qvindex " + main_.projectFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(indexFile, ec)) {
        if (usesIndex)
            report_.Error({main_.projectFileName, 0}, "the keyword links and the full-text search read the index file " +
                                                          name + ", which is not there" + rebuild);
        return;
    }
    // The index qvindex would write now, built from the project as read.
    std::string expected;
    std::vector<IndexMessage> messages;
    if (!BuildIndexBytes(main_.project, expected, messages)) {
        // What keeps qvindex from building the index is the author's to mend, where it stands.
        for (const IndexMessage &m : messages)
            if (m.error)
                report_.Error({m.file, m.line}, "qvindex cannot build the index: " + m.problem);
        return;
    }
    std::string actual, problem;
    if (!helpproject::ReadRegularFile(indexFile, helpproject::MaxProjectBytes, actual, problem)) {
        report_.Error({name, 0}, "the index file " + problem);
        return;
    }
    if (expected == actual)
        return;

    std::vector<std::string> want = IndexedContexts(expected), have = IndexedContexts(actual);
    std::string why;
    if (want.size() != have.size()) {
        why = "it has " + std::to_string(have.size()) + " topics, the project " + std::to_string(want.size());
    } else {
        for (size_t i = 0; i < want.size() && why.empty(); ++i)
            if (want[i] != have[i])
                why = "topic " + std::to_string(i) + " is \"" + have[i] + "\" in it and \"" + want[i] + "\" in the project";
        if (why.empty() && Sections(expected) == Sections(actual))
            why = "its sections match, but its block summary is missing or differs from the one qvindex writes, "
                  "which lets the full-text search pass over what cannot match";
        if (why.empty())
            why = "the titles, keywords or text of its topics differ";
    }
    bool stale = IndexOlderThanProject(indexFile, main_.project);
    report_.Error({name, 0}, "the index file does not match the project (" + why + ")" +
                                 (stale ? std::string(", and it is older than the project's files") : "") + rebuild);
}

} // namespace qvcheck
