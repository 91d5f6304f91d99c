// The Find tab's word list: the words of the topics, built part by part, and what a typed
// text matches.
#include <win95/word_list.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using viewer::win95::WordList;
using viewer::win95::WordListBuilder;

// The views are copied into strings so that the result compares directly with a vector of expected
// words.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> out;
    for (std::string_view w : viewer::win95::WordsOf(text))
        out.emplace_back(w);
    return out;
}

TEST(WordList, WordsAreRunsOfLettersAndDigits) {
    struct Case {
        const char *text;
        std::vector<std::string> words;
    };
    // An apostrophe stays inside a word but is dropped at its edges, a hyphen splits, and accented
    // letters are single bytes above 0x7F.
    const Case cases[] = {
        {"Load the paper.", {"Load", "the", "paper"}},
        {"A4\t210 \xD7 297 mm", {"A4", "210", "297", "mm"}}, // the multiplication sign is no letter
        {"don't 'quoted' it's", {"don't", "quoted", "it's"}},
        {"self-adhesive", {"self", "adhesive"}},
        {"caf\xE9 na\xEFve", {"caf\xE9", "na\xEFve"}},
        {"  ", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Words(c.text), c.words);
    }
}

helpproject::HelpProject Project() {
    helpproject::HelpProject p;
    const char *texts[][2] = {
        {"Loading Paper", "Load the paper tray.\n"},
        {"Paper Jams", "A jammed sheet: open the cover.\n"},
        {"Cleaning", "Clean the print head; paper dust jams it.\n"},
    };
    for (const auto &t : texts) {
        helpproject::Topic topic;
        // Taken before the push, so the numbers are 0, 1 and 2, which the expected topic lists
        // below rely on.
        topic.number = int(p.topics.size());
        topic.title = t[0];
        topic.text = t[1];
        p.topics.push_back(topic);
    }
    return p;
}

// Read returns false on the call that takes the last topics, so the loop counts one call too few
// and the check adds it back. With 3 topics and part 2, Read gives true then false: parts is 1,
// and 1 + 1 equals (3 + 2 - 1) / 2. part must not be 0, and the project needs at least one topic,
// or the expected count would be 0.
WordList Built(const helpproject::HelpProject &project, size_t part) {
    WordListBuilder builder(project);
    size_t parts = 0;
    while (builder.Read(part))
        ++parts;
    EXPECT_EQ(builder.done(), project.topics.size());
    EXPECT_EQ(parts + 1, (project.topics.size() + part - 1) / part) << "read in parts of " << part;
    return builder.Finish();
}

TEST(WordList, EachWordOnceAsFirstWrittenInTheListsOrderWithItsTopics) {
    const helpproject::HelpProject project = Project();
    const WordList list = Built(project, 1);
    EXPECT_EQ(Built(project, 3).words, list.words) << "the parts do not change the list";
    // The order ignores case, so "jammed" comes before "Jams". A title is read before its text:
    // "Paper" keeps the capital of the first title though "paper" follows in that topic's text.
    EXPECT_EQ(list.words, (std::vector<std::string>{"A", "Clean", "Cleaning", "cover", "dust", "head", "it", "jammed",
                                                    "Jams", "Load", "Loading", "open", "Paper", "print", "sheet", "the",
                                                    "tray"}));
    auto topicsOf = [&list](const std::string &word) {
        for (size_t i = 0; i < list.words.size(); ++i)
            if (list.words[i] == word)
                return list.topics[i];
        // No topic has the number -1, so a word missing from the list fails the comparison.
        return std::vector<int>{-1};
    };
    EXPECT_EQ(topicsOf("Paper"), (std::vector<int>{0, 1, 2})) << "\"paper\" in the text counts as Paper";
    EXPECT_EQ(topicsOf("Jams"), (std::vector<int>{1, 2}));
    EXPECT_EQ(topicsOf("the"), (std::vector<int>{0, 1, 2}));
}

TEST(WordList, TypedWordsMatchTheWordsThatBeginWithThemAndTopicsHoldingAllOfThem) {
    const WordList list = Built(Project(), 2);
    struct Case {
        const char *typed;
        std::vector<std::string> words;
        std::vector<int> topics;
    };
    // Matching words are gathered for all typed words and come in the list's order, not the typed
    // one; topics are intersected. For "jam paper", "jam" gives topics 1 and 2, "paper" gives 0, 1
    // and 2, leaving 1 and 2.
    const Case cases[] = {
        {"jam", {"jammed", "Jams"}, {1, 2}},
        {"JAM", {"jammed", "Jams"}, {1, 2}},
        {"clean", {"Clean", "Cleaning"}, {2}},
        {"jam paper", {"jammed", "Jams", "Paper"}, {1, 2}},
        {"paper load", {"Load", "Loading", "Paper"}, {0}},
        {"jam load", {"jammed", "Jams", "Load", "Loading"}, {}}, // no topic holds both
        {"zebra", {}, {}},
        {"", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> words;
        for (size_t w : list.WordsMatching(c.typed))
            words.push_back(list.words[w]);
        // The empty case's words column is not used here, but its empty topics list is still
        // checked below.
        if (*c.typed)
            EXPECT_EQ(words, c.words);
        else
            EXPECT_EQ(words, list.words) << "nothing typed: every word";
        EXPECT_EQ(list.TopicsMatching(c.typed), c.topics);
    }
}

TEST(WordList, AHelpFileWithoutTopicsHasNoWords) {
    helpproject::HelpProject empty;
    WordListBuilder builder(empty);
    // With nothing to read the very first call returns false, and Finish still gives a list.
    EXPECT_FALSE(builder.Read(10));
    EXPECT_TRUE(builder.Finish().words.empty());
}

} // namespace
