/*
 * Groups the topics by the name in their first "+" footnote, sorts each group by its order text,
 * and writes each member's neighbours into the topics as indexes into the same vector. Topics
 * without the footnote are left untouched.
 */
#include "browse_sequence.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

namespace helpproject {
namespace {

// The casts to unsigned char are needed because the character functions are undefined for negative
// values.
std::string Key(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    std::string key(s);
    for (char &c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

struct Member {
    std::string order;
    int topic;
};

} // namespace

void LinkBrowseSequences(std::vector<Topic> &topics) {
    std::map<std::string, std::vector<Member>> sequences; // by name
    for (size_t t = 0; t < topics.size(); ++t) {
        auto plus = std::find_if(topics[t].footnotes.begin(), topics[t].footnotes.end(),
                                 [](const Footnote &f) { return f.mark == '+'; });
        if (plus == topics[t].footnotes.end())
            continue;
        std::string_view text = plus->text;
        // With "a:b:005" the name is "a:b" and the order "005"; a plain "005" joins the nameless
        // sequence.
        size_t colon = text.rfind(':');
        std::string name = colon == std::string_view::npos ? std::string() : Key(text.substr(0, colon));
        std::string order = Key(colon == std::string_view::npos ? text : text.substr(colon + 1));
        sequences[name].push_back({std::move(order), static_cast<int>(t)});
    }
    for (auto &[name, members] : sequences) {
        // Orders compare as text, so "10" comes before "9". The sort must be stable to keep topics
        // of equal order in file order.
        std::stable_sort(members.begin(), members.end(),
                         [](const Member &a, const Member &b) { return a.order < b.order; });
        for (size_t i = 0; i < members.size(); ++i) {
            Topic &topic = topics[static_cast<size_t>(members[i].topic)];
            topic.browsePrevious = i == 0 ? -1 : members[i - 1].topic;
            topic.browseNext = i + 1 == members.size() ? -1 : members[i + 1].topic;
        }
    }
}

} // namespace helpproject
