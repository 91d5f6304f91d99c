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
    virtual bool Read(TopicTable &table, const TopicEntry &entry, Topic &topic, ProjectError &error) = 0;
    // About how many bytes are left to scan (none when the source holds its topics at once).
    virtual std::uintmax_t BytesLeft() const { return 0; }
};

// The context strings of a table's entries, found without regard to ASCII case: an open
// table of places (a topic, and which of its context strings), probed by the string's hash;
// the strings themselves stay in the entries.
class ContextIndex {
public:
    // The topic that has the context string, or -1.
    int Find(std::string_view context, const TopicEntries &entries) const;
    // Adds the context string `which` of topic (in entries), which no topic has yet.
    void Add(int topic, uint32_t which, const TopicEntries &entries);

private:
    struct Slot {
        uint32_t hash = 0;  // of the string: most slots probed are passed over by it alone
        uint32_t topic = 0; // the topic's number + 1; 0 for an empty slot
        uint32_t which = 0;
    };
    void Insert(Slot slot);
    std::vector<Slot> slots_; // a power of two of them, at most half in use
    size_t used_ = 0;
};

class TopicTable {
public:
    TopicTable() = default;
    explicit TopicTable(std::unique_ptr<TopicSource> source) : source_(std::move(source)) {}

    // Scans until the table holds topic `number`, or to the end (ScanAll); false when a
    // problem stopped the scan before (problem()).
    bool ScanTo(int number);
    bool ScanAll();
    // The topic with the context string (any case), scanning until one has it; -1 when none
    // does as far as the scan could come.
    int FindContext(std::string_view context);
    const TopicEntries &entries() const { return entries_; }
    TopicEntries &entries() { return entries_; } // for the sources
    // Scans the next part; false when nothing is left or a problem stopped the scan.
    bool ScanStep();
    bool Done() const { return problem_ || !source_ || !source_->More(); }
    std::uintmax_t BytesLeft() const { return Done() ? 0 : source_->BytesLeft(); }
    const ProjectError *problem() const { return problem_ ? &*problem_ : nullptr; }
    bool Read(int number, Topic &topic, ProjectError &error);

    // For the sources. Adds the next topic's entry (its number is its place in the table)
    // with its context strings. A context string that a topic has already stays that topic's;
    // with refuseClash the entry is not added then. Answers the first such context string of
    // the entry and the topic that has it, or -1.
    std::pair<int, std::string> Add(TopicEntry &&entry, bool refuseClash = false);
    // In each topic file scanned, the first use of each control word the reader does not
    // know, and of each the viewer does not draw.
    std::vector<NamedLine> unknownControlWords, undrawnControlWords;
    // The faces of the font tables scanned so far (HelpProject::Fonts); a compiled file's all.
    std::vector<FontFace> fonts;

private:
    bool ScanOnce();

    std::unique_ptr<TopicSource> source_;
    TopicEntries entries_;
    ContextIndex contexts_;
    std::optional<ProjectError> problem_;
};


} // namespace helpproject
