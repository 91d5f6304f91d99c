// Help Topics, the Windows 95 viewer's dialog of its contents, index and full-text search:
// one dialog, captioned "Help Topics: " and the help file's title, with the tabs Contents
// (only when the help file has a contents file), Index and Find. Finder() opens it on the tab
// last used, Contents() on Contents, Search() on Index and Find() on Find.
//
// Between openings each help window keeps, for the help file it shows (a jump into another
// help file starts afresh): the contents file read, the books open and the entry last
// chosen, the index and what its field holds, the word list once built and what the Find
// tab's field holds, and the tab last used.
#pragma once

#include "contents_file.h"
#include "keywords.h"
#include "word_list.h"

#include <help_project.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace viewer {
class Instance;
}

namespace viewer::win95 {

enum class HelpTopicsTab { Contents, Index, Find, LastUsed };

struct HelpTopicsMemory {
    std::string helpFile; // the help file it belongs to
    std::shared_ptr<const helpproject::HelpProject> project; // and its model
    std::optional<ContentsFile> contents; // none without a contents file
    std::set<size_t> openBooks;           // entries of the contents file
    size_t chosenEntry = 0;
    std::vector<IndexEntry> index;
    std::string indexTyped;        // what the Index tab's field holds
    std::optional<WordList> words; // built the first time the Find tab shows
    std::string findTyped;         // what the Find tab's field holds
    HelpTopicsTab lastTab = HelpTopicsTab::Contents;
};

// What the help window keeps for the help file it shows now (made anew for another file).
std::shared_ptr<HelpTopicsMemory> MemoryOf(Instance &instance);

// Opens Help Topics over the help window on a tab (Contents falls back to Index when there is
// no contents file) and, when the person chose a topic or a contents entry's macro, carries
// it out once the dialog has gone.
void ShowHelpTopics(Instance &instance, HelpTopicsTab tab);

} // namespace viewer::win95
