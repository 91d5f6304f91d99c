/*
 * Builds what the viewer's lists show from a project's topics. The keyword index is made in one
 * pass: each keyword is trimmed and folded to lower case as the key of a sorted map, whose entries
 * gather topic indexes and are then moved out in key order. Topic names come from a separate
 * fallback chain.
 */
#include "topic_lists.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

namespace viewer {
namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string Folded(std::string_view s) {
    std::string folded(s);
    for (char &c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

} // namespace

std::string TopicName(const helpproject::Topic &topic) {
    if (!topic.title.empty())
        return topic.title;
    if (!topic.contexts.empty())
        return topic.contexts.front();
    return "Topic " + std::to_string(topic.number);
}

std::vector<KeywordEntry> KeywordIndex(const helpproject::HelpProject &project) {
    std::map<std::string, KeywordEntry> byFolded; // sorted by the folded keyword
    for (size_t t = 0; t < project.topics.size(); ++t)
        for (const std::string &written : project.topics[t].keywords) {
            std::string_view keyword = Trimmed(written);
            if (keyword.empty())
                continue;
            // " Print" and "print " both land on the key "print"; the entry keeps the spelling met
            // first, here "Print".
            KeywordEntry &entry = byFolded[Folded(keyword)];
            if (entry.keyword.empty())
                entry.keyword = std::string(keyword);
            // Topics are visited in ascending order, so a repeat within one topic can only be the
            // last index stored.
            if (entry.topics.empty() || entry.topics.back() != static_cast<int>(t))
                entry.topics.push_back(static_cast<int>(t));
        }
    std::vector<KeywordEntry> index;
    index.reserve(byFolded.size());
    for (auto &[folded, entry] : byFolded)
        index.push_back(std::move(entry));
    return index;
}

} // namespace viewer
