// lstrcmp and lstrcmpi: ANSI texts in the language driver's order.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct OrderCase {
    const char *a;
    const char *b;
    int caseIgnored; // lstrcmpi(a, b)
    int withCase;    // lstrcmp(a, b)
};

std::ostream &operator<<(std::ostream &out, const OrderCase &c) {
    return out << '"' << c.a << "\" against \"" << c.b << '"';
}

class AnsiOrder : public ::testing::TestWithParam<OrderCase> {};

// Both ways round: b against a answers the opposite.
TEST_P(AnsiOrder, ComparesAsTheLanguageDriverSorts) {
    const OrderCase &c = GetParam();
    EXPECT_EQ(lstrcmpi(c.a, c.b), c.caseIgnored);
    EXPECT_EQ(lstrcmpi(c.b, c.a), -c.caseIgnored);
    EXPECT_EQ(lstrcmp(c.a, c.b), c.withCase);
    EXPECT_EQ(lstrcmp(c.b, c.a), -c.withCase);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiOrder,
    ::testing::Values(
        // Accented letters beside their base letters, after the unaccented one.
        OrderCase{"Apfel", "\xC4pfel", -1, -1}, OrderCase{"\xC4pfel", "Apfelbaum", -1, -1},
        OrderCase{"\xC4pfel", "Zebra", -1, -1}, OrderCase{"\xC4rger", "Apfel", 1, 1},
        OrderCase{"Eclair", "\xC9" "clair", -1, -1}, OrderCase{"Ecke", "\xC9" "clair", -1, -1},
        OrderCase{"\xC9" "clair", "Ecole", -1, -1}, OrderCase{"b\xE4r", "bar", 1, 1},
        // For the same base, the accents in a fixed order; the first accent that differs decides.
        OrderCase{"a", "\xE0", -1, -1}, OrderCase{"\xE0", "\xE1", -1, -1}, OrderCase{"\xE4", "\xE5", -1, -1},
        OrderCase{"c\xF4te", "cot\xE9", 1, 1}, OrderCase{"n", "\xF1", -1, -1}, OrderCase{"o", "\xF8", -1, -1},
        OrderCase{"\xF8", "p", -1, -1}, OrderCase{"s", "\x9A", -1, -1}, OrderCase{"\x8A", "t", -1, -1},
        OrderCase{"\x8A", "\x9A", 0, -1}, OrderCase{"z", "\x9E", -1, -1}, OrderCase{"\x9F", "\xFF", 0, -1},
        // Ligatures weigh as two letters; thorn is a letter after z.
        OrderCase{"ae", "\xE6", -1, -1}, OrderCase{"\xE6", "af", -1, -1}, OrderCase{"\xC6", "\xE6", 0, -1},
        OrderCase{"oe", "\x9C", -1, -1}, OrderCase{"ss", "\xDF", -1, -1}, OrderCase{"\xDF", "st", -1, -1},
        OrderCase{"zebra", "\xFEorn", -1, -1}, OrderCase{"\xDE" "orn", "\xFEorn", 0, -1},
        // Case: ignored by lstrcmpi; for lstrcmp a capital first, only when nothing else differs.
        OrderCase{"A", "a", 0, -1}, OrderCase{"a", "B", -1, -1}, OrderCase{"Aaa", "aaa", 0, -1},
        OrderCase{"aaa", "Aab", -1, -1}, OrderCase{"\xE4pfel", "\xC4pfel", 0, 1}, OrderCase{"same", "same", 0, 0},
        // Signs (in ANSI order), then digits, then letters.
        OrderCase{"!", "0", -1, -1}, OrderCase{":", "0", -1, -1}, OrderCase{"\xA9", "0", -1, -1},
        OrderCase{"9", "a", -1, -1}, OrderCase{"_", "a", -1, -1}, OrderCase{"[", "A", -1, -1},
        OrderCase{"\xD7", "a", -1, -1}, OrderCase{"\xB5", "0", -1, -1}, OrderCase{"10", "9", -1, -1},
        OrderCase{"a b", "ab", -1, -1},
        // A blank before a TAB (a title before its topic id sorts after a longer title that
        // goes on with a blank), both before the other signs.
        OrderCase{" ", "\t", -1, -1}, OrderCase{"Paper Sizes\tpaper_sizes", "Paper\tpaper", -1, -1},
        OrderCase{"\t", "!", -1, -1}, OrderCase{"a\tb", "a!", -1, -1},
        // The hyphen and the apostrophe weigh nothing until all else is equal.
        OrderCase{"coop", "co-op", -1, -1}, OrderCase{"co-op", "cop", -1, -1}, OrderCase{"co-op", "Coop", 1, 1},
        OrderCase{"Ink-Jet Printers", "Inkjet Paper", 1, 1}, OrderCase{"Printer's Lights", "Printers", 1, 1},
        OrderCase{"Printer's Lights", "Printer Setup", 1, 1}, OrderCase{"can't", "cant", 1, 1},
        OrderCase{"co-op", "Co-op", 0, 1}, OrderCase{"c-oop", "co-op", -1, -1}, OrderCase{"co-op", "co'op", -1, -1},
        OrderCase{"-", "", 1, 1}, OrderCase{"'", "a", -1, -1},
        // A text that begins the other comes first; the empty text first of all.
        OrderCase{"", "a", -1, -1}, OrderCase{"", "", 0, 0}, OrderCase{"print", "printer", -1, -1}));

TEST(AnsiOrder, ANullPointerIsAnEmptyText) {
    EXPECT_EQ(lstrcmpi(nullptr, ""), 0);
    EXPECT_EQ(lstrcmp("", nullptr), 0);
    EXPECT_EQ(lstrcmpi(nullptr, "a"), -1);
    EXPECT_EQ(lstrcmp("a", nullptr), 1);
}

} // namespace

namespace {

// The letters and digits of the language driver, and small letters made of capitals.
TEST(AnsiCharacters, LettersDigitsAndSmallLetters) {
    struct Case {
        char c;
        bool alpha, alphaNumeric;
        char lower;
    };
    const Case cases[] = {
        {'A', true, true, 'a'},        {'z', true, true, 'z'},       {'7', false, true, '7'},
        {'-', false, false, '-'},      {' ', false, false, ' '},     {'\xC4', true, true, '\xE4'},
        {'\xDF', true, true, '\xDF'},  {'\x8A', true, true, '\x9A'}, {'\xD7', false, false, '\xD7'},
        {'\xB5', false, false, '\xB5'}, {'\xB2', false, false, '\xB2'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(IsCharAlpha(c.c) != 0, c.alpha);
        EXPECT_EQ(IsCharAlphaNumeric(c.c) != 0, c.alphaNumeric);
        char one[2] = {c.c, 0};
        EXPECT_EQ(AnsiLowerBuff(one, 1), 1);
        EXPECT_EQ(one[0], c.lower);
    }
    char text[] = "Paper SIZES";
    EXPECT_EQ(AnsiLowerBuff(text, 5), 5) << "only the first five";
    EXPECT_STREQ(text, "paper SIZES");
}

} // namespace
