/*
 * Cuts topics into words and finds the words and topics that match typed text. WordListBuilder
 * reads the topics in steps into three parallel vectors, in order of first appearance, and Finish
 * sorts these together into a WordList. Help text and typed text are both cut by WordsOf and
 * folded, so they meet on the same terms. The set operations need ascending topic lists, which
 * holds as long as topic numbers rise along project.topics.
 */
#include "word_list.h"

#include "ansi_text.h"

#include <windows.h>

#include <algorithm>
#include <numeric>

namespace viewer::win95 {
namespace {

bool WordCharacter(char c) { return IsCharAlphaNumeric(c) != 0; }

// The topics in both sorted lists.
std::vector<int> Both(const std::vector<int> &a, const std::vector<int> &b) {
    std::vector<int> out;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

// The topics in either sorted list.
std::vector<int> Either(const std::vector<int> &a, const std::vector<int> &b) {
    std::vector<int> out;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

} // namespace

// The views point into text, so they are good only as long as its characters are.
std::vector<std::string_view> WordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        if (!WordCharacter(text[i])) {
            ++i;
            continue;
        }
        size_t begin = i;
        // Reading text[i - 1] is in range, because a run begins with a word character and an
        // apostrophe is met only after it. "dogs' don't" gives "dogs" and "don't".
        while (i < text.size() &&
               (WordCharacter(text[i]) || (text[i] == '\'' && i + 1 < text.size() && IsCharAlpha(text[i - 1]) &&
                                           IsCharAlpha(text[i + 1]))))
            ++i;
        words.push_back(text.substr(begin, i - begin));
    }
    return words;
}

bool WordListBuilder::Read(size_t count) {
    // next_ keeps the place between calls: ten topics read four at a time answer true, true,
    // false.
    for (; count > 0 && next_ < project_.topics.size(); --count, ++next_) {
        const helpproject::Topic &topic = project_.topics[next_];
        for (std::string_view part : {std::string_view(topic.title), std::string_view(topic.text)})
            for (std::string_view word : WordsOf(part)) {
                std::string folded = Folded(word);
                // The key is copied into the map, not moved, because folded is still needed for
                // the list below.
                auto [at, added] = byFolded_.emplace(folded, list_.words.size());
                if (added) {
                    list_.words.emplace_back(word);
                    list_.folded.push_back(std::move(folded));
                    list_.topics.emplace_back();
                }
                std::vector<int> &topics = list_.topics[at->second];
                if (topics.empty() || topics.back() != topic.number)
                    topics.push_back(topic.number);
            }
    }
    return next_ < project_.topics.size();
}

WordList WordListBuilder::Finish() {
    std::vector<size_t> order(list_.words.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorting indexes instead of the words lets the three vectors be put in the same order
    // afterwards. Words that lstrcmpi holds equal stay in order of first appearance.
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return lstrcmpi(list_.words[a].c_str(), list_.words[b].c_str()) < 0;
    });
    WordList sorted;
    for (size_t i : order) {
        sorted.words.push_back(std::move(list_.words[i]));
        sorted.folded.push_back(std::move(list_.folded[i]));
        sorted.topics.push_back(std::move(list_.topics[i]));
    }
    // The strings have been moved out and byFolded_ still holds places in the unsorted order, so
    // both are cleared together. next_ is left alone.
    list_ = WordList{};
    byFolded_.clear();
    return sorted;
}

std::vector<size_t> WordList::WordsMatching(std::string_view typed) const {
    std::vector<std::string> prefixes;
    for (std::string_view w : WordsOf(typed))
        prefixes.push_back(Folded(w));
    std::vector<size_t> matching;
    for (size_t i = 0; i < words.size(); ++i) {
        bool begins = prefixes.empty();
        for (const std::string &p : prefixes)
            begins = begins || folded[i].starts_with(p);
        if (begins)
            matching.push_back(i);
    }
    return matching;
}

std::vector<int> WordList::TopicsMatching(std::string_view typed) const {
    std::vector<std::string_view> typedWords = WordsOf(typed);
    std::vector<int> found;
    for (size_t n = 0; n < typedWords.size(); ++n) {
        const std::string prefix = Folded(typedWords[n]);
        std::vector<int> forThisWord;
        for (size_t i = 0; i < words.size(); ++i)
            if (folded[i].starts_with(prefix))
                forThisWord = Either(forThisWord, topics[i]);
        // Topics are united within one typed word and intersected across them. If "pri" gives 1,
        // 2, 3 and "pap" gives 3, 4, the result is 3. The first word must set found, since
        // intersecting with the empty start would leave nothing.
        found = n == 0 ? forThisWord : Both(found, forThisWord);
    }
    return found;
}

} // namespace viewer::win95
