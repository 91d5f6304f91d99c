// A help file's topics, as HelpProject holds them: the table of every topic's entry (its
// names, title, keywords, entry macros, where it stands) with the context strings that find
// them, filled by the source as it scans the help file, and each topic's content, which the
// source reads when it is asked for. The table answers HelpProject's questions about its
// topics (help_project.h) and scans only as far as each question needs.
//
// One thread: the viewer's (or a tool's). A question that scans changes the table; nothing
// here is locked.
#pragma once

#include "help_project.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace helpproject {

// Where a table's topics come from: a help project's topic files (project_file.cpp), a
// compiled help file (compiled_project.cpp), or topics made in memory (SetTopics).
class TopicSource {
public:
    virtual ~TopicSource() = default;
    // Whether part of the help file is not scanned yet.
    virtual bool More() const = 0;
    // Scans the next part (a project's next topic file) into the table (TopicTable::Add);
    // false with error set when that part holds a problem, and then nothing more is asked.
    virtual bool ScanNext(TopicTable &table, ProjectError &error) = 0;
    // The content of a topic of the table, read now; false with error set when it cannot be.
    virtual bool Read(const TopicTable &table, const TopicEntry &entry, Topic &topic, ProjectError &error) = 0;
};

class TopicTable {
public:
    TopicTable() = default;
    explicit TopicTable(std::unique_ptr<TopicSource> source) : source_(std::move(source)) {}

    // Scans until the table holds topic `number`, or to the end (ScanAll); false when a
    // problem stopped the scan before (problem()).
    bool ScanTo(int number);
    bool ScanAll();
    // The topic with the context string (lower-cased), scanning until one has it; -1 when
    // none does as far as the scan could come.
    int FindLowered(const std::string &lowered);
    const TopicEntries &entries() const { return entries_; }
    const ProjectError *problem() const { return problem_ ? &*problem_ : nullptr; }
    bool Read(int number, Topic &topic, ProjectError &error);

    // For the sources. Adds the next topic's entry (its number is its place in the table)
    // with its context strings; a context string that a topic has already stays that topic's.
    void Add(TopicEntry entry);
    // The first context string of entry that a topic of the table has already, and that
    // topic; -1 when there is none (no scan).
    std::pair<int, std::string> Clash(const TopicEntry &entry) const;
    // In each topic file scanned, the first use of each control word the reader does not know.
    std::vector<NamedLine> unknownControlWords;

private:
    bool ScanOnce();

    std::unique_ptr<TopicSource> source_;
    TopicEntries entries_;
    std::unordered_map<std::string, int> contexts_; // lower-cased
    std::optional<ProjectError> problem_;
};

// Context strings are the same without regard to ASCII case: the table's key for one.
std::string LoweredContext(std::string_view context);

} // namespace helpproject
