#include "project_index.h"

#include "diagnostic_format.h"
#include "help_project.h"
#include "search/index_format.h"
#include "search/writer/index_writer.h"

#include <algorithm>
#include <optional>

#include <system_error>

std::filesystem::path DefaultIndexPath(const std::filesystem::path &project) {
    std::filesystem::path path = project;
    // Only the last extension is replaced: A.B.HPJ gives A.B.xqv, and a name without an extension
    // gains one.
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
    // The comparison adds 1 or 0, so Count(true) gives the errors and Count(false) the warnings.
    for (const IndexMessage &m : messages)
        n += m.error == errors;
    return n;
}

namespace {

// Compares the files themselves, not the spelling of their paths, so a link or a relative path
// still matches. A path that does not exist, such as an output not yet written, counts as
// different and throws nothing.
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

constexpr size_t kWriteBytes = size_t{1} << 20; // the index file is written in pieces of this size

// The index entry of a topic: its texts moved from it.
indexwriter::IndexTopic EntryOf(helpproject::Topic &&topic) {
    indexwriter::IndexTopic entry;
    if (!topic.contexts.empty())
        entry.topicId = topic.contexts.front(); // a jump takes the first context string
    entry.title = std::move(topic.title);
    entry.kKeywords = std::move(topic.keywords);
    entry.aKeywords = std::move(topic.associativeKeywords);
    entry.text = std::move(topic.text);
    return entry;
}

// The index entry of a topic's entry: all but the text.
indexwriter::IndexTopic EntryOf(const helpproject::TopicEntry &topic) {
    indexwriter::IndexTopic entry;
    if (!topic.contexts.empty())
        entry.topicId = topic.contexts.front();
    entry.title = topic.title;
    entry.kKeywords = topic.keywords;
    entry.aKeywords = topic.associativeKeywords;
    return entry;
}

// The builder's diagnostics where they stand: a topic's at its file and line.
void AddDiagnostics(const std::vector<indexwriter::Diagnostic> &diagnostics, const helpproject::HelpProject &help,
                    std::vector<IndexMessage> &messages) {
    const std::string projectName = help.projectFile.filename().string();
    for (const indexwriter::Diagnostic &d : diagnostics) {
        if (const helpproject::TopicEntry *topic = help.FindTopic(d.topic))
            messages.push_back({d.error, topic->file, topic->line, d.message});
        else
            messages.push_back({d.error, projectName, 0, d.message});
    }
}

} // namespace

bool StreamIndex(const helpproject::HelpProject &help, const IndexStream &stream, std::vector<IndexMessage> &messages) {
    const helpproject::TopicEntries &entries = help.Topics();
    // The head, from the entries: what the file holds before its full-text lines.
    std::vector<indexwriter::Diagnostic> planned;
    indexwriter::IndexBuilder plan(indexwriter::IndexWriteOptions{}, planned);
    for (const helpproject::TopicEntry &entry : entries)
        plan.Add(EntryOf(entry));
    std::string head;
    const bool planOk = plan.Head(head);
    if (planOk && stream.put)
        stream.put(head);
    // Then each topic whole, its full-text line put as it is made.
    std::vector<indexwriter::Diagnostic> diagnostics;
    indexwriter::IndexBuilder builder(indexwriter::IndexWriteOptions{}, diagnostics);
    if (planOk && stream.put)
        builder.SendFullTextTo(stream.put);
    else
        builder.SendFullTextTo([](std::string_view) {});
    std::vector<IndexMessage> unread;
    helpproject::Topic topic;
    for (size_t n = 0; n < entries.size(); ++n) {
        helpproject::ProjectError problem;
        if (help.ReadTopic(static_cast<int>(n), topic, problem)) {
            if (stream.topicRead)
                stream.topicRead(topic);
            builder.Add(EntryOf(std::move(topic)));
        } else {
            // The entry stands in for it, so that the topics after it keep their numbers.
            unread.push_back({true, problem.file, problem.line, problem.message});
            builder.Add(EntryOf(entries[n]));
        }
        if (stream.progress)
            stream.progress(n + 1);
    }
    std::string again;
    bool built = planOk && unread.empty() && builder.errors() == 0 && builder.Head(again);
    AddDiagnostics(diagnostics, help, messages);
    messages.insert(messages.end(), unread.begin(), unread.end());
    if (built && again != head) {
        // Cannot be, as the builder's keyword sections never depend on a text.
        messages.push_back({true, help.projectFile.filename().string(), 0,
                            "the index's keyword sections came out other than laid out"});
        built = false;
    }
    std::string withSummary;
    if (built && !builder.Head(withSummary, true)) {
        AddDiagnostics({diagnostics.end() - 1, diagnostics.end()}, help, messages);
        built = false;
    }
    if (built && withSummary != head && stream.summarised)
        stream.summarised(withSummary);
    return built;
}

bool BuildIndexBytes(const helpproject::HelpProject &help, std::string &bytes, std::vector<IndexMessage> &messages) {
    IndexStream stream;
    size_t headSize = 0;
    stream.put = [&bytes, &headSize](std::string_view piece) {
        if (bytes.empty())
            headSize = piece.size(); // the first piece is the head
        bytes += piece;
    };
    stream.summarised = [&bytes, &headSize](std::string_view head) { bytes.replace(0, headSize, head); };
    return StreamIndex(help, stream, messages);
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
    const helpproject::HelpProject &help = *read.project;
    for (const helpproject::ProjectError &w : help.warnings)
        result.messages.push_back({false, w.file, w.line, w.message});
    result.topics = help.TopicCount();
    std::string input = InputNamedBy(help, output);
    if (!input.empty()) {
        result.messages.push_back({true, projectName, 0,
                                   "the output file " + output.string() + " is " + input +
                                       (help.IsCompiled() ? "" : " of the project") + "; nothing is written"});
        return result;
    }

    progress.writing = true;
    progress.topicsTotal = result.topics;
    // The index goes to its temporary file as it is made; the file is opened with the first
    // bytes, so a build refused before any (a topic's error) opens none.
    indexwriter::ReplacingFile file;
    bool opened = false, failed = false;
    size_t firstHeadSize = 0;
    std::string error, pending; // bytes not written yet: they go in large writes
    auto flush = [&] {
        if (!failed && !pending.empty())
            failed = !file.Write(pending, error);
        pending.clear();
    };
    IndexStream stream;
    stream.put = [&](std::string_view bytes) {
        if (failed)
            return;
        if (!opened) {
            firstHeadSize = bytes.size(); // the first bytes put are the head
            failed = !(opened = file.Open(output, error));
        }
        pending += bytes;
        if (pending.size() >= kWriteBytes)
            flush();
    };
    if (options.progress)
        stream.progress = [&](size_t topics) {
            progress.topics = topics;
            options.progress(progress);
        };
    // A file with a block summary has a head of its own, known at the end: it goes to a
    // second temporary file, then the full-text lines copied from the first one.
    std::optional<std::string> summaryHead;
    stream.summarised = [&](std::string_view head) { summaryHead.emplace(head); };
    std::vector<IndexMessage> messages;
    const bool built = StreamIndex(help, stream, messages);
    flush();
    indexwriter::ReplacingFile withSummary;
    if (built && !failed && opened && summaryHead) {
        failed = !(withSummary.Open(output, error) && withSummary.Write(*summaryHead, error) &&
                   withSummary.CopyFrom(file, firstHeadSize, error));
    }
    // The build's messages follow the project's warnings. With warnings as errors a warning
    // (the project's too) keeps the index from being written, as an error does.
    result.messages.insert(result.messages.end(), messages.begin(), messages.end());
    const bool warned =
        std::any_of(result.messages.begin(), result.messages.end(), [](const IndexMessage &m) { return !m.error; });
    const bool refused = !built || (options.warningsAreErrors && warned);
    bool written = !refused && !failed && opened && (summaryHead ? withSummary : file).Commit(error);
    if (!written && !refused) {
        result.writeError = error;
        result.messages.push_back({true, output.filename().string(), 0, error});
    }
    result.written = written;
    return result;
}
