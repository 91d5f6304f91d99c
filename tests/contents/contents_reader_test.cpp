// The contents file as the reader stores it: the stored line of each entry, its level, the
// first rows, the caption, and what happens with files the tables cannot hold.
#include "reader_fixture.h"

#include <win16/automation.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace contentstest;

namespace {

using Lines = std::vector<std::string>;

struct BaseCase {
    const char *what;
    std::string file;
    // Passed on to Read. With 0 the ">window" part of a :Base line is cut off before the base is
    // added to an entry; with 1 it stays, so ":Base other.hlp>main" gives "@other.hlp" or
    // "@other.hlp>main".
    WORD keepBaseWindow;
    std::string stored; // the stored line of the last entry
};
// Lets the test framework name a failing case by its description instead of dumping the struct's
// bytes.
std::ostream &operator<<(std::ostream &out, const BaseCase &c) { return out << c.what; }

class StoredTopicLine : public ReaderTest, public ::testing::WithParamInterface<BaseCase> {};

// Compares just the last entry, so a case may put directives in front of the line it is about.
TEST_P(StoredTopicLine, CarriesTheBaseFileAsTheDirectivesBeforeItSay) {
    const BaseCase &c = GetParam();
    Read(c.file, c.keepBaseWindow);
    // Has to stop the test here: back() on an empty vector is undefined.
    ASSERT_GE(WorkingContents().EntryCount, 1);
    EXPECT_EQ(StoredLines().back(), c.stored);
    EXPECT_EQ(WorkingContents().Loaded, 1);
}

INSTANTIATE_TEST_SUITE_P(
    BaseLines, StoredTopicLine,
    ::testing::Values(
        BaseCase{"no base", "2 Intro=intro_ctx\r\n", 1, "2 Intro\tintro_ctx"},
        BaseCase{"base with a window, dropped", ":Base other.hlp>main\r\n2 Intro=intro_ctx\r\n", 0,
                 "2 Intro\tintro_ctx@other.hlp"},
        BaseCase{"base with a window, kept", ":Base other.hlp>main\r\n2 Intro=intro_ctx\r\n", 1,
                 "2 Intro\tintro_ctx@other.hlp>main"},
        BaseCase{"base without a window", ":Base other.hlp\n2 Intro=intro_ctx\n", 0,
                 "2 Intro\tintro_ctx@other.hlp"},
        BaseCase{"base without a window, keep flag", ":Base other.hlp\n2 Intro=intro_ctx\n", 1,
                 "2 Intro\tintro_ctx@other.hlp"},
        BaseCase{"the entry's own window is dropped", ":Base other.hlp\n2 Intro=intro_ctx>win\n", 0,
                 "2 Intro\tintro_ctx@other.hlp"},
        BaseCase{"an entry with its own file, base set", ":Base other.hlp\n2 Intro=intro_ctx@mine.hlp>win\n",
                 0, "2 Intro\tintro_ctx@mine.hlp>win"},
        BaseCase{"an entry with its own file, no base", "2 Intro=intro_ctx@mine.hlp>win\n", 0,
                 "2 Intro\tintro_ctx@mine.hlp>win"},
        BaseCase{"a macro with '>' and a base is kept whole", ":Base other.hlp\n2 Run=!Macro(`a>b')\n", 0,
                 "2 Run\t!Macro(`a>b')"},
        BaseCase{"a macro after blanks is kept whole", ":Base other.hlp\n2 Run= !M(`a@b>c')\n", 0,
                 "2 Run\t !M(`a@b>c')"},
        BaseCase{"'>' in the title, base set", ":Base other.hlp\n1 A > B=a\n", 0, "1 A > B\ta@other.hlp"},
        BaseCase{"'!' in the title, base set", ":Base other.hlp\n1 Wow!=b\n", 0, "1 Wow!\tb@other.hlp"},
        BaseCase{"'@' in the title, base set", ":Base other.hlp\n1 Mail @ home=c\n", 0,
                 "1 Mail @ home\tc@other.hlp"},
        BaseCase{"a TAB in the title becomes a space", "1 A\tB=a\n", 0, "1 A B\ta"},
        BaseCase{"a TAB in a book heading becomes a space", "1 A\tB\n", 0, "1 A B"},
        BaseCase{"blanks and TABs before the level are dropped", " \t 2 A=a\n", 0, "2 A\ta"},
        BaseCase{"a book heading gets no base", ":Base other.hlp\n1 Book\n", 0, "1 Book"},
        BaseCase{"a base without a space keeps the last", ":Base first.hlp\n:Base\n2 A=a\n", 0,
                 "2 A\ta@first.hlp"},
        BaseCase{"only the first '=' becomes a TAB", "2 A=b=c\n", 0, "2 A\tb=c"},
        BaseCase{"a line that is both title and base", ":Title:Base x.hlp\n2 A=a\n", 0,
                 "2 A\ta@x.hlp"}));

// A base is added as an entry is read, never afterwards: "2 A" precedes the first :Base line and
// stays bare, while "2 C" gets the second base and not the first. Read is called without the keep
// flag here, and the ">w" of the second base is dropped.
TEST_F(ReaderTest, EachBaseLineAppliesToTheEntriesAfterIt) {
    Read("2 A=a\n:Base one.hlp\n2 B=b\n:Base two.hlp>w\n2 C=c\n1 Book\n");
    EXPECT_EQ(StoredLines(), (Lines{"2 A\ta", "2 B\tb@one.hlp", "2 C\tc@two.hlp", "1 Book"}));
}

// An entry with an unusable level still takes a place in the tables, so the entry numbers after it
// count it. Only its level becomes 0; the stored text keeps the number the author wrote, and "+1"
// is accepted as 1.
TEST_F(ReaderTest, LevelsOutsideOneToSixteenAreStoredAsZeroAndShowNoRow) {
    Read("1 One\n0 Zero=z\n17 Deep=d\n-2 Negative\nNone=n\n16 Sixteen=s\n  \t+1 Signed\n"
         "2 Two=t\n1 Last=l\n");
    EXPECT_EQ(StoredLines(), (Lines{"1 One", "0 Zero\tz", "17 Deep\td", "-2 Negative", "None\tn",
                                    "16 Sixteen\ts", "+1 Signed", "2 Two\tt", "1 Last\tl"}));
    // Closed (negative) as read, and the two 0 values after the last entry.
    EXPECT_EQ(Levels(), (std::vector<int>{-1, 0, 0, 0, 0, -16, -1, -2, -1, 0, 0}));
    // These are entry numbers, not levels. Entries 5 (level 16) and 7 (level 2) have valid levels
    // but are missing too, because at first only the level 1 entries have rows.
    EXPECT_EQ(RowEntries(), (std::vector<int>{0, 6, 8}));
    EXPECT_EQ(ListCount(), 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
}

// A leading ':' decides before the '=' is looked at: ":Index Other=other.hlp" has the shape of a
// topic line and still leaves no entry.
TEST_F(ReaderTest, BlankLinesAndDirectivesAreNoEntries) {
    Read("\r\n   \r\n:Index Other=other.hlp\n:Link other.hlp\n1 A\r\n\n1 B=b\r\n");
    EXPECT_EQ(StoredLines(), (Lines{"1 A", "1 B\tb"}));
}

TEST_F(ReaderTest, ALineOfSixThousandCharactersIsReadAsTwo) {
    // 2 + 5998 makes 6000 characters. One read takes at most 4999, so the rest, 6000 - 4999 = 1001
    // characters, comes back as a line of its own, and it starts with 'x' where a level should be.
    std::string line = "1 " + std::string(5998, 'x');
    Read(line + "\r\n1 After=a\r\n");
    ASSERT_EQ(WorkingContents().EntryCount, 3);
    EXPECT_EQ(StoredLines()[0], line.substr(0, 4999));
    EXPECT_EQ(StoredLines()[1], line.substr(4999));
    EXPECT_EQ(StoredLines()[1].size(), 1001u);
    EXPECT_EQ(StoredLines()[2], "1 After\ta");
    EXPECT_EQ(RowEntries(), (std::vector<int>{0, 2})); // the second piece has no level
}

// The limit on a line read is no limit on the line stored: 4994 characters are read, and 4994 + 1
// + 200 = 5195 are stored, more than the 4999 a single read can deliver.
TEST_F(ReaderTest, ALongTopicLineKeepsItsWholeBaseFile) {
    std::string base(200, 'b');
    std::string line = "2 T=" + std::string(4990, 'c');
    Read(":Base " + base + "\n" + line + "\n");
    ASSERT_EQ(WorkingContents().EntryCount, 1);
    EXPECT_EQ(StoredLines()[0], "2 T\t" + std::string(4990, 'c') + "@" + base);
}

// Loaded tells a file that was read and held nothing (1) from one that could not be opened (0, as
// in the next test); the counts are 0 in both.
TEST_F(ReaderTest, AnEmptyFileIsReadWithNoRows) {
    Read("");
    EXPECT_EQ(WorkingContents().Loaded, 1);
    EXPECT_EQ(WorkingContents().RowCount, 0);
    EXPECT_EQ(WorkingContents().EntryCount, 0);
    EXPECT_EQ(ListCount(), 0);
}

TEST_F(ReaderTest, AMissingFileLeavesTheTablesEmptyAndUnread) {
    std::string said;
    // The answer must be queued before the read, which does not return until the message box is
    // closed. An ASSERT in here leaves only the lambda, not the test.
    input.Add([&said] {
        HWND box = win16::automation::FindMessageBox();
        ASSERT_NE(box, HWND{});
        said = win16::automation::ReadMessageBox(box).text;
        win16::automation::Answer(box, "OK");
    });
    ReadAgain();
    // Nothing left in the queue shows that the box did open and the queued step ran.
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_EQ(WorkingContents().Loaded, 0);
    EXPECT_NE(WorkingContents().EntryText, nullptr);
    EXPECT_EQ(WorkingContents().EntryCount, 0);
    EXPECT_EQ(ListCount(), 0);
    ASSERT_EQ(win16::MessageBoxes().size(), 1u);
    EXPECT_EQ(win16::MessageBoxes()[0].caption, "Windows Help");
    EXPECT_EQ(win16::MessageBoxes()[0].style, UINT(MB_ICONEXCLAMATION | MB_OK));
}

TEST_F(ReaderTest, TheWaitCursorShowsWhileTheFileIsRead) {
    // The checks below go by position, so cursor changes made before the read must not be in the
    // history.
    win16::CursorHistory().clear();
    Read("1 A\n");
    std::vector<std::string> seen;
    for (const auto &c : win16::CursorHistory())
        seen.push_back(c.what + " " + c.cursor + " " + std::to_string(c.showCount));
    ASSERT_EQ(seen.size(), 4u);
    // Matches the start only, because the show count at the end of the text depends on the state
    // before the read.
    EXPECT_EQ(seen[0].rfind("SetCursor IDC_WAIT", 0), 0u) << seen[0];
    EXPECT_EQ(win16::CursorHistory()[1].what, "ShowCursor");
    EXPECT_EQ(win16::CursorHistory()[2].what, "ShowCursor");
    // Windows counts the ShowCursor calls, so the one that raises the count needs one that lowers
    // it; otherwise each read would shift the count for good.
    EXPECT_EQ(win16::CursorHistory()[2].showCount, win16::CursorHistory()[1].showCount - 1);
    EXPECT_EQ(win16::CursorHistory()[3].what, "SetCursor");
    EXPECT_NE(win16::CursorHistory()[3].cursor, "IDC_WAIT");
}

struct CaptionCase {
    std::string file;
    std::string caption;
};

TEST_F(ReaderTest, TheTitleLineSetsTheCaption) {
    const std::string forty = std::string(40, 't');
    // The title is cut at 39 characters, so the longest caption is "Contents: " plus 39, or 49
    // characters. A later :Title line replaces an earlier one.
    const CaptionCase cases[] = {
        {"1 A\n", "Contents"},                          // no title: the dialog's own caption
        {":Title My Help\n1 A\n", "Contents: My Help"},
        {":Title \n", "Contents: "},
        {":Title\n", "Contents"},                       // no space, no title text
        {":Title One\n:Title Two words\n", "Contents: Two words"},
        {":Title " + forty + "\n", "Contents: " + forty.substr(0, 39)},
    };
    for (const CaptionCase &c : cases) {
        SCOPED_TRACE(c.file);
        // The cases share one dialog and one set of tables. A file without a title leaves the
        // caption alone, so without this reset it would show the title of the case before.
        SetWindowText(dialog, "Contents");
        WorkingContents().Caption[0] = '\0';
        Read(c.file);
        EXPECT_EQ(Caption(), c.caption);
        // The stored caption stays empty when no title text was given, while the window keeps its
        // own "Contents".
        EXPECT_EQ(std::string(WorkingContents().Caption), c.caption == "Contents" ? "" : c.caption);
        WorkingContents().Loaded = 0;
    }
}

// The reader is told once, in the library's message box, that entries were left out (its
// text comes from qvnav's string table, which the reader compiled on its own lacks: the
// dialog's tests read it).
class LimitTest : public ReaderTest {
protected:
    void ExpectToldOnce() {
        ASSERT_EQ(win16::MessageBoxes().size(), 1u);
        const auto &box = win16::MessageBoxes()[0];
        EXPECT_EQ(box.caption, "Windows Help");
        EXPECT_EQ(box.style, UINT(MB_ICONEXCLAMATION | MB_OK));
        EXPECT_EQ(input.Remaining(), 0u);
    }
    // Call this before Read: the box opens during the read and holds it up until it is answered.
    void AnswerTheBox() {
        input.Add([] {
            HWND box = win16::automation::FindMessageBox();
            ASSERT_NE(box, HWND{}) << "no message box is open";
            win16::automation::Answer(box, "OK");
        });
    }
};

// The boundary from below: reaching the limit is not passing it, so the message may come only when
// a further entry is left out.
TEST_F(LimitTest, AFileThatFitsExactlySaysNothing) {
    std::string file;
    for (int n = 0; n < kMaxEntries; ++n)
        file += "1 Topic " + std::to_string(n) + "=t" + std::to_string(n) + "\n";
    Read(file);
    EXPECT_EQ(WorkingContents().EntryCount, kMaxEntries);
    EXPECT_TRUE(win16::MessageBoxes().empty());
}

TEST_F(LimitTest, AFileWithMoreEntriesThanTheTablesHoldStopsAtTheLimit) {
    std::string file;
    for (int n = 0; n < 1100; ++n)
        file += "1 Topic " + std::to_string(n) + "=t" + std::to_string(n) + "\n";
    AnswerTheBox();
    Read(file);
    ExpectToldOnce();
    EXPECT_EQ(WorkingContents().Loaded, 1);
    ASSERT_EQ(WorkingContents().EntryCount, kMaxEntries);
    // The entries kept are the first ones, 0 to 1007; the last 92 of the 1100 are dropped.
    EXPECT_EQ(StoredLines().back(), "1 Topic 1007\tt1007");
    // The two zeros that close the levels are there even with a full table, at positions 1008 and
    // 1009.
    EXPECT_EQ(Levels()[kMaxEntries], 0);
    EXPECT_EQ(Levels()[kMaxEntries + 1], 0);
    EXPECT_EQ(WorkingContents().RowCount, kMaxEntries);
    EXPECT_EQ(ListCount(), kMaxEntries);
}

TEST_F(LimitTest, APoolOfTwentyFullChunksStopsTheRead) {
    // Twelve lines of 4,999 characters fill a chunk: 240 fit in the twenty chunks.
    std::string file;
    // "1 " and 4997 letters make 4999 characters, 5000 bytes with the terminator. The 300 lines
    // stay well below the entry limit, so it is the text space that ends this read.
    for (int n = 0; n < 300; ++n)
        file += "1 " + std::string(4997, char('a' + n % 26)) + "\n";
    AnswerTheBox();
    Read(file);
    ExpectToldOnce();
    EXPECT_EQ(WorkingContents().Loaded, 1);
    EXPECT_EQ(WorkingContents().EntryCount, 240);
    EXPECT_EQ(WorkingContents().CurrentChunk, kTextChunkCount - 1);
    // Strings never straddle chunks: each starts a chunk or follows the one before.
    for (WORD e = 0; e < WorkingContents().EntryCount; ++e) {
        ASSERT_EQ(std::string(WorkingContents().EntryText[e]).size(), 4999u);
        // Twelve strings go to a chunk: entry 12 starts chunk 1, and entry 13 lies 5000 bytes
        // after it.
        if (e % 12 == 0)
            EXPECT_EQ(WorkingContents().EntryText[e], WorkingContents().TextChunks[e / 12]);
        else
            EXPECT_EQ(WorkingContents().EntryText[e], WorkingContents().EntryText[e - 1] + 5000);
    }
}

// The contents file stands beside the help file under its name with ".cnt" for the name's
// extension; the name is found as DOS finds it, and the file read as DOS reads text.
TEST_F(ReaderTest, TheFileIsFoundAndReadAsDosDoes) {
    struct NameCase {
        const char *help;    // the help file, in the test's folder
        const char *written; // the contents file written beside it
        std::string bytes;
        // Empty means that the contents file must not be found: the case then expects one message
        // box and Loaded at 0. "v1.cnt" is such a case, since the dot in the folder name "v1.0"
        // does not start an extension.
        Lines stored;
    } cases[] = {
        {"v1.0/NOEXT", "v1.0/NOEXT.cnt", "1 A=a\n", {"1 A\ta"}},
        {"v1.0/NOEXT", "v1.cnt", "1 Wrong=w\n", {}},
        {"MY.APP.HLP", "MY.APP.cnt", "1 A=a\n", {"1 A\ta"}},
        {"PRINTER.HLP", "PRINTER.CNT", "1 A=a\r\n1 B\r\n", {"1 A\ta", "1 B"}},
        {"Sub/help.hlp", "SUB/HELP.CNT", "1 A=a\r\n", {"1 A\ta"}},
        {"HELP.HLP", "HELP.cnt", "1 A=a\r\n\x1a" "1 After=b\r\n", {"1 A\ta"}},
        {"HELP.HLP", "HELP.cnt", "1 Lone\rCR=a\n", {"1 Lone"}}, // a lone CR ends the line's text
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(std::string(c.help) + " beside " + c.written);
        // A fresh folder for each case, so a contents file written for an earlier one cannot be
        // found by mistake.
        qvtest::TempDir folder;
        folder.Write(c.written, c.bytes);
        // Cleared by hand because the tables outlive a case; entries left from the case before
        // could otherwise pass for lines of this one.
        WorkingContents().Loaded = 0;
        WorkingContents().EntryCount = 0;
        WorkingContents().RowCount = 0;
        win16::MessageBoxes().clear();
        // Queued only where a box is expected, as an unused step would fail the check on the queue
        // below.
        if (c.stored.empty())
            input.Add([] {
                HWND box = win16::automation::FindMessageBox();
                ASSERT_NE(box, HWND{}) << "no message box is open";
                win16::automation::Answer(box, "OK");
            });
        // The path comes first because the name of the contents file is made from it, and the
        // tables must exist before the read fills them.
        CopyText(HelpContext().qchPath, kHelpPathSize, (folder / c.help).c_str());
        PrepareContents();
        ReadContentsFile(dialog);
        EXPECT_EQ(StoredLines(), c.stored);
        EXPECT_EQ(WorkingContents().Loaded, c.stored.empty() ? 0 : 1);
        EXPECT_EQ(win16::MessageBoxes().size(), c.stored.empty() ? 1u : 0u);
        EXPECT_EQ(input.Remaining(), 0u);
    }
}

// A second call must neither allocate new tables nor empty the old ones: the pointer and the entry
// count are both the same afterwards.
TEST_F(ReaderTest, TheTablesArePreparedOnceAndKeptAcrossReads) {
    Read("1 A\n");
    char **tables = WorkingContents().EntryText;
    PrepareContents();
    EXPECT_EQ(WorkingContents().EntryText, tables);
    EXPECT_EQ(WorkingContents().EntryCount, 1);
}

} // namespace
