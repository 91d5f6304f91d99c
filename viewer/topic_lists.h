// What the viewer's own lists show of a help file: the name of a topic in a list (History,
// Search) and the help file's K keywords with their topics (Search).
#pragma once

#include <help_project.h>

#include <string>
#include <vector>

namespace viewer {

// A topic as a list names it: its title, else its first context string, else "Topic N".
std::string TopicName(const helpproject::Topic &topic);

struct KeywordEntry {
    std::string keyword;     // as the first topic that carries it writes it
    std::vector<int> topics; // the topics that carry it, in the help file's order, each once
};

// Every K keyword of a help file once, sorted without regard to case;
// keywords are the same without regard to case, and the blanks around them are no part of
// them (empty ones are left out).
std::vector<KeywordEntry> KeywordIndex(const helpproject::HelpProject &project);

} // namespace viewer
