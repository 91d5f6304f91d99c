// Opening and closing books in the Contents dialog, as a person sees the rows: which picture
// stands at which indentation, what the first button says, and which row is selected. The
// state of the books survives closing and reopening the dialog in the same viewer task.
#include "contents_dialog_fixture.h"

using namespace contentstest;
namespace automation = win16::automation;
using Rows = std::vector<std::string>;

namespace {

// Entries: 0 Book A, 1 A1, 2 Sub B, 3 B1, 4 Sub C, 5 C1, 6 A2, 7 Empty Book, 8 Lone.
const char *kBooks = ":Title Test Help\r\n"
                     "1 Book A\r\n"
                     "2 Topic A1=intro_ctx\r\n"
                     "2 Sub B\r\n"
                     "3 Topic B1=setup\r\n"
                     "3 Sub C\r\n"
                     "4 Topic C1=paper\r\n"
                     "2 Topic A2=jam\r\n"
                     "1 Empty Book\r\n"
                     "1 Lone=lights\r\n";

const Rows kFirstRows = {"closed 1", "closed 1", "topic 1"};
const Rows kBookAOpen = {"open 1", "topic 2", "closed 2", "topic 2", "closed 1", "topic 1"};

void DoubleClickRow(HWND d, int row) { automation::DoubleClick(d, kList, row); }

class BooksTest : public ContentsDialogTest {};

TEST_F(BooksTest, OpeningShowsDirectChildrenAndClosingRemovesEveryRowBelow) {
    viewer::Instance *in = Open(kBooks);
    Seen first, a, b, c, closed, reopened, empty;
    LookThenAct(first, [](HWND d) { DoubleClickRow(d, 0); });
    LookThenAct(a, [](HWND d) { DoubleClickRow(d, 2); });
    LookThenAct(b, [](HWND d) { DoubleClickRow(d, 4); });
    LookThenAct(c, [](HWND d) {
        automation::Select(d, kList, 0);
        automation::Click(d, kDisplay); // "C&lose" on the open book
    });
    LookThenAct(closed, [](HWND d) { DoubleClickRow(d, 0); });
    LookThenAct(reopened, [](HWND d) { DoubleClickRow(d, 4); });
    LookThenAct(empty, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);

    EXPECT_EQ(first.caption, "Contents: Test Help");
    EXPECT_EQ(first.rows, kFirstRows);
    EXPECT_EQ(first.selection, -1);
    EXPECT_EQ(first.button, "&Display");

    EXPECT_EQ(a.rows, kBookAOpen); // Sub B's topic and Sub C stay hidden
    EXPECT_EQ(a.selection, 0);
    EXPECT_EQ(a.button, "C&lose");

    EXPECT_EQ(b.rows, (Rows{"open 1", "topic 2", "open 2", "topic 3", "closed 3", "topic 2", "closed 1",
                            "topic 1"}));
    EXPECT_EQ(b.selection, 2);
    EXPECT_EQ(c.rows, (Rows{"open 1", "topic 2", "open 2", "topic 3", "open 3", "topic 4", "topic 2",
                            "closed 1", "topic 1"}));
    EXPECT_EQ(c.selection, 4);
    EXPECT_EQ(c.items, 9);

    EXPECT_EQ(closed.rows, kFirstRows); // the open sub-books went with their parent
    EXPECT_EQ(closed.selection, 0);
    EXPECT_EQ(closed.button, "&Open");

    EXPECT_EQ(reopened.rows, kBookAOpen); // and come back closed
    EXPECT_EQ(empty.rows, (Rows{"open 1", "topic 2", "closed 2", "topic 2", "open 1", "topic 1"}));
    EXPECT_EQ(empty.selection, 4);
    EXPECT_EQ(empty.button, "C&lose");
    EXPECT_EQ(Log(), std::vector<std::string>{kW95stat}) << "nothing was sent to the viewer";
}

TEST_F(BooksTest, TheFirstButtonNamesWhatTheSelectedRowDoes) {
    viewer::Instance *in = Open(kBooks);
    std::vector<std::string> said(6);
    Step([](HWND d) { DoubleClickRow(d, 0); });
    for (int row = 0; row < 6; ++row) {
        Step([row](HWND d) { automation::Select(d, kList, row); });
        Step([row, &said](HWND d) { said[row] = automation::Control(d, kDisplay).text; });
    }
    Step([](HWND d) { automation::PressEscape(d); });
    OpenContents(in);
    EXPECT_EQ(said, (std::vector<std::string>{"C&lose", "&Display", "&Open", "&Display", "&Open",
                                              "&Display"}));
}

TEST_F(BooksTest, LevelsBeyondTenAreDrawnWithoutIndentation) {
    std::string cnt;
    for (int level = 1; level <= 10; ++level)
        cnt += std::to_string(level) + " Level " + std::to_string(level) + "\n";
    cnt += "11 Deep=intro_ctx\n";
    viewer::Instance *in = Open(cnt.c_str());
    for (int row = 0; row < 10; ++row)
        Step([row](HWND d) { DoubleClickRow(d, row); });
    Seen seen;
    LookThenAct(seen, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    Rows expected;
    for (int level = 1; level <= 10; ++level)
        expected.push_back("open " + std::to_string(level));
    expected.push_back("topic 1");
    EXPECT_EQ(seen.rows, expected);
}

TEST_F(BooksTest, TheRowsSurviveClosingTheDialogInTheSameTaskOnly) {
    viewer::Instance *first = Open(kBooks);
    Seen again, other, back;
    Step([](HWND d) { DoubleClickRow(d, 0); });
    Step([](HWND d) { DoubleClickRow(d, 2); });
    Step([](HWND d) { automation::Select(d, kList, 5); }); // a mere selection is not kept
    Step([](HWND d) { automation::Close(d); });
    OpenContents(first);

    LookThenAct(again, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(first);
    EXPECT_EQ(again.rows, (Rows{"open 1", "topic 2", "open 2", "topic 3", "closed 3", "topic 2",
                                "closed 1", "topic 1"}));
    EXPECT_EQ(again.selection, 2); // the book opened last
    EXPECT_EQ(again.caption, "Contents: Test Help");

    // A second viewer instance is a task of its own with contents of its own.
    std::string error;
    viewer::Instance *second = viewer->Open((dir / "HELP.HLP").string(), &error);
    ASSERT_NE(second, nullptr) << error;
    LookThenAct(other, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(second);
    EXPECT_EQ(other.rows, kFirstRows);
    EXPECT_EQ(other.selection, -1);

    // Displaying a topic keeps its row as the one selected next time.
    Step([](HWND d) { DoubleClickRow(d, 1); });
    OpenContents(first);
    EXPECT_EQ(first->topicNumber(), 1);
    LookThenAct(back, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(first);
    EXPECT_EQ(back.rows, again.rows);
    EXPECT_EQ(back.selection, 1);
}

TEST_F(BooksTest, WithoutASelectedRowDisplayEnterAndPrintDoNothing) {
    viewer::Instance *in = Open(kBooks);
    Seen after;
    Step([](HWND d) { automation::Click(d, kDisplay); });
    Step([](HWND d) { automation::PressEnter(d); });
    Step([](HWND d) { automation::Click(d, kPrint); });
    LookThenAct(after, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    EXPECT_EQ(after.rows, kFirstRows);
    EXPECT_EQ(after.selection, -1);
    EXPECT_EQ(Log(), std::vector<std::string>{kW95stat});
}

} // namespace
