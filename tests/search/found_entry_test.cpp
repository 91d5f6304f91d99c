// The found lists' one entry format: built by the keyword links and the full-text search,
// read back by the Topics Found dialog, the Full Text Search dialog and the browser.
#include "search/found_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FoundEntry, IsBuiltWithTheTitleCutToFitAndReadBackByEveryList) {
    struct Case {
        const char *what;
        std::string title, topicId;
        int percentage;
        std::string entry;      // as built
        const char *readId;     // the topic id read back
        int position;           // read back (-1: left alone)
    } cases[] = {
        {"a keyword entry", "Loading Paper", "loading_paper", -1, "Loading Paper\tloading_paper", "loading_paper", -1},
        {"a full-text entry", "Paper Jam", "paper_jam", 42, "Paper Jam\tpaper_jam\t42", "paper_jam", 42},
        {"an empty title", "", "x", 0, "\tx\t0", "x", 0},
        {"a percentage of one digit", "Title", "one", 5, "Title\tone\t5", "one", 5},
        {"a long title cut", std::string(400, 'T'), "id", 7, std::string(294, 'T') + "\tid\t7", "id", 7},
        {"a title cut for a long id", std::string(300, 'T'), std::string(89, 'i'), 99,
         std::string(206, 'T') + "\t" + std::string(89, 'i') + "\t99", nullptr, 99},
    };
    for (const Case &c : cases) {
        char entry[FoundEntrySize];
        BuildFoundEntry(c.title, c.topicId, c.percentage, entry);
        EXPECT_EQ(entry, c.entry) << c.what;
        EXPECT_LE(std::string(entry).size(), static_cast<size_t>(MaxFoundEntryLength)) << c.what;
        // Its length is known before it is built (a full list then builds no entry it refuses).
        EXPECT_EQ(FoundEntryLength(c.title.size(), c.topicId.size(), c.percentage), c.entry.size()) << c.what;
        int16_t position = -1;
        char *id = FoundEntryTopicId(entry, position);
        ASSERT_NE(id, nullptr) << c.what;
        EXPECT_EQ(std::string(id), c.readId ? c.readId : c.topicId) << c.what;
        EXPECT_EQ(position, c.position) << c.what;
    }
}

TEST(FoundEntry, ReadsTheTopicIdWithoutTrailingBlanksAndRefusesAnEntryWithoutATab) {
    struct Case {
        const char *entry, *id;
        int position;
    } cases[] = {
        {"Title\tctx   \t12", "ctx", 12}, {"Title\tctx \t", "ctx", 0}, {"Title\tctx  ", "ctx", -1},
        {"Title\t\t5", "", 5},           {"No tab here", nullptr, -1},
    };
    for (const Case &c : cases) {
        std::string text = c.entry;
        int16_t position = -1;
        char *id = FoundEntryTopicId(text.data(), position);
        if (c.id == nullptr) {
            EXPECT_EQ(id, nullptr) << c.entry;
            continue;
        }
        ASSERT_NE(id, nullptr) << c.entry;
        EXPECT_STREQ(id, c.id) << c.entry;
        EXPECT_EQ(position, c.position) << c.entry;
    }
}

} // namespace
