// Displaying and printing topics from the Contents dialog, as the viewer's log shows them:
// the jump macro built from each target form, and for printing the jump and Print() pairs.
#include "contents_dialog_fixture.h"

using namespace contentstest;
namespace automation = win16::automation;
using Lines = std::vector<std::string>;

namespace {

// One contents file text, the call that opens the dialog on it, and what displaying its first row
// must produce. The row is chosen by index, so the entry under test has to be the first one, after
// any ":Base" line.
struct DisplayCase {
    const char *what;
    std::string cnt;
    // This decides whether a window given in ":Base" survives: the two base cases share one text
    // and differ only here, QVTOPICS(1) keeping ">main" and QVTOPICS(0) dropping it.
    const char *qvtopics;
    std::string macro; // the macro sent to the viewer
    int topic;         // the topic shown afterwards
};
// GoogleTest prints a parameter through this operator, so a failing case is reported by its
// description.
std::ostream &operator<<(std::ostream &out, const DisplayCase &c) { return out << c.what; }

class DisplayedTopic : public ContentsDialogTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayedTopic, SendsTheJumpItsTargetNamesAndEndsTheDialog) {
    const DisplayCase &c = GetParam();
    viewer::Instance *in = Open(c.cnt.c_str());
    std::string button;
    // Steps are queued before the dialog exists and run in order while OpenContents holds it open,
    // so they must all be set up before that call.
    Step([](HWND d) { automation::Select(d, kList, 0); });
    Step([&button](HWND d) {
        // The button's text has to be read before Enter, because Enter ends the dialog and its
        // controls go with it. The capture by reference brings the text out to the check below.
        button = automation::Control(d, kDisplay).text;
        automation::PressEnter(d);
    });
    OpenContents(in, c.qvtopics);
    EXPECT_EQ(button, "&Display");
    Lines log = Log();
    // Guards the two indexed reads that follow. More lines are allowed because a jump can log a
    // line of its own after the macro; the topic number checks where it landed.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], kW95stat);
    EXPECT_EQ(log[1], "macro " + c.macro);
    EXPECT_EQ(in->topicNumber(), c.topic);
    EXPECT_TRUE(win16::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    TargetForms, DisplayedTopic,
    ::testing::Values(
        DisplayCase{"a context", "1 Go=setup\n", "QVTOPICS(0)", "JI(\"\",\"setup\")", 2},
        DisplayCase{"blanks around the target", "1 Go=   setup   \n", "QVTOPICS(0)", "JI(\"\",\"setup\")", 2},
        DisplayCase{"a window without a file", "1 Go=setup>main\n", "QVTOPICS(0)", "JI(\"\",\"setup\")", 2},
        DisplayCase{"a file and a window", "1 Go=jam@HELP.HLP>main\n", "QVTOPICS(0)",
                    "JI(\"HELP.HLP>main\",\"jam\")", 4},
        DisplayCase{"the base window kept", ":Base HELP.HLP>main\n1 Go=jam\n", "QVTOPICS(1)",
                    "JI(\"HELP.HLP>main\",\"jam\")", 4},
        DisplayCase{"the base window dropped", ":Base HELP.HLP>main\n1 Go=jam\n", "QVTOPICS(0)",
                    "JI(\"HELP.HLP\",\"jam\")", 4},
        DisplayCase{"a macro", "1 Go=!JI(`', `lights')\n", "QVTOPICS(0)", "JI(`', `lights')", 5}));

// A topic below a book: the book opens first.
TEST_F(ContentsDialogTest, ADoubleClickedChildTopicIsDisplayed) {
    // Inner is hidden while Book is closed, so row 1 is Go at first. The first double-click opens
    // Book and makes row 1 Inner; without it the second would display "sizes" instead of "paper".
    viewer::Instance *in = Open("1 Book\n2 Inner=paper\n1 Go=sizes\n");
    Step([](HWND d) { automation::DoubleClick(d, kList, 0); });
    Step([](HWND d) { automation::DoubleClick(d, kList, 1); });
    OpenContents(in);
    // No Cancel step is queued: the double-click on a topic ends the dialog by itself, as Enter
    // does.
    EXPECT_EQ(Log(), (Lines{kW95stat, "macro JI(\"\",\"paper\")", "jump paper"}));
    EXPECT_EQ(in->topicNumber(), 3);
}

// The print pairs: the jump, then Print() and the printed topic.
Lines Printed(const std::string &macro, const std::string &context, int topic) {
    // For example, ("JI(\"\",\"jam\")", "jam", 4) gives the macro line, "jump jam", "macro
    // Print()" and "print 4". The caller supplies context and number separately, so both must name
    // the same topic.
    return {"macro " + macro, "jump " + context, "macro Print()", "print " + std::to_string(topic)};
}

// The leading number is the level, and an entry without "=" is a book. Book A reaches down to
// Topic A2 and ends at After, which is level 1 again; Stray is level 2 but comes after that end,
// so it must not be printed with Book A.
const char *kBook = "1 Book A\n"
                    "2 Topic A1=intro_ctx\n"
                    "2 Sub B\n"
                    "3 Topic B1=setup@HELP.HLP\n"
                    "3 Sub C\n"
                    "4 Topic C1=paper\n"
                    "2 Topic A2=jam\n"
                    "1 After=lights\n"
                    "2 Stray=sizes\n";

TEST_F(ContentsDialogTest, PrintingABookPrintsEveryTopicBelowItAndKeepsTheDialogOpen) {
    viewer::Instance *in = Open(kBook);
    Seen after;
    // The book is still closed here, so its topics are not rows of the list: printing has to work
    // from the entries of the file, through Sub B and Sub C as well.
    Step([](HWND d) { automation::Select(d, kList, 0); });
    Step([](HWND d) { automation::Click(d, kPrint); });
    LookThenAct(after, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    Lines expected{kW95stat};
    // The order is that of the file, whatever the depth: A1, B1, C1, A2. Only B1 names a file, so
    // only its jump has a first argument.
    for (const Lines &pair : {Printed("JI(\"\",\"intro_ctx\")", "intro_ctx", 1),
                              Printed("JI(\"HELP.HLP\",\"setup\")", "setup", 2),
                              Printed("JI(\"\",\"paper\")", "paper", 3), Printed("JI(\"\",\"jam\")", "jam", 4)})
        expected.insert(expected.end(), pair.begin(), pair.end());
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(after.rows, (std::vector<std::string>{"closed 1", "topic 1"})); // still closed
    EXPECT_EQ(after.selection, 0);
}

TEST_F(ContentsDialogTest, PrintingASubBookStopsAtTheFirstEntryNotBelowIt) {
    viewer::Instance *in = Open(kBook);
    // Opening Book A makes the rows Book A, Topic A1, Sub B, Topic A2 and After, which is why Sub
    // B is row 2 below. Sub B itself stays closed.
    Step([](HWND d) { automation::DoubleClick(d, kList, 0); });
    Step([](HWND d) { automation::Select(d, kList, 2); }); // Sub B
    Step([](HWND d) { automation::Click(d, kPrint); });
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    Lines expected{kW95stat};
    // Sub B is level 2, so its level 3 and 4 entries are printed and Topic A2, level 2 again, ends
    // the run: "jam" must not appear.
    for (const Lines &pair : {Printed("JI(\"HELP.HLP\",\"setup\")", "setup", 2),
                              Printed("JI(\"\",\"paper\")", "paper", 3)})
        expected.insert(expected.end(), pair.begin(), pair.end());
    EXPECT_EQ(Log(), expected);
}

// A window written without a file is dropped, as for displaying: the context alone is jumped to.
TEST_F(ContentsDialogTest, PrintingATopicJumpsToItsContextAndLeavesTheSelectionUnremembered) {
    viewer::Instance *in = Open("1 First=lights\n1 Windowed=jam>main\n");
    Seen again;
    Step([](HWND d) { automation::Select(d, kList, 1); });
    Step([](HWND d) { automation::Click(d, kPrint); });
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    Lines expected{kW95stat};
    Lines pair = Printed("JI(\"\",\"jam\")", "jam", 4);
    expected.insert(expected.end(), pair.begin(), pair.end());
    // Compared before the dialog is opened again, since each opening adds its own W95STAT line to
    // the log.
    EXPECT_EQ(Log(), expected);

    LookThenAct(again, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    // -1 means no row is selected: a row that was only printed before Cancel is not chosen again
    // at the next opening.
    EXPECT_EQ(again.selection, -1);
}

// Printing a macro entry runs its jumps and Print calls, in order, and nothing else of its
// macro: no program is started by printing a book. Displaying it runs the whole macro.
struct PrintingCase {
    const char *what;
    const char *macro; // the entry's macro
    const char *sent;  // what printing sends; "" nothing
};
std::ostream &operator<<(std::ostream &out, const PrintingCase &c) { return out << c.what; }

class PrintedMacroEntry : public ContentsDialogTest, public ::testing::WithParamInterface<PrintingCase> {};

TEST_P(PrintedMacroEntry, RunsOnlyItsJumpsAndPrint) {
    const PrintingCase &c = GetParam();
    // The topic after the macro entry shows that printing goes on to the next entry even when the
    // macro yields nothing to send.
    viewer::Instance *in = Open(("1 Book\n2 Run=!" + std::string(c.macro) + "\n2 After=jam\n").c_str());
    Step([](HWND d) {
        automation::Select(d, kList, 0);
        automation::Click(d, kPrint);
    });
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    Lines expected{kW95stat};
    // The kept calls go out as one macro, so there is one "macro" line here where an ordinary
    // topic has two, one for the jump and one for Print(). Topic 5 is the one "lights" leads to.
    if (*c.sent) {
        expected.push_back("macro " + std::string(c.sent));
        if (std::string(c.sent).find("lights") != std::string::npos)
            expected.push_back("jump lights");
        expected.push_back("print 5");
    }
    for (const std::string &line : Printed("JI(\"\",\"jam\")", "jam", 4))
        expected.push_back(line);
    EXPECT_EQ(Log(), expected);
    // The streamed text is evaluated only when the check fails, and then the list has an entry, so
    // index 0 is valid.
    EXPECT_TRUE(win16::ShellRequests().empty()) << win16::ShellRequests()[0].file;
    EXPECT_TRUE(win16::MessageBoxes().empty()) << win16::MessageBoxes()[0].text;
}

// When a call is left out, the remaining ones are joined with ";", while a macro made only of
// jumps and prints keeps its own " : ". Print inside a quoted string does not count as a call, and
// a jump without a Print, or a call left unclosed, sends nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Macros, PrintedMacroEntry,
    ::testing::Values(
        PrintingCase{"a program after the print", "JI(`', `lights'):Print():EXECFILE(`touch', `made', 1, `')",
                     "JI(`', `lights');Print()"},
        PrintingCase{"a program before the jump", "EXECFILE(`touch', `made', 1, `');JI(`', `lights');Print()",
                     "JI(`', `lights');Print()"},
        PrintingCase{"only a jump and a print", "JumpID(`', `lights') : Print()", "JumpID(`', `lights') : Print()"},
        PrintingCase{"a print inside a string", "EXECFILE(`touch', `Print()', 1, `Print')", ""},
        PrintingCase{"an unclosed call", "JI(`', `lights'):Print(", ""},
        PrintingCase{"no print", "JI(`', `lights');EXECFILE(`touch', `made', 1, `')", ""}),
    [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

// A target too long for its buffer, or whose file name is too long for its own, is not cut
// (cut, it would name another topic or file): Display and Print tell the reader in the
// library's message box, send nothing, and the dialog stays open.
struct UnusableCase {
    const char *what;
    std::string cnt;
};
std::ostream &operator<<(std::ostream &out, const UnusableCase &c) { return out << c.what; }

class UnusableTarget : public ContentsDialogTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableTarget, IsRefusedAndTold) {
    viewer::Instance *in = Open(GetParam().cnt.c_str());
    std::vector<automation::MessageBoxInfo> boxes;
    Seen after;
    // Each refusal needs its answer queued directly after the action that causes it: Enter, box,
    // Print, box. The dialog can take the next click only once the box is gone.
    Step([](HWND d) {
        automation::Select(d, kList, 0);
        automation::PressEnter(d);
    });
    AnswerBox(boxes);
    Step([](HWND d) { automation::Click(d, kPrint); });
    AnswerBox(boxes);
    LookThenAct(after, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    // The single line comes from opening the dialog; neither attempt may add a macro.
    EXPECT_EQ(Log(), Lines{kW95stat});
    ASSERT_EQ(boxes.size(), 2u);
    for (const automation::MessageBoxInfo &box : boxes)
        EXPECT_EQ(box.text, "This command is too long for Windows Help and was not run.");
    EXPECT_EQ(after.selection, 0) << "the dialog stayed open";
    EXPECT_TRUE(win16::ShellRequests().empty());
}

// The last case shows that the length of the whole entry counts for printing too: the part that
// would be kept, the jump and Print(), is only 21 characters, yet it is refused because of the
// long EXECFILE argument.
INSTANTIATE_TEST_SUITE_P(
    Targets, UnusableTarget,
    ::testing::Values(UnusableCase{"a file name of 900 characters", "1 Far=jam@" + std::string(900, 'x') + "\n"},
                      UnusableCase{"a file name of 300 characters", "1 Far=jam@" + std::string(300, 'x') + ".HLP\n"},
                      UnusableCase{"a context of 500 characters", "1 Long=" + std::string(500, 'c') + "\n"},
                      UnusableCase{"a macro of 450 characters",
                                   "1 Run=!JI(`', `jam'):Print():EXECFILE(`" + std::string(420, 'p') + "', `', 1, `')\n"}),
    [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

// ---- the contents file missing or empty ----

TEST_F(ContentsDialogTest, AMissingFileIsReportedAtEveryOpeningUntilItExists) {
    // A null text stands for no contents file at all, unlike the empty string in the next test,
    // which gives a file with nothing in it.
    viewer::Instance *in = Open(nullptr);
    std::vector<automation::MessageBoxInfo> boxes;
    std::vector<Seen> seen(3);
    for (int opening = 0; opening < 2; ++opening) {
        // The box comes up before the dialog can be used, so its answer is queued first. The third
        // opening below queues none, as the file exists by then.
        AnswerBox(boxes);
        LookThenAct(seen[opening], [](HWND d) { automation::Click(d, kCancel); });
        OpenContents(in);
    }
    // Written between openings in the same viewer: a failed read must not be remembered, or the
    // third opening would still show an empty list.
    dir.Write("HELP.cnt", ":Title Found\n1 Now=jam\n");
    LookThenAct(seen[2], [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);

    ASSERT_EQ(boxes.size(), 2u);
    for (const auto &box : boxes) {
        EXPECT_EQ(box.text, "Error: Unable to open CNT file.");
        EXPECT_EQ(box.caption, "Windows Help");
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        // The mask leaves only the icon bits of the style, so the button and modality bits do not
        // affect the comparison.
        EXPECT_EQ(box.style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(win16::MessageBoxes().at(0).owner, in->topicWindow());
    EXPECT_EQ(seen[0].items, 0);
    EXPECT_EQ(seen[1].items, 0);
    EXPECT_EQ(seen[2].rows, std::vector<std::string>{"topic 1"});
    EXPECT_EQ(seen[2].caption, "Contents: Found");
    // Counts the boxes shown rather than those answered, so a box at the third opening would be
    // noticed.
    EXPECT_EQ(win16::MessageBoxes().size(), 2u);
}

TEST_F(ContentsDialogTest, AnEmptyFileGivesAnEmptyListThatTakesTheFocusQuietly) {
    viewer::Instance *in = Open("");
    Seen first, second;
    // Clicking where no row exists and pressing Enter with nothing selected must leave the dialog
    // open, since the later steps still look at it and cancel it.
    Step([](HWND d) { automation::ClickAt(automation::Control(d, kList).hwnd, 10, 10); });
    Step([](HWND d) { automation::PressEnter(d); });
    LookThenAct(first, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    LookThenAct(second, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    EXPECT_EQ(first.items, 0);
    EXPECT_EQ(first.caption, "Contents"); // no title: the dialog's own caption
    EXPECT_EQ(second.items, 0);
    EXPECT_TRUE(win16::MessageBoxes().empty()) << "the file was read the first time";
    // One line for each opening and nothing else: neither the click nor Enter sent a macro.
    EXPECT_EQ(Log(), (Lines{kW95stat, kW95stat}));
}

} // namespace

namespace {

// ---- the round trip through W95STAT and the dialog's result ----

TEST_F(ContentsDialogTest, EachOpeningComesBackThroughW95statAndAnswersTheDialogsResult) {
    viewer::Instance *in = Open("1 Go=jam\n");
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    Step([](HWND d) { automation::PressEscape(d); });
    OpenContents(in);
    // The first request goes out before any W95STAT, with the empty help file; the second
    // carries the help file that W95STAT recorded.
    std::vector<std::string> files;
    for (const auto &e : viewer->log().OfKind("macro"))
        files.push_back(e.Get("file"));
    EXPECT_EQ(files, (std::vector<std::string>{"", in->helpFile()}));

    using W95statRoutine = WORD (*)(DWORD, DWORD, DWORD, LPCSTR);
    auto w95stat = reinterpret_cast<W95statRoutine>(GetProcAddress(in->libraries().at(0).module, "W95STAT"));
    ASSERT_NE(w95stat, nullptr);
    // The handle is narrowed to 16 bits before widening, so the upper half of the argument is
    // zero.
    const DWORD window = static_cast<WORD>(in->topicWindow());
    win16::TaskScope asTheViewer(in->task()); // the viewer calls it as the help window's task
    // The direct call returns only when its dialog has ended, so the step that ends it has to be
    // queued beforehand.
    Step([](HWND d) { automation::Close(d); });
    EXPECT_EQ(w95stat(window, 0, 0, in->helpFile().c_str()), 0) << "closed: as Cancel";
    Step([](HWND d) { automation::DoubleClick(d, kList, 0); });
    EXPECT_EQ(w95stat(window, 0, 0, in->helpFile().c_str()), 1) << "a topic was displayed";
    // Every queued step was used, so each opening really showed a dialog and none ended early.
    EXPECT_EQ(input.Remaining(), 0u);
    std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 2u);
    // Only the tail is compared, because the earlier openings have logged lines too; the size
    // check above keeps end() - 2 inside the vector.
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"macro JI(\"\",\"jam\")", "jump jam"}));
}

} // namespace
