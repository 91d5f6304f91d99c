// The word list of the Find tab: every word of the help file's topics (their titles and
// text) with the topics it stands in, built on first use topic by topic so that a progress
// bar can show how far it has come.
//
// A word is a run of the language driver's letters and digits (IsCharAlphaNumeric); an
// apostrophe between two letters belongs to it ("don't"). Words are the same without regard
// to case; the list shows each as it is first written, in the order of lstrcmpi (a sorted
// list's order). What is typed is matched the way the Find tab matches by default: each
// typed word stands for the words that begin with it, and a topic is found when it holds
// one of those for every typed word, in any order.
#pragma once

#include <help_project.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace viewer::win95 {

// The words of a text, in order.
std::vector<std::string_view> WordsOf(std::string_view text);

struct WordList {
    std::vector<std::string> words;       // as first written, in the list's order
    std::vector<std::string> folded;      // the same in small letters
    std::vector<std::vector<int>> topics; // the topics each word stands in, in the help file's order

    // The words that begin with one of the words of typed, as indexes into words; every
    // word when typed holds none.
    std::vector<size_t> WordsMatching(std::string_view typed) const;
    // The topics that hold, for every word of typed, a word that begins with it; none when
    // typed holds no word.
    std::vector<int> TopicsMatching(std::string_view typed) const;
};

class WordListBuilder {
public:
    explicit WordListBuilder(const helpproject::HelpProject &project) : project_(project) {}

    size_t total() const { return project_.topics.size(); }
    size_t done() const { return next_; }
    // Reads the words of up to count more topics; false once every topic is read.
    bool Read(size_t count);
    // The list of what was read.
    WordList Finish();

private:
    const helpproject::HelpProject &project_;
    size_t next_ = 0;
    std::unordered_map<std::string, size_t> byFolded_;
    WordList list_; // unsorted until Finish
};

} // namespace viewer::win95
