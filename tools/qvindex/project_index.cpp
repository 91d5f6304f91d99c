#include "project_index.h"

#include "diagnostic_format.h"
#include "help_project.h"
#include "search/index_format.h"
#include "search/writer/index_writer.h"

#include <algorithm>

#include <system_error>

std::filesystem::path DefaultIndexPath(const std::filesystem::path &project) {
    std::filesystem::path path = project;
    path.replace_extension(".xqv");
    return path;
}

std::string IndexMessage::Text(bool color) const { return qvdiag::FormatDiagnostic(file, line, error, problem, color); }

std::vector<std::string> DescrambledIndexLines(const std::string &bytes, size_t offset) {
    std::vector<std::string> lines;
    size_t at = std::max(offset, static_cast<size_t>(IndexHeaderSize));
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line;
        for (size_t i = at; i < end; ++i)
            line += static_cast<char>(bytes[i] ^ IndexMask);
        if (!line.empty() && line.back() == ('\r' ^ IndexMask))
            line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

size_t IndexSectionStart(const std::string &bytes, int section) {
    if (bytes.size() < IndexHeaderSize || section < 0 || section >= IndexSectionCount)
        return 0;
    uint32_t offset = 0;
    for (int i = 0; i < 4; ++i)
        offset |= uint32_t(static_cast<unsigned char>(bytes[4 * section + i])) << (8 * i);
    return offset;
}

size_t BuildResult::Count(bool errors) const {
    size_t n = 0;
    for (const IndexMessage &m : messages)
        n += m.error == errors;
    return n;
}

namespace {

bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

// The project's own file that output names, if any: "" when it names none.
std::string InputNamedBy(const helpproject::HelpProject &project, const std::filesystem::path &output) {
    if (SameFile(output, project.projectFile))
        return project.IsCompiled() ? "the help file" : "the project file";
    for (const auto &file : project.files)
        if (SameFile(output, file))
            return "the topic file " + file.filename().string();
    return "";
}

// The index entry of a topic: from a topic given as an rvalue its texts are moved, from one
// given as an lvalue they are copied.
template <typename T> indexwriter::IndexTopic EntryOf(T &&topic) {
    indexwriter::IndexTopic entry;
    if (!topic.contexts.empty())
        entry.topicId = topic.contexts.front(); // a jump takes the first context string
    entry.title = std::forward<T>(topic).title;
    entry.kKeywords = std::forward<T>(topic).keywords;
    entry.aKeywords = std::forward<T>(topic).associativeKeywords;
    entry.text = std::forward<T>(topic).text;
    return entry;
}

size_t FullTextSize(const helpproject::HelpProject &help) {
    size_t bytes = 0;
    for (const helpproject::Topic &topic : help.topics)
        bytes += (topic.contexts.empty() ? 0 : topic.contexts.front().size()) + topic.title.size() +
                 topic.text.size() + 3;
    return bytes;
}

// The builder's diagnostics where they stand: a topic's at its file and line.
void AddDiagnostics(const std::vector<indexwriter::Diagnostic> &diagnostics, const helpproject::HelpProject &help,
                    std::vector<IndexMessage> &messages) {
    const std::string projectName = help.projectFile.filename().string();
    for (const indexwriter::Diagnostic &d : diagnostics) {
        if (d.topic >= 0 && static_cast<size_t>(d.topic) < help.topics.size()) {
            const helpproject::Topic &topic = help.topics[d.topic];
            messages.push_back({d.error, topic.file, topic.line, d.message});
        } else {
            messages.push_back({d.error, projectName, 0, d.message});
        }
    }
}

} // namespace

bool BuildIndexBytes(const helpproject::HelpProject &help, std::string &bytes, std::vector<IndexMessage> &messages) {
    std::vector<indexwriter::Diagnostic> diagnostics;
    indexwriter::IndexBuilder builder(indexwriter::IndexWriteOptions{}, diagnostics);
    builder.ReserveFullText(FullTextSize(help));
    for (const helpproject::Topic &topic : help.topics)
        builder.Add(EntryOf(topic));
    bool built = builder.errors() == 0 && builder.Finish(bytes);
    AddDiagnostics(diagnostics, help, messages);
    return built;
}

bool IndexOlderThanProject(const std::filesystem::path &index, const helpproject::HelpProject &help) {
    auto older = [&](const std::filesystem::path &source) {
        std::error_code e1, e2;
        auto a = std::filesystem::last_write_time(index, e1), b = std::filesystem::last_write_time(source, e2);
        return !e1 && !e2 && a < b;
    };
    bool stale = older(help.projectFile);
    for (const std::filesystem::path &f : help.files)
        stale = stale || older(f);
    return stale;
}

BuildResult BuildProjectIndex(const std::filesystem::path &project, const std::filesystem::path &output,
                              const BuildOptions &options) {
    BuildResult result;
    const std::string projectName = project.filename().string();
    BuildProgress progress;
    helpproject::ReadOptions readOptions;
    if (options.progress)
        readOptions.progress = [&](const helpproject::ReadProgress &read) {
            progress.topics = read.topics;
            progress.bytesRead = read.bytesRead;
            progress.bytesTotal = read.bytesTotal;
            options.progress(progress);
        };
    helpproject::ProjectResult read = helpproject::ReadHelpFile(project.string(), readOptions);
    if (!read.ok()) {
        result.messages.push_back({true, read.error.file, read.error.line, read.error.message});
        return result;
    }
    helpproject::HelpProject &help = *read.project;
    for (const helpproject::ProjectError &w : help.warnings)
        result.messages.push_back({false, w.file, w.line, w.message});
    result.topics = help.topics.size();
    std::string input = InputNamedBy(help, output);
    if (!input.empty()) {
        result.messages.push_back({true, projectName, 0,
                                   "the output file " + output.string() + " is " + input +
                                       (help.IsCompiled() ? "" : " of the project") + "; nothing is written"});
        return result;
    }

    std::vector<indexwriter::Diagnostic> diagnostics;
    indexwriter::IndexBuilder builder(indexwriter::IndexWriteOptions{}, diagnostics);
    progress.writing = true;
    progress.topicsTotal = help.topics.size();
    builder.ReserveFullText(FullTextSize(help));
    for (helpproject::Topic &topic : help.topics) {
        // Each topic's texts go to the builder and are let go: a long project is held once.
        builder.Add(EntryOf(std::move(topic)));
        if (options.progress) {
            progress.topics = builder.topics();
            options.progress(progress);
        }
    }
    std::string error;
    // With warnings as errors a warning keeps the index from being written, as an error does.
    const bool refused = builder.errors() > 0 || (options.warningsAreErrors && !diagnostics.empty());
    bool written = !refused && builder.WriteTo(output, error);
    AddDiagnostics(diagnostics, help, result.messages);
    if (!written && !refused) {
        result.writeError = error;
        result.messages.push_back({true, output.filename().string(), 0, error});
    }
    result.written = written;
    return result;
}
