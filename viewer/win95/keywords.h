// The help file's own keywords as the Windows 95 viewer looks them up: the K keywords (the
// Index, KLink) and the A keywords (ALink) of its topics, from the help project model, so a
// project's topic files and a compiled file give the same answers.
//
// A keyword matches without regard to case (the language driver's small letters); the blanks
// around it are not part of it. The Index lists each K keyword once, as the first topic that
// carries it writes it.
#pragma once

#include <help_project.h>

#include <string>
#include <string_view>
#include <vector>

namespace viewer::win95 {

enum class KeywordKind { K, A };

// The keywords a macro's list names: split at ";", the blanks around each dropped, empty
// ones left out.
std::vector<std::string> SplitKeywords(std::string_view list);

// The topics that carry one of the keywords of list, in the help file's order, each once.
std::vector<int> TopicsWithKeywords(const helpproject::HelpProject &project, std::string_view list,
                                    KeywordKind kind);

struct IndexEntry {
    std::string keyword;
    std::vector<int> topics; // in the help file's order
};
// Every K keyword of the help file once, with its topics, in the order they first appear.
std::vector<IndexEntry> KeywordIndex(const helpproject::HelpProject &project);

} // namespace viewer::win95
