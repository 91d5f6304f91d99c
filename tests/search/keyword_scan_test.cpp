// Keyword matching: which keyword fields a keyword list of KLINK or ALINK finds.
#include "search/keyword_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MatchCase {
    const char *macroList; // as the macro gives it; the lookup appends ";"
    const char *field;     // the keyword field of the line, after its second tab
    int matches;           // keywords of the list that the line carries
};

std::ostream &operator<<(std::ostream &out, const MatchCase &c) {
    return out << "list \"" << c.macroList << "\" on field \"" << c.field << "\"";
}

class KeywordMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(KeywordMatching, CountsTheKeywordsTheLineCarries) {
    const MatchCase &c = GetParam();
    std::string line = std::string("IDH_T\tTitle\t") + c.field + static_cast<char>('\n' ^ IndexMask);
    std::string list = std::string(c.macroList) + ";";
    EXPECT_EQ(CountLineKeywords(line, list), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordMatching,
    ::testing::Values(
        MatchCase{"print", "print;printer;", 1},
        MatchCase{"print", "xyz; print;", 1},       // one space after the ";"
        MatchCase{"print", "xyz;  print;", 0},      // two spaces
        MatchCase{"print", "reprint;", 0},
        MatchCase{"print", "print job;", 0},
        MatchCase{"print", "reprint;print;color print;", 1}, // a later occurrence counts
        MatchCase{"print", "color print;print;", 1},
        MatchCase{"print", " print;", 1},           // one space after the second tab
        MatchCase{"print", "printer;", 0},
        MatchCase{"print", "print", 0},             // no ";": the line end does not count
        MatchCase{"Print", "print;", 0},            // case matters
        MatchCase{"print", "Print;", 0},
        MatchCase{" print", "print;", 1},           // spaces in front are dropped
        MatchCase{"  print", "a; print;", 1},
        MatchCase{"print ", "print;", 0},           // a space before ";" belongs to the keyword
        MatchCase{"print ", "print ;", 1},
        MatchCase{"print job", "print job;", 1},
        MatchCase{"print;printer", "print;printer;", 2},
        MatchCase{"fax;print", "print;", 1},
        MatchCase{"fax;modem", "print;", 0},
        // The empty keyword: two ";" in a row, or a list that already ends with ";".
        MatchCase{"", "a;;b;", 1},
        MatchCase{"", ";a;", 1},
        MatchCase{"", "a; ;", 1},
        MatchCase{"", "a;b;", 0},
        MatchCase{"print;", "print;", 1},           // print and the empty keyword
        MatchCase{"print;", "print;;", 2},
        MatchCase{"a;;b", "x;", 0}));

TEST(KeywordMatching, ALineWithFewerThanTwoTabsCarriesNothing) {
    EXPECT_EQ(CountLineKeywords("IDH_T\tprint;", "print;"), 0);
    EXPECT_EQ(CountLineKeywords("print;", "print;"), 0);
}

TEST(KeywordMatching, TheTitleIsNotSearched) {
    EXPECT_EQ(CountLineKeywords("IDH_T\tprint;\tfax;", "print;"), 0);
}

TEST(NextKeywordPattern, TakesEachKeywordWithItsSemicolon) {
    std::string_view list = "print; printer;  fax ;tail", pattern;
    ASSERT_TRUE(NextKeywordPattern(list, pattern));
    EXPECT_EQ(pattern, "print;");
    ASSERT_TRUE(NextKeywordPattern(list, pattern));
    EXPECT_EQ(pattern, "printer;");
    ASSERT_TRUE(NextKeywordPattern(list, pattern));
    EXPECT_EQ(pattern, "fax ;");
    EXPECT_FALSE(NextKeywordPattern(list, pattern)); // "tail" has no ";"
}

TEST(BuildKeywordEntry, CutsTheContextStringAndThenTheTitle) {
    char entry[FoundEntrySize];
    BuildKeywordEntry("IDH_A", "Printing", entry);
    EXPECT_STREQ(entry, "Printing\tIDH_A");

    std::string id(50, 'i'), title(400, 't');
    BuildKeywordEntry(id, title, entry);
    std::string built = entry;
    ASSERT_EQ(built.size(), static_cast<size_t>(MaxFoundEntryLength));
    EXPECT_EQ(built.substr(built.find('\t') + 1), std::string(MaxTopicIdLength, 'i'));
}

} // namespace
