// The full-text search over an index file, run on a window that holds the controls of the
// Full Text Search dialog (qvfind's search form): the query is set in the controls as a
// person would leave it, and the found list is read back as the person sees it.
#include "search_form_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <ostream>

using namespace searchtest;
namespace automation = win16::automation;

namespace {

// A text of width characters, blank but for words at given positions.
std::string Placed(size_t width, std::vector<std::pair<size_t, std::string>> words) {
    // Each word overwrites as many blanks as it has letters, so the text keeps its width as long
    // as the word ends within it. The percentage cases depend on that width.
    std::string text(width, ' ');
    for (const auto &[at, word] : words)
        text.replace(at, word.size(), word);
    return text;
}

// The searched text of a line begins at its first tab: tab, title "Percent", tab, text,
// line feed. With a text of 90 characters it is 100 characters long, so a word at text
// position n lies at n + 9 percent. The text after the second tab, the line feed included,
// is 92 characters. The line of IDH_END is 200 characters long from its first tab.
const std::string kPercentText = Placed(90, {{11, "first"}, {41, "second"}});

// The order matters, since the expected lists follow the file. The two entries written without
// Line have fewer than two tabs and must stay out of every result, though both contain "print". A
// new line here can add its topic to the results of many queries, those for "*" first of all.
std::vector<std::string> SampleLines() {
    return {
        Line("IDH_PRINT", "Printing", "How to print a document."),
        Line("IDH_PRINTER", "Printers", "The printer driver."),
        Line("IDH_REPRINT", "Reprints", "To reprint a page."),
        Line("IDH_UPPER", "Upper", "PRINT IN CAPITALS."),
        Line("IDH_PRANK", "Jokes", "A prank call."),
        Line("IDH_STAR", "Stars", "Answer 5* means a*b here."),
        Line("IDH_FIVE", "Five", "Take 5 apples."),
        "IDH_BROKEN\tOnly one tab, print",
        "no tab at all print",
        Line("IDH_FAX", "Fax", "Send a fax over the modem."),
        Line("IDH_FAXPRN", "Fax printers", "A fax on the printer."),
        Line("IDH_MODEM", "Modems", "A modem and a printer."),
        Line("IDH_MODEMONLY", "Modem setup", "Set up the modem."),
        Line("IDH_NEAR", "Near", "alpha one two three four five six seven beta."),
        Line("IDH_COMMA", "Comma", "alpha one, two three four five six seven beta."),
        Line("IDH_LATER", "Later", "gamma x x x x x x x x x x delta gamma delta."),
        Line("IDH_PERCENT", "Percent", kPercentText),
        Line("IDH_END", "End", Placed(194, {{193, "z"}})),
    };
}

// The ids of all sample lines that have two tabs, in file order. A line added to SampleLines with
// Line has to be added here at the same place.
const std::vector<std::string> kAllTopics = {
    "IDH_PRINT", "IDH_PRINTER", "IDH_REPRINT", "IDH_UPPER", "IDH_PRANK", "IDH_STAR",
    "IDH_FIVE", "IDH_FAX", "IDH_FAXPRN", "IDH_MODEM", "IDH_MODEMONLY", "IDH_NEAR",
    "IDH_COMMA", "IDH_LATER", "IDH_PERCENT", "IDH_END"};

// The cases fill this by position, as in {"fax", "modem", "", OperatorOr}, so the order of the
// members is part of how the tables read.
struct Query {
    std::string term1, term2 = "", term3 = "";
    int op1 = OperatorAnd, op2 = OperatorAnd;
    bool matchCase = false, titlesOnly = false, groupRight = false, previously = false;
    // Kept as text, as the control holds it, so that a case can also enter something that is no
    // number.
    std::string nearWords = "8";
};

class FullTextSearch : public SearchFormTest {
protected:
    void SetUp() override {
        SearchFormTest::SetUp();
        ShowWindow(form, SW_SHOW);
        WriteIndexFile(SampleLines());
    }

    void WriteIndexFile(const std::vector<std::string> &lines) {
        indexwriter::IndexSections sections;
        sections.fullTextLines = lines;
        UseIndex(Assemble(sections));
    }

    void Set(const Query &q) {
        qvfind::FormQuery fields;
        fields.terms[0] = q.term1.c_str();
        fields.terms[1] = q.term2.c_str();
        fields.terms[2] = q.term3.c_str();
        fields.ops[0] = q.op1;
        fields.ops[1] = q.op2;
        fields.matchCase = q.matchCase;
        fields.titlesOnly = q.titlesOnly;
        fields.previously = q.previously;
        fields.groupRight = q.groupRight;
        fields.nearWords = q.nearWords.c_str();
        qvfind::SetFormQuery(form, fields);
    }

    // Runs the query; answers the found list as the person sees it, checking that the
    // count and the list agree and the first entry is selected.
    std::vector<std::string> Find(const Query &q) {
        Set(q);
        WORD count = FindFullText(form);
        automation::ControlInfo list = automation::Control(form, IDC_FULLTEXT_LIST);
        EXPECT_EQ(count, list.items.size());
        EXPECT_EQ(list.selection, list.items.empty() ? -1 : 0);
        return list.items;
    }

    // The topicIds of the found entries (title TAB topicId TAB percentage).
    std::vector<std::string> FoundIds(const Query &q) {
        // The percentages are dropped here, so the query cases need not change when only the
        // position of a hit does.
        std::vector<std::string> ids;
        for (const std::string &entry : Find(q)) {
            size_t tab1 = entry.find('\t');
            size_t tab2 = entry.find('\t', tab1 + 1);
            EXPECT_NE(tab2, std::string::npos) << entry;
            ids.push_back(entry.substr(tab1 + 1, tab2 - tab1 - 1));
        }
        return ids;
    }

};

// ---- which topics a query finds ----

struct QueryCase {
    const char *what;
    Query query;
    std::vector<std::string> found;
};
std::ostream &operator<<(std::ostream &out, const QueryCase &c) { return out << c.what; }

// The parameter is added in a derived class, so the plain TEST_F tests can use the base fixture
// without one.
class FoundTopics : public FullTextSearch, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(FoundTopics, AreTheLinesThatSatisfyTheQueryInFileOrder) {
    EXPECT_EQ(FoundIds(GetParam().query), GetParam().found);
}

// In "alpha one two ... seven beta" 8 blanks lie between the two words. Looking forward from alpha
// the first is not counted and 7 must be at most words - 1; looking back from beta all 8 must be
// at most words. Both ways 8 is enough and 7 is not. The comma in IDH_COMMA is one more
// non-letter, so that line needs 9.
Query Near(const char *a, const char *b, const char *words) {
    Query q{a, b};
    q.op1 = OperatorNear;
    q.nearWords = words;
    return q;
}
// groupRight joins b and c first. For fax OR modem but NOT printer, IDH_FAXPRN has fax and
// printer: it drops out when the left pair goes first and stays when the right pair does.
Query Three(const char *a, int op1, const char *b, int op2, const char *c, bool groupRight) {
    Query q{a, b, c, op1, op2};
    q.groupRight = groupRight;
    return q;
}
// Takes and gives back a copy, so these helpers can be nested, as in
// TitlesOnly(WithCase({"Percent"})).
Query WithCase(Query q) {
    q.matchCase = true;
    return q;
}
Query TitlesOnly(Query q) {
    q.titlesOnly = true;
    return q;
}

// In IDH_LATER gamma opens the text and delta follows far off, then gamma and delta again. With
// gamma as the left term its first hit is fixed, and both deltas are too far away. With delta on
// the left, the first gamma is refused and the second, right after delta, is accepted. The case
// with NEAR as second operator finds IDH_COMMA because it measures from "seven"; from "alpha" the
// comma would make the distance 9, over the default of 8.
INSTANTIATE_TEST_SUITE_P(
    Queries, FoundTopics,
    ::testing::Values(
        QueryCase{"a prefix finds the word and its longer forms", {"print*"},
                  {"IDH_PRINT", "IDH_PRINTER", "IDH_UPPER", "IDH_FAXPRN", "IDH_MODEM"}},
        QueryCase{"a plain term finds whole words only", {"print"}, {"IDH_PRINT", "IDH_UPPER"}},
        QueryCase{"what follows the last star is dropped", {"pr*nt"},
                  {"IDH_PRINT", "IDH_PRINTER", "IDH_UPPER", "IDH_PRANK", "IDH_FAXPRN", "IDH_MODEM"}},
        QueryCase{"a double star is a plain star", {"5**"}, {"IDH_STAR"}},
        QueryCase{"a double star inside a word", {"a**b"}, {"IDH_STAR"}},
        QueryCase{"a single star finds every topic", {"*"}, kAllTopics},
        QueryCase{"a leading star finds every topic", {"*print"}, kAllTopics},
        QueryCase{"without Match Case letters of any case match", {"Print"}, {"IDH_PRINT", "IDH_UPPER"}},
        QueryCase{"Match Case, lower case", WithCase({"print"}), {"IDH_PRINT"}},
        QueryCase{"Match Case, upper case", WithCase({"PRINT"}), {"IDH_UPPER"}},
        QueryCase{"Match Case, a prefix in the title", WithCase({"Print*"}),
                  {"IDH_PRINT", "IDH_PRINTER"}},
        QueryCase{"a word of the text only", {"driver"}, {"IDH_PRINTER"}},
        QueryCase{"Titles Only leaves the text out", TitlesOnly({"driver"}), {}},
        QueryCase{"Titles Only finds the title", TitlesOnly({"printers"}), {"IDH_PRINTER", "IDH_FAXPRN"}},
        QueryCase{"AND", {"fax", "modem"}, {"IDH_FAX"}},
        QueryCase{"OR", {"fax", "modem", "", OperatorOr},
                  {"IDH_FAX", "IDH_FAXPRN", "IDH_MODEM", "IDH_MODEMONLY"}},
        QueryCase{"but NOT", {"modem", "printer", "", OperatorButNot}, {"IDH_FAX", "IDH_MODEMONLY"}},
        QueryCase{"an empty second term leaves out the third and both operators",
                  {"fax", "", "printer", OperatorAnd, OperatorAnd}, {"IDH_FAX", "IDH_FAXPRN"}},
        QueryCase{"terms 1 and 2 first", Three("fax", OperatorOr, "modem", OperatorButNot, "printer", false),
                  {"IDH_FAX", "IDH_MODEMONLY"}},
        QueryCase{"terms 2 and 3 first", Three("fax", OperatorOr, "modem", OperatorButNot, "printer", true),
                  {"IDH_FAX", "IDH_FAXPRN", "IDH_MODEMONLY"}},
        QueryCase{"seven words between, after", Near("alpha", "beta", "8"), {"IDH_NEAR"}},
        QueryCase{"seven words between, before", Near("beta", "alpha", "8"), {"IDH_NEAR"}},
        QueryCase{"seven words are too many for 7, after", Near("alpha", "beta", "7"), {}},
        QueryCase{"seven words are too many for 7, before", Near("beta", "alpha", "7"), {}},
        QueryCase{"a comma uses up a word, after", Near("alpha", "beta", "9"), {"IDH_NEAR", "IDH_COMMA"}},
        QueryCase{"a comma uses up a word, before", Near("beta", "alpha", "9"), {"IDH_NEAR", "IDH_COMMA"}},
        QueryCase{"NEAR 0 finds nothing", Near("alpha", "one", "0"), {}},
        QueryCase{"a distance that is no number reads as 0", Near("alpha", "one", "many"), {}},
        QueryCase{"a later occurrence of the left term does not count", Near("gamma", "delta", "2"), {}},
        QueryCase{"the right term may lie after the left one's first hit", Near("delta", "gamma", "2"),
                  {"IDH_LATER"}},
        QueryCase{"NEAR as the second operator measures from term 2's hit",
                  Three("alpha", OperatorAnd, "seven", OperatorNear, "beta", false), {"IDH_NEAR", "IDH_COMMA"}},
        QueryCase{"a word that stands nowhere", {"absent"}, {}}));

// ---- the entries and their percentages ----

struct PercentCase {
    const char *what;
    Query query;
    std::string entry; // the only entry found
};
std::ostream &operator<<(std::ostream &out, const PercentCase &c) { return out << c.what; }

class Percentage : public FullTextSearch, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(Percentage, TellsWhereTheFirstHitLies) {
    // The whole list is compared, so the words chosen must occur in one topic only; a sample line
    // that repeats one of them breaks the case.
    EXPECT_EQ(Find(GetParam().query), std::vector<std::string>{GetParam().entry});
}

// Titles Only searches a tab and "Percent", 8 characters, with the hit at 1: 12.5, cut to 12. With
// Match Case "second" lies 42 characters after the second tab, out of 92: 45.6, cut to 45; "first"
// lies at 12 and gives 13. The z is at 198 of 200 from the first tab, 99 percent, and at 194 of
// 196 from the second, cut to 98. A title hit lies before the second tab and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Entries, Percentage,
    ::testing::Values(
        PercentCase{"the first term", {"first"}, "Percent\tIDH_PERCENT\t20"},
        PercentCase{"a later word", {"second"}, "Percent\tIDH_PERCENT\t50"},
        PercentCase{"OR: the first term in term order", {"second", "first", "", OperatorOr},
                    "Percent\tIDH_PERCENT\t50"},
        PercentCase{"OR: the first term that has a hit", {"absent", "second", "", OperatorOr},
                    "Percent\tIDH_PERCENT\t50"},
        PercentCase{"the title", {"percent"}, "Percent\tIDH_PERCENT\t1"},
        PercentCase{"Titles Only measures the title alone", TitlesOnly({"percent"}), "Percent\tIDH_PERCENT\t12"},
        PercentCase{"Match Case measures from the second tab", WithCase({"second"}), "Percent\tIDH_PERCENT\t45"},
        PercentCase{"Match Case, first", WithCase({"first"}), "Percent\tIDH_PERCENT\t13"},
        PercentCase{"Match Case, a hit in the title", WithCase({"Percent"}), "Percent\tIDH_PERCENT\t0"},
        PercentCase{"Match Case and Titles Only", TitlesOnly(WithCase({"Percent"})), "Percent\tIDH_PERCENT\t0"},
        PercentCase{"the last character of a long text", {"z"}, "End\tIDH_END\t99"},
        PercentCase{"Match Case, the last character", WithCase({"z"}), "End\tIDH_END\t98"}));

TEST_F(FullTextSearch, AFindSetsThePositionAndReadsIndicatePosition) {
    FoundPosition = 40;
    CheckDlgButton(form, IDC_FULLTEXT_INDICATE, 0);
    Find({"fax"});
    EXPECT_EQ(FoundPosition, -1);
    EXPECT_EQ(IndicatePosition, 0);
    CheckDlgButton(form, IDC_FULLTEXT_INDICATE, 1);
    Find({"absent"});
    EXPECT_EQ(IndicatePosition, 1);
}

// ---- PreviouslyFound ----

TEST_F(FullTextSearch, PreviouslyNarrowsToTheTopicsFoundBefore) {
    EXPECT_EQ(FoundIds({"fax"}), (std::vector<std::string>{"IDH_FAX", "IDH_FAXPRN"}));
    ASSERT_NE(PreviouslyFound, nullptr);
    EXPECT_STREQ(PreviouslyFound, "IDH_FAX;IDH_FAXPRN;");
    Query q{"printer"};
    q.previously = true;
    // IDH_PRINTER and IDH_MODEM also contain "printer", but the search for fax did not find them.
    EXPECT_EQ(FoundIds(q), std::vector<std::string>{"IDH_FAXPRN"});
    // A narrowed search adds to the record and does not replace it, so a topic found twice stands
    // in it twice. A further narrowed search could still find IDH_FAX.
    EXPECT_STREQ(PreviouslyFound, "IDH_FAX;IDH_FAXPRN;IDH_FAXPRN;");
    // A search over all topics starts the record anew.
    EXPECT_EQ(FoundIds({"modem"}), (std::vector<std::string>{"IDH_FAX", "IDH_MODEM", "IDH_MODEMONLY"}));
    EXPECT_STREQ(PreviouslyFound, "IDH_FAX;IDH_MODEM;IDH_MODEMONLY;");
}

TEST_F(FullTextSearch, PreviouslyWithNothingFoundBeforeFindsNothing) {
    Query q{"*"};
    q.previously = true;
    EXPECT_TRUE(FoundIds(q).empty()); // PreviouslyFound did not exist: it is created empty
    ASSERT_NE(PreviouslyFound, nullptr);
    EXPECT_STREQ(PreviouslyFound, "");
    // A search over all topics without a result leaves an empty record, so the narrowed search
    // after it has nothing to choose from, even with a term that matches every line.
    EXPECT_TRUE(FoundIds({"absent"}).empty());
    EXPECT_TRUE(FoundIds(q).empty());
}

TEST_F(FullTextSearch, PreviouslyFoundMatchesWholeTopicIdsOnly) {
    // The tests that record ids directly create the record first; elsewhere a search does it.
    CreatePreviouslyFound();
    ASSERT_TRUE(RecordPreviouslyFound("IDH_B"));
    EXPECT_TRUE(WasPreviouslyFound("IDH_B"));
    EXPECT_FALSE(WasPreviouslyFound("B")); // "B;" stands inside "IDH_B;" but is another topic
    EXPECT_FALSE(WasPreviouslyFound("IDH"));
    // With its own entry, "B" stands after a ";" and now counts as found.
    ASSERT_TRUE(RecordPreviouslyFound("B"));
    EXPECT_TRUE(WasPreviouslyFound("B"));
}

TEST_F(FullTextSearch, ARecordThatWouldNotFitIsLeftOut) {
    CreatePreviouslyFound();
    std::string filler(PreviouslyFoundSize - 4, 'X'); // with its ";" and zero, 3 bytes are left
    ASSERT_TRUE(RecordPreviouslyFound(filler.c_str()));
    EXPECT_FALSE(RecordPreviouslyFound("AB")); // "AB;" and the zero need 4
    EXPECT_TRUE(RecordPreviouslyFound("A"));   // "A;" and the zero fill the buffer exactly
    // The filler gives PreviouslyFoundSize - 4 characters, its ";" one and "A;" two: together one
    // less than the buffer, which leaves the last byte for the zero.
    EXPECT_EQ(std::strlen(PreviouslyFound), static_cast<size_t>(PreviouslyFoundSize - 1));
    // Only the byte of the closing zero is left, so not even a lone ";" would fit.
    EXPECT_FALSE(RecordPreviouslyFound(""));
    EXPECT_TRUE(WasPreviouslyFound("A"));
    // The refused id left nothing behind, not even a part of itself.
    EXPECT_FALSE(WasPreviouslyFound("AB"));
}

TEST_F(FullTextSearch, AFullRecordStillListsAndCountsTheTopicsFound) {
    // The record has room for "IDH_FAX;" only.
    CreatePreviouslyFound();
    // Taken off the size are the filler's own ";", the 8 characters of "IDH_FAX;" and the closing
    // zero.
    std::string filler(PreviouslyFoundSize - 1 - 8 - 1, 'X');
    ASSERT_TRUE(RecordPreviouslyFound(filler.c_str()));
    Query q{"fax"};
    // Without this the search would start a new record and the filler would be gone.
    q.previously = true;
    EXPECT_TRUE(FoundIds(q).empty()); // neither topic was found before
    // "IDH_FAXPRN;" needs 11 characters where 8 are free. The refusal leaves the space as it was,
    // so the shorter id still fits afterwards.
    EXPECT_FALSE(RecordPreviouslyFound("IDH_FAXPRN"));
    ASSERT_TRUE(RecordPreviouslyFound("IDH_FAX"));
    // Now full: the topic found is listed and counted, the record stays as it was.
    EXPECT_EQ(FoundIds(q), std::vector<std::string>{"IDH_FAX"});
    EXPECT_EQ(std::string(PreviouslyFound), filler + ";IDH_FAX;");
}

TEST_F(FullTextSearch, AMissingIndexFileReportsAndEmptiesTheList) {
    // A FIFO (which must not hold the search up) or a folder named like the index file reads
    // as the missing file it is.
    ASSERT_EQ(::mkfifo((dir / "PIPE.xqv").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "FOLDER.xqv");
    for (const char *help : {"NONE.HLP", "PIPE.HLP", "FOLDER.HLP"}) {
        WriteIndexFile(SampleLines());
        EXPECT_EQ(FoundIds({"fax"}).size(), 2u);
        std::string kept = PreviouslyFound;
        FoundPosition = 7;
        CopyText(HelpContext().qchPath, sizeof HelpContext().qchPath, (dir / help).string().c_str());
        std::vector<automation::MessageBoxInfo> boxes;
        input.Add([&boxes] {
            HWND box = automation::FindMessageBox();
            ASSERT_NE(box, HWND{});
            boxes.push_back(automation::ReadMessageBox(box));
            automation::Answer(box, "OK");
        });
        EXPECT_TRUE(Find({"fax"}).empty()) << help;
        ASSERT_EQ(boxes.size(), 1u) << help;
        EXPECT_EQ(boxes[0].caption, "Windows Help");
        EXPECT_EQ(FoundPosition, -1);
        ASSERT_NE(PreviouslyFound, nullptr);
        EXPECT_EQ(std::string(PreviouslyFound), kept);
    }
}

TEST_F(FullTextSearch, RefusedContextStringsAreNotFoundAndAZeroByteReadsAsASpace) {
    // The strings with a zero inside are built with their length, 10 in both cases; without it
    // they would end at the zero and the second half would be missing from the file.
    WriteIndexFile({Line("IDH_Q\"X", "Quote", "paper"), Line("IDH_B\\X", "Backslash", "paper"),
                    Line("IDH_ZERO", std::string("Zero\0Title", 10), "paper"),
                    Line("IDH_TEXT", "Text", std::string("paper\0tray", 10))});
    std::vector<std::string> entries = Find({"paper"});
    ASSERT_EQ(entries.size(), 2u);
    // Everything from the last tab on, the percentage, is cut off before the comparison.
    EXPECT_EQ(entries[0].substr(0, entries[0].rfind('\t')), "Zero Title\tIDH_ZERO");
    EXPECT_EQ(entries[1].substr(0, entries[1].rfind('\t')), "Text\tIDH_TEXT");
    // The zero now stands for the blank of the phrase. In the next check it also bounds the word
    // "Title", which would otherwise not count as a whole word.
    EXPECT_EQ(FoundIds({"paper tray"}), std::vector<std::string>{"IDH_TEXT"});
    EXPECT_EQ(FoundIds(TitlesOnly({"title"})), std::vector<std::string>{"IDH_ZERO"});
}

TEST_F(FullTextSearch, AFullListCountsTheTopicButDoesNotRecordIt) {
    // Entries of about 290 characters: a list box of 64 KB takes some 220 of them.
    std::vector<std::string> lines;
    std::string title(260, 'T');
    for (int i = 0; i < 400; ++i)
        lines.push_back(Line("IDH_" + std::to_string(i), title, "word"));
    WriteIndexFile(lines);
    Set({"word"});
    WORD count = FindFullText(form);
    EXPECT_EQ(count, 400);
    LRESULT listed = SendDlgItemMessage(form, IDC_FULLTEXT_LIST, LB_GETCOUNT, 0, 0);
    ASSERT_LT(listed, 400);
    ASSERT_GT(listed, 0);
    ASSERT_NE(PreviouslyFound, nullptr);
    std::string recorded;
    for (LRESULT i = 0; i < listed; ++i)
        recorded += "IDH_" + std::to_string(i) + ";";
    EXPECT_EQ(std::string(PreviouslyFound), recorded);
}

// A full list refuses what does not fit; the search then builds no entry as long as one it
// refused, but an entry short enough for the room left still goes in: the list holds what it
// would hold if every entry were offered to it in turn.
TEST_F(FullTextSearch, AFullListStillTakesTheShortEntriesThatFit) {
    const std::string longTitle(260, 'T');
    auto entryOf = [this](const std::string &line) {
        WriteIndexFile({line});
        std::vector<std::string> one = Find({"word"});
        return one.empty() ? std::string() : one[0];
    };
    std::vector<std::string> lines, offered;
    for (int i = 0; i < 330; ++i) {
        std::string id = "IDH_" + std::to_string(1000 + i);
        lines.push_back(Line(id, i < 300 ? longTitle : "S", "word"));
        offered.push_back(entryOf(lines.back()));
    }
    // The reference: a list box like the search's, offered every entry.
    HWND reference = CreateWindow("LISTBOX", "", WS_CHILD | LBS_USETABSTOPS, 0, 0, 100, 100, form,
                                  static_cast<HMENU>(999), HINSTANCE{}, nullptr);
    for (const std::string &entry : offered)
        SendMessage(reference, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    std::vector<std::string> expected = automation::Control(form, 999).items;
    ASSERT_LT(expected.size(), 300u) << "the long entries must fill the list";
    ASSERT_GT(expected.size(), static_cast<size_t>(std::count_if(expected.begin(), expected.end(),
                                                                 [&](const std::string &e) { return e[0] == 'T'; })))
        << "short entries must still fit after the long ones";

    WriteIndexFile(lines);
    Set({"word"});
    EXPECT_EQ(FindFullText(form), 330);
    EXPECT_EQ(automation::Control(form, IDC_FULLTEXT_LIST).items, expected);
}

// An index file cut by another program while the search reads it reads as the shorter file:
// the search finds what a search of the cut file finds, and nothing faults. The file is read
// through a mapping here (as a big file in the page cache is), and it is cut when the first
// found topic goes into the list, far behind the place the search has read to.
TEST_F(FullTextSearch, AnIndexFileCutWhileItIsSearchedReadsAsTheShorterFile) {
    std::vector<std::string> lines;
    for (int i = 0; i < 6000; ++i)
        lines.push_back(Line("IDH_" + std::to_string(i), "Topic " + std::to_string(i),
                             std::string(static_cast<size_t>(40 + i % 200), 'x') + (i % 7 == 0 ? " word" : " other")));
    indexwriter::IndexSections sections;
    sections.fullTextLines = lines;
    const std::string bytes = Assemble(sections);
    const size_t cutTo = bytes.size() * 2 / 3 + 11; // in the middle of a line
    struct CutCase {
        const char *what;
        win16::Settings::FileMapping mapping;
    } cases[] = {{"mapped", win16::Settings::FileMapping::Always}, {"read", win16::Settings::FileMapping::Never}};
    for (const CutCase &c : cases) {
        win16::GetSettings().fileMapping = c.mapping;
        std::string help = WriteIndex(dir, bytes.substr(0, cutTo), "CUT");
        CopyText(HelpContext().qchPath, sizeof HelpContext().qchPath, help.c_str());
        const std::vector<std::string> expected = Find({"word"});
        ASSERT_FALSE(expected.empty());

        WriteIndex(dir, bytes, "CUT");
        static std::string cutPath;
        static size_t cutSize;
        static WNDPROC listProc;
        cutPath = (dir / "CUT.xqv").string();
        cutSize = cutTo;
        HWND list = GetDlgItem(form, IDC_FULLTEXT_LIST);
        listProc = SubclassWindowProc(list, [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == LB_ADDSTRING && !cutPath.empty()) {
                EXPECT_EQ(::truncate(cutPath.c_str(), static_cast<off_t>(cutSize)), 0);
                cutPath.clear();
            }
            return CallWindowProc(listProc, w, m, wp, lp);
        });
        EXPECT_EQ(Find({"word"}), expected) << c.what;
        EXPECT_TRUE(cutPath.empty()) << c.what << ": the file was not cut";
        SubclassWindowProc(list, listProc);
    }
}

// ---- the word rule and nearness ----

TEST(WordLetters, AreAToZInEitherCaseOnly) {
    // An int counter, because an unsigned char would wrap to 0 after 255 and the loop would not
    // end. The cast then passes each byte, those above 127 included, as a non-negative value.
    for (int c = 0; c < 256; ++c) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        EXPECT_EQ(IsWordLetter(static_cast<unsigned char>(c)), letter) << c;
    }
}

TEST(Nearness, CountsTheNonLettersBetweenTheHits) {
    const char text[] = "\tone two three";
    // In the text the tab is at 0, "one" at 1 to 3, "two" at 5 to 7 and "three" from 9. A
    // PreviousHit holds the start of a hit and the position just past its end, so "one" is given
    // as one and one + 3.
    const char *one = text + 1, *two = text + 5, *three = text + 9;
    EXPECT_FALSE(IsNear(two, PreviousHit{}, 8)); // no previous hit
    EXPECT_FALSE(IsNear(one + 1, PreviousHit{one, one + 3}, 8)); // within it
    EXPECT_FALSE(IsNear(one + 3, PreviousHit{one, one + 3}, 8)); // at its end
    // After: the blank right after the previous hit is not counted.
    EXPECT_TRUE(IsNear(two, PreviousHit{one, one + 3}, 1));
    // Even with no counted non-letter between them, a distance of 0 finds nothing after the
    // previous hit.
    EXPECT_FALSE(IsNear(two, PreviousHit{one, one + 3}, 0));
    EXPECT_TRUE(IsNear(three, PreviousHit{one, one + 3}, 2));
    // From "one" to "three" the blank after "two" is the only one counted, so the distance must be
    // at least 2.
    EXPECT_FALSE(IsNear(three, PreviousHit{one, one + 3}, 1));
    // Before: every non-letter from the candidate up to the previous hit.
    EXPECT_TRUE(IsNear(one, PreviousHit{two, two + 3}, 1));
    // Looking back, the blank between the two words does count, so 0 is too small on this side as
    // well.
    EXPECT_FALSE(IsNear(one, PreviousHit{two, two + 3}, 0));
    EXPECT_TRUE(IsNear(one, PreviousHit{three, three + 5}, 2));
    // Two blanks lie between "one" and "three", and both count in this direction.
    EXPECT_FALSE(IsNear(one, PreviousHit{three, three + 5}, 1));
    // The largest 16-bit distance must work as a large number and not turn negative.
    EXPECT_TRUE(IsNear(one, PreviousHit{three, three + 5}, 0xFFFF));
}

} // namespace
