// The help file's own keywords as the Windows 95 viewer looks them up: a macro's list, the
// topics that carry them (K or A, without regard to case), and the Index.
#include <win95/keywords.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using viewer::win95::KeywordKind;

helpproject::HelpProject Project() {
    helpproject::HelpProject p;
    auto topic = [&p](std::string title, std::vector<std::string> k, std::vector<std::string> a) {
        helpproject::Topic t;
        t.number = int(p.topics.size());
        t.title = std::move(title);
        t.keywords = std::move(k);
        t.associativeKeywords = std::move(a);
        p.topics.push_back(std::move(t));
    };
    topic("Loading Paper", {"paper", "loading paper", " Paper tray "}, {"paper"});
    topic("Paper Sizes", {"Paper", "A4", "paper"}, {"paper"});
    topic("Jams", {"paper jam", "\xC4rger"}, {"trouble"});
    topic("Nothing", {}, {});
    return p;
}

TEST(Keywords, AMacrosListIsSplitAtSemicolonsWithoutItsBlanks) {
    struct Case {
        const char *list;
        std::vector<std::string> keywords;
    };
    const Case cases[] = {
        {"paper", {"paper"}},
        {"a;b", {"a", "b"}},
        {"  paper tray ; A4;", {"paper tray", "A4"}},
        {";;", {}},
        {"", {}},
        {"one;;two", {"one", "two"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(viewer::win95::SplitKeywords(c.list), c.keywords);
    }
}

TEST(Keywords, TopicsCarryingAKeywordAreFoundWithoutRegardToCaseEachOnce) {
    const helpproject::HelpProject project = Project();
    struct Case {
        const char *list;
        KeywordKind kind;
        std::vector<int> topics;
    };
    const Case cases[] = {
        {"paper", KeywordKind::K, {0, 1}},          // "Paper" and "paper" in topic 1 count once
        {"PAPER", KeywordKind::K, {0, 1}},
        {"paper tray", KeywordKind::K, {0}},        // the topic's blanks are not part of it
        {"pap", KeywordKind::K, {}},                // a keyword is whole, not its beginning
        {"A4;paper jam", KeywordKind::K, {1, 2}},
        {"\xE4rger", KeywordKind::K, {2}},          // small letters of the code page too
        {"trouble", KeywordKind::K, {}},            // an A keyword, not a K one
        {"trouble", KeywordKind::A, {2}},
        {"paper", KeywordKind::A, {0, 1}},
        {";", KeywordKind::K, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(viewer::win95::TopicsWithKeywords(project, c.list, c.kind), c.topics);
    }
}

TEST(Keywords, TheIndexListsEachKKeywordOnceAsFirstWrittenWithItsTopics) {
    const auto index = viewer::win95::KeywordIndex(Project());
    std::vector<std::string> keywords;
    for (const auto &e : index)
        keywords.push_back(e.keyword);
    EXPECT_EQ(keywords, (std::vector<std::string>{"paper", "loading paper", "Paper tray", "A4", "paper jam", "\xC4rger"}));
    EXPECT_EQ(index[0].topics, (std::vector<int>{0, 1}));
    EXPECT_EQ(index[3].topics, (std::vector<int>{1}));
}

} // namespace
