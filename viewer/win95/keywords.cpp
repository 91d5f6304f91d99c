/*
 * Turns a semicolon-separated keyword list into topic numbers, and a project's topics into an
 * index of keywords. Both lookups compare keywords trimmed and folded, so the typed side and the
 * topic's side must go through the same steps to meet. No result is kept between calls: each
 * lookup walks the project's topics again.
 */
#include "keywords.h"

#include "ansi_text.h"

#include <unordered_map>

namespace viewer::win95 {
namespace {

const std::vector<std::string> &KeywordsOf(const helpproject::Topic &topic, KeywordKind kind) {
    return kind == KeywordKind::K ? topic.keywords : topic.associativeKeywords;
}

} // namespace

std::vector<std::string> SplitKeywords(std::string_view list) {
    std::vector<std::string> keywords;
    while (!list.empty()) {
        size_t semicolon = list.find(';');
        std::string_view one = Trimmed(list.substr(0, semicolon));
        if (!one.empty())
            keywords.emplace_back(one);
        // Without the npos case the loop would not end: npos + 1 wraps to 0, and substr(0) is the
        // whole list again. "a; ;b" gives "a" and "b".
        list = semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
    }
    return keywords;
}

std::vector<int> TopicsWithKeywords(const helpproject::HelpProject &project, std::string_view list,
                                    KeywordKind kind) {
    std::vector<std::string> wanted;
    for (const std::string &k : SplitKeywords(list))
        wanted.push_back(Folded(k));
    std::vector<int> found;
    for (const helpproject::Topic &topic : project.topics) {
        bool carries = false;
        for (const std::string &k : KeywordsOf(topic, kind)) {
            const std::string mine = Folded(Trimmed(k));
            for (const std::string &w : wanted)
                carries = carries || mine == w;
        }
        if (carries)
            found.push_back(topic.number);
    }
    return found;
}

std::vector<IndexEntry> KeywordIndex(const helpproject::HelpProject &project) {
    std::vector<IndexEntry> index;
    std::unordered_map<std::string, size_t> byKey;
    for (const helpproject::Topic &topic : project.topics)
        for (const std::string &written : topic.keywords) {
            std::string_view keyword = Trimmed(written);
            if (keyword.empty())
                continue;
            // index.size() is the place a new entry is about to take. For a known key emplace
            // keeps the old place, so "Paper" and a later "paper" share one entry, spelled
            // "Paper".
            auto [at, added] = byKey.emplace(Folded(keyword), index.size());
            if (added)
                index.push_back(IndexEntry{std::string(keyword), {}});
            std::vector<int> &topics = index[at->second].topics;
            // Looking at the last number is enough, because one topic's keywords are read in a
            // row.
            if (topics.empty() || topics.back() != topic.number)
                topics.push_back(topic.number);
        }
    return index;
}

} // namespace viewer::win95
