// The keyword lookup filling a list box, as the Topics Found dialog has it: list box 103
// of the window it is given.
#include "index_fixture.h"
#include "search/keyword_topics.h"

#include <win16/automation.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>

using namespace searchtest;
namespace automation = win16::automation;

namespace {

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// Each test writes an index file, sets the global HelpContext and KeywordRequest, then calls
// Lookup, which fills the list box of the owner window and reads it back. Both globals outlive a
// test, so SetUp resets them.
class KeywordTopics : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        task = win16::CreateTask("WINHELP");
        // The window class and both windows are created while this scope is in force, so it has to
        // come first.
        scope = std::make_unique<win16::TaskScope>(task);
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "SearchTestOwner";
        RegisterClass(&wc);
        owner = CreateWindow("SearchTestOwner", "Help", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             400, 300, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        // LBS_SORT puts strings added with LB_ADDSTRING in order, so the expected lists are
        // alphabetical although Beta comes first in the file. An entry is the title, a tab and the
        // context string.
        CreateWindow("LISTBOX", "",
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY |
                         LBS_USETABSTOPS,
                     10, 10, 300, 200, owner, static_cast<HMENU>(IDC_TOPICS_LIST), HINSTANCE{},
                     nullptr);
        HelpContext() = {};
        HelpContext().hwndContext = owner;
        // Index lines are numbered from 0 and no index here comes near this number, so by default
        // no topic is left out as the one on screen.
        HelpContext().lTopicNo = 0xFFFF;
        KeywordRequest() = {};
    }
    void TearDown() override {
        // Left to the destructor, the scope would end only after the base class's TearDown.
        scope.reset();
        PlatformTest::TearDown();
    }

    void WriteIndexFile(const indexwriter::IndexSections &sections) {
        // The help file's path is what the lookup gets; the index file is the one of the same name
        // ending in .xqv.
        std::string help = WriteIndex(dir, Assemble(sections));
        CopyText(HelpContext().qchPath, sizeof HelpContext().qchPath, help.c_str());
    }

    // Runs the lookup for a macro's keyword list; answers the list as a person sees it.
    automation::ControlInfo Lookup(const char *keywords, WORD associative = 0) {
        // The lookup appends to the keyword list in place, so it is given the request's own buffer
        // and its size, not the caller's literal.
        CopyText(KeywordRequest().keywords, sizeof KeywordRequest().keywords, keywords);
        KeywordRequest().associative = associative;
        // The result is 0 even when the index cannot be read; those tests tell failure by the
        // message box and the empty list.
        EXPECT_EQ(FindKeywordTopics(owner, KeywordRequest().keywords, sizeof KeywordRequest().keywords), 0);
        return automation::Control(owner, IDC_TOPICS_LIST);
    }

    // The error message box is answered as a person would.
    void ExpectErrorMessage() {
        // This must be queued before the lookup: the message box is modal, and the lookup does not
        // return until it is answered.
        input.Add([] {
            HWND box = automation::FindMessageBox();
            ASSERT_NE(box, HWND{});
            automation::Answer(box, "OK");
        });
    }

    qvtest::TempDir dir;
    HTASK task{};
    std::unique_ptr<win16::TaskScope> scope;
    HWND owner{};
};

// Line numbers follow the order here: Beta 0, Alpha 1, Gamma 2, Delta 3. Alpha has "printer" but
// not "print", which tells a whole keyword from the start of a longer one.
indexwriter::IndexSections Sample() {
    indexwriter::IndexSections sections;
    sections.kKeywordLines = {{Line("IDH_BETA", "Beta", "print;printer;"),
                               Line("IDH_ALPHA", "Alpha", "printer;"),
                               Line("IDH_GAMMA", "Gamma", "fax;"),
                               Line("IDH_DELTA", "Delta", "reprint; print;"), IndexEndMarker}};
    sections.aKeywordLines = {{Line("IDH_BETA", "Beta", "a_print;"), Line("IDH_ALPHA", "Alpha", ""),
                               Line("IDH_GAMMA", "Gamma", "a_print;"),
                               Line("IDH_DELTA", "Delta", ""), IndexEndMarker}};
    sections.fullTextLines = {Line("IDH_BETA", "Beta", "")};
    return sections;
}

TEST_F(KeywordTopics, ListsEachTopicOnceSortedWithTheFirstSelected) {
    WriteIndexFile(Sample());
    // "printer" finds Beta and Alpha, "print" finds Beta and Delta: four hits, but Beta is listed
    // once.
    automation::ControlInfo list = Lookup("printer; print");
    EXPECT_EQ(list.items, (std::vector<std::string>{"Alpha\tIDH_ALPHA", "Beta\tIDH_BETA",
                                                    "Delta\tIDH_DELTA"}));
    EXPECT_EQ(list.selection, 0);
    // The appended ";" stays in the request.
    EXPECT_STREQ(KeywordRequest().keywords, "printer; print;");
}

TEST_F(KeywordTopics, LeavesOutTheTopicOnScreen) {
    WriteIndexFile(Sample());
    HelpContext().lTopicNo = 0; // Beta's line
    // The same three topics match as in the test above; only Beta, number 0, drops out, so 0
    // counts as a real line number.
    EXPECT_EQ(Lookup("print;printer").items,
              (std::vector<std::string>{"Alpha\tIDH_ALPHA", "Delta\tIDH_DELTA"}));
}

TEST_F(KeywordTopics, AlinkReadsTheAKeywordSection) {
    WriteIndexFile(Sample());
    EXPECT_EQ(Lookup("a_print", 1).items,
              (std::vector<std::string>{"Beta\tIDH_BETA", "Gamma\tIDH_GAMMA"}));
    // No K keyword line holds "a_print". The two entries of the lookup before must also be gone,
    // so each lookup starts from an emptied list.
    EXPECT_TRUE(Lookup("a_print", 0).items.empty());
}

TEST_F(KeywordTopics, EntriesThatDifferOnlyInCaseAppearOnce) {
    indexwriter::IndexSections sections;
    sections.kKeywordLines = {{Line("IDH_P", "Printing", "print;"),
                               Line("idh_p", "PRINTING", "print;"), IndexEndMarker}};
    sections.fullTextLines = {Line("IDH_P", "Printing", "")};
    WriteIndexFile(sections);
    // Only the count is checked; which of the two spellings stays is left open.
    EXPECT_EQ(Lookup("print").items.size(), 1u);
}

TEST_F(KeywordTopics, ShowsTheWaitCursorForTheScanAndRestoresTheCursor) {
    WriteIndexFile(Sample());
    HCURSOR before = GetCursor();
    // Clearing the history here leaves only the lookup's own cursor calls to be counted.
    win16::CursorHistory().clear();
    Lookup("print");
    const auto &history = win16::CursorHistory();
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[0].what, "SetCursor");
    EXPECT_EQ(history[0].cursor, "IDC_WAIT");
    EXPECT_EQ(history[1].what, "ShowCursor");
    EXPECT_EQ(history[2].what, "ShowCursor");
    // The second ShowCursor lowers the display count by one, as hiding does, undoing a show before
    // it.
    EXPECT_EQ(history[2].showCount, history[1].showCount - 1);
    EXPECT_EQ(history[3].what, "SetCursor");
    EXPECT_EQ(GetCursor(), before);
}

TEST_F(KeywordTopics, AMissingIndexFileIsReportedAndTheListStaysEmpty) {
    CopyText(HelpContext().qchPath, sizeof HelpContext().qchPath, (dir / "NONE.HLP").c_str());
    win16::CursorHistory().clear();
    ExpectErrorMessage();
    EXPECT_TRUE(Lookup("print").items.empty());
    ASSERT_EQ(win16::MessageBoxes().size(), 1u);
    const win16::MessageBoxRecord &box = win16::MessageBoxes().front();
    EXPECT_EQ(box.owner, owner);
    EXPECT_EQ(box.caption, "Windows Help");
    EXPECT_EQ(box.style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(win16::CursorHistory().empty()); // the wait cursor was not shown
}

TEST_F(KeywordTopics, AnIndexFileThatIsNoRegularFileReadsAsMissing) {
    // A FIFO must not hold the lookup up; a folder named like the file is no file.
    std::filesystem::path fifo = dir / "PIPE.xqv";
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "FOLDER.xqv");
    for (const char *help : {"PIPE.HLP", "FOLDER.HLP"}) {
        CopyText(HelpContext().qchPath, sizeof HelpContext().qchPath, (dir / help).c_str());
        // The records add up over the rounds, so they are cleared for the count of 1 to hold for
        // each file.
        win16::MessageBoxes().clear();
        ExpectErrorMessage();
        EXPECT_TRUE(Lookup("print").items.empty()) << help;
        ASSERT_EQ(win16::MessageBoxes().size(), 1u) << help;
        // The library's strings are not loaded here: the box is told by its caption and style.
        EXPECT_EQ(win16::MessageBoxes().front().caption, "Windows Help") << help;
        EXPECT_EQ(win16::MessageBoxes().front().style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    }
}

TEST_F(KeywordTopics, RefusedContextStringsAreNotListedAndAZeroByteReadsAsASpace) {
    indexwriter::IndexSections sections;
    // The strings with a zero byte are given their lengths, 10 and 11; without them they would end
    // at "Zero" and "paper".
    sections.kKeywordLines = {{Line("IDH_Q\"X", "Quote", "print;"),
                               Line("IDH_B\\X", "Backslash", "print;"),
                               Line("IDH_SHOWN", "Shown", "print;"),
                               Line("IDH_ZERO", std::string("Zero\0Title", 10), "print;"),
                               Line("IDH_FIELD", "Field", std::string("paper\0tray;", 11)),
                               IndexEndMarker}};
    sections.fullTextLines = {Line("IDH_SHOWN", "Shown", "")};
    WriteIndexFile(sections);
    // The refused lines keep their numbers: line 2 is the topic on screen.
    HelpContext().lTopicNo = 2;
    // Quote is 0, Backslash 1 and Shown 2. If refused lines were not counted, Shown would be 0 and
    // would appear in this list.
    EXPECT_EQ(Lookup("print").items, std::vector<std::string>{"Zero Title\tIDH_ZERO"});
    EXPECT_EQ(Lookup("paper tray").items, std::vector<std::string>{"Field\tIDH_FIELD"});
}

TEST_F(KeywordTopics, AnAbsentAKeywordSectionIsReportedForAlinkOnly) {
    indexwriter::IndexSections sections = Sample();
    sections.aKeywordLines.reset();
    WriteIndexFile(sections);
    // Beta and Delta match. The missing A section goes unnoticed as long as only K keywords are
    // asked for.
    EXPECT_EQ(Lookup("print").items.size(), 2u);
    EXPECT_TRUE(win16::MessageBoxes().empty());
    // The answer is queued only now, since the first lookup must open no box.
    ExpectErrorMessage();
    EXPECT_TRUE(Lookup("a_print", 1).items.empty());
    EXPECT_EQ(win16::MessageBoxes().size(), 1u);
}

} // namespace
