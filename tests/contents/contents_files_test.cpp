// Contents files as authors write them, read through the viewer on both Windows versions:
// the rows as the screen shows them (picture, level, the first row's title), what Print
// sends and prints for the first row, and the macro Display sends and the topic it shows.
#include "contents_dialog_fixture.h"

using namespace contentstest;
namespace automation = win16::automation;
using Lines = std::vector<std::string>;

namespace {

// The tables hold this many entries (the contents folder's README).
constexpr int kMaxEntriesShown = 1008;

struct FileCase {
    const char *what;
    std::string cnt;
    const char *cntName;
    std::vector<std::string> rows; // every row: its picture and level
    const char *title;             // the first row's title; null: not looked at
    Lines printed;                 // the log of Print on the first row
    Lines displayed;               // the log of Display (Enter) on the first row
    int shown;                     // the topic shown after Display
};
std::ostream &operator<<(std::ostream &out, const FileCase &c) { return out << c.what; }

using VersionedCase = std::tuple<const char *, FileCase>;

class ContentsFile : public ContentsDialogTest, public ::testing::WithParamInterface<VersionedCase> {
protected:
    // A second help file in a folder of its own: sub\OTHER.HLP with the topics "far" and "near".
    void WriteOtherHelpFile() {
        dir.Write("sub/other.rtf", "{\\rtf1\\ansi\n#{\\footnote far}${\\footnote Far} Far.\\par\n\\page\n"
                                   "#{\\footnote near}${\\footnote Near} Near.\\par\n\\page\n}\n");
        dir.Write("sub/OTHER.HPJ", "[OPTIONS]\nTITLE=Other\n[FILES]\nother.rtf\n");
    }
};

TEST_P(ContentsFile, ShowsPrintsAndDisplaysWhatTheFileMeans) {
    const auto &[version, c] = GetParam();
    ASSERT_TRUE(win16::SetWindowsVersion(version));
    WriteOtherHelpFile();
    // Print in one viewer window, then Display in a fresh one: a print may leave the first
    // showing another help file.
    viewer::Instance *in = Open(c.cnt.c_str(), c.cntName);
    Shot look;
    Seen seen;
    Snap(look);
    LookThenAct(seen, [](HWND d) {
        automation::Select(d, kList, 0);
        automation::Click(d, kPrint);
    });
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    Lines printed = Log();

    in = Open(c.cnt.c_str(), c.cntName);
    Step([](HWND d) {
        automation::Select(d, kList, 0);
        automation::PressEnter(d);
    });
    OpenContents(in);
    Lines displayed = Log();

    EXPECT_EQ(seen.rows, c.rows);
    EXPECT_EQ(seen.button, "&Display") << "the resource's text at the first opening";
    if (c.title != nullptr)
        ExpectTitle(look, 0, 1, c.title, false);
    ASSERT_FALSE(printed.empty());
    ASSERT_FALSE(displayed.empty());
    EXPECT_EQ(printed.front(), kW95stat);
    EXPECT_EQ(displayed.front(), kW95stat);
    EXPECT_EQ(Lines(printed.begin() + 1, printed.end()), c.printed);
    EXPECT_EQ(Lines(displayed.begin() + 1, displayed.end()), c.displayed);
    EXPECT_EQ(in->topicNumber(), c.shown);
    EXPECT_TRUE(win16::MessageBoxes().empty()) << win16::MessageBoxes().front().text;
}

// The log of a jump to a context of the help file (or of sub\OTHER.HLP) and its print.
Lines JumpAndPrint(const std::string &macro, const std::string &context, int topic) {
    return {"macro " + macro, "jump " + context, "macro Print()", "print " + std::to_string(topic)};
}
Lines Jumped(const std::string &macro, const std::string &context) {
    return {"macro " + macro, "jump " + context};
}

const FileCase kCases[] = {
    {"an upper-case name, CR LF", "1 Go=setup\r\n1 Next=jam\r\n", "HELP.CNT", {"topic 1", "topic 1"}, "Go",
     JumpAndPrint("JI(\"\",\"setup\")", "setup", 2), Jumped("JI(\"\",\"setup\")", "setup"), 2},
    {"a mixed-case name", "1 Go=setup\n", "Help.Cnt", {"topic 1"}, "Go",
     JumpAndPrint("JI(\"\",\"setup\")", "setup", 2), Jumped("JI(\"\",\"setup\")", "setup"), 2},
    {"Ctrl-Z ends the file", "1 Go=setup\r\n\x1a" "1 Beyond=jam\r\n", "HELP.CNT", {"topic 1"}, "Go",
     JumpAndPrint("JI(\"\",\"setup\")", "setup", 2), Jumped("JI(\"\",\"setup\")", "setup"), 2},
    {"'>' in the title under :Base", ":Base HELP.HLP\n1 A > B=jam\n", "HELP.cnt", {"topic 1"}, "A > B",
     JumpAndPrint("JI(\"HELP.HLP\",\"jam\")", "jam", 4), Jumped("JI(\"HELP.HLP\",\"jam\")", "jam"), 4},
    {"'!' in the title under :Base", ":Base HELP.HLP\n1 Wow!=jam\n", "HELP.cnt", {"topic 1"}, "Wow!",
     JumpAndPrint("JI(\"HELP.HLP\",\"jam\")", "jam", 4), Jumped("JI(\"HELP.HLP\",\"jam\")", "jam"), 4},
    {"'@' in the title under :Base", ":Base sub\\OTHER.HLP\n1 Mail @ home=near\n", "HELP.cnt", {"topic 1"},
     "Mail @ home", JumpAndPrint("JI(\"sub\\\\OTHER.HLP\",\"near\")", "near", 1),
     Jumped("JI(\"sub\\\\OTHER.HLP\",\"near\")", "near"), 1},
    {"a macro with '>' under :Base, which cannot print", ":Base HELP.HLP\n1 Run=!JI(`HELP.HLP>main', `lights')\n",
     "HELP.cnt", {"topic 1"}, "Run", {}, Jumped("JI(`HELP.HLP>main', `lights')", "lights"), 5},
    {"a macro that prints", "1 Run=!JI(`', `lights'):Print()\n", "HELP.cnt", {"topic 1"}, "Run",
     {"macro JI(`', `lights'):Print()", "jump lights", "print 5"},
     {"macro JI(`', `lights'):Print()", "jump lights", "print 5"}, 5},
    {"a title longer than the drawing buffer", "1 " + std::string(400, 'x') + "=jam\n", "HELP.cnt",
     {"topic 1"}, nullptr, JumpAndPrint("JI(\"\",\"jam\")", "jam", 4), Jumped("JI(\"\",\"jam\")", "jam"), 4},
    {"two spaces before the level", "  1 Go=jam\n", "HELP.cnt", {"topic 1"}, "Go",
     JumpAndPrint("JI(\"\",\"jam\")", "jam", 4), Jumped("JI(\"\",\"jam\")", "jam"), 4},
    {"a TAB before the level of a topic", "\t1 Go=jam\n", "HELP.cnt", {"topic 1"}, "Go",
     JumpAndPrint("JI(\"\",\"jam\")", "jam", 4), Jumped("JI(\"\",\"jam\")", "jam"), 4},
    {"a TAB in the title", "1 A\tB=jam\n", "HELP.cnt", {"topic 1"}, "A B",
     JumpAndPrint("JI(\"\",\"jam\")", "jam", 4), Jumped("JI(\"\",\"jam\")", "jam"), 4},
    {"a window without a file", "1 Go=jam>main\n", "HELP.cnt", {"topic 1"}, "Go",
     JumpAndPrint("JI(\"\",\"jam\")", "jam", 4), Jumped("JI(\"\",\"jam\")", "jam"), 4},
    {"a file in a folder and a window", "1 Far=far@sub\\OTHER.HLP>main\n", "HELP.cnt", {"topic 1"}, "Far",
     JumpAndPrint("JI(\"sub\\\\OTHER.HLP>main\",\"far\")", "far", 0),
     Jumped("JI(\"sub\\\\OTHER.HLP>main\",\"far\")", "far"), 0},
};

// No topic can have a context string with a quote (help projects refuse them), but a
// contents file can name one: the macro carries it escaped, so the viewer reads back the
// whole name and says no such topic exists, and nothing after the quote runs.
TEST_F(ContentsDialogTest, AQuoteInATargetReachesTheViewerAsPartOfTheName) {
    viewer::Instance *in = Open("1 Say=say\"what\");Exit(\n", "HELP.cnt");
    Step([](HWND d) {
        automation::Select(d, kList, 0);
        automation::PressEnter(d);
    });
    std::vector<automation::MessageBoxInfo> boxes;
    AnswerBox(boxes);
    OpenContents(in);
    Lines shown = Log();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "macro JI(\"\",\"say\\\"what\\\");Exit(\")");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The topic \"say\"what\");Exit(\" does not exist in HELP.HLP.");
    EXPECT_FALSE(in->closed()) << "the Exit after the quote ran";
}

INSTANTIATE_TEST_SUITE_P(AsWritten, ContentsFile,
                         ::testing::Combine(::testing::Values("3.10", "3.95"), ::testing::ValuesIn(kCases)),
                         [](const auto &info) {
                             std::string name = std::string(std::get<0>(info.param)) + "_" +
                                                std::to_string(info.index % std::size(kCases));
                             for (char &ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

// A book indented with a TAB is a book for drawing and for acting alike: it opens, and
// printing it prints its topics.
TEST_F(ContentsDialogTest, ATabIndentedBookOpensAndPrintsItsTopics) {
    viewer::Instance *in = Open("\t1 Book\n\t2 Inner=jam\n  2 Second=lights\n");
    Shot closed;
    Seen opened;
    Snap(closed);
    Step([](HWND d) {
        automation::Select(d, kList, 0);
        automation::Click(d, kPrint);
    });
    Step([](HWND d) {
        automation::Select(d, kList, 0);
        automation::PressEnter(d);
    });
    LookThenAct(opened, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    ExpectPicture(closed, 0, 1, "closed");
    ExpectTitle(closed, 0, 1, "Book", false);
    EXPECT_EQ(opened.rows, (std::vector<std::string>{"open 1", "topic 2", "topic 2"}));
    EXPECT_EQ(opened.button, "C&lose");
    Lines expected{kW95stat};
    for (const Lines &pair : {JumpAndPrint("JI(\"\",\"jam\")", "jam", 4), JumpAndPrint("JI(\"\",\"lights\")", "lights", 5)})
        expected.insert(expected.end(), pair.begin(), pair.end());
    EXPECT_EQ(Log(), expected);
}

// A viewer that runs macros later (from its queue) prints the same: each jump happens before
// the print that follows it, and each topic is printed once.
TEST_F(ContentsDialogTest, ABookPrintsTheSameWhenTheViewerRunsMacrosLater) {
    viewer::Instance *in = Open("1 Book\n2 One=jam\n2 Run=!JI(`', `lights'):Print()\n2 Two=sizes\n");
    viewer->SetDeferredMacros(true);
    Step([](HWND d) {
        automation::Select(d, kList, 0);
        automation::Click(d, kPrint);
    });
    Step([](HWND d) { automation::Click(d, kCancel); });
    ASSERT_TRUE(in->RunMacro("QVTOPICS(0)"));
    win16::PumpMessages(in->task()); // the W95stat request, which opens the dialog
    EXPECT_EQ(input.Remaining(), 0u);
    Lines expected{kW95stat};
    for (const Lines &part : {JumpAndPrint("JI(\"\",\"jam\")", "jam", 4),
                              Lines{"macro JI(`', `lights'):Print()", "jump lights", "print 5"},
                              JumpAndPrint("JI(\"\",\"sizes\")", "sizes", 6)})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(Log(), expected);
}

// A jump that fails prints nothing: the viewer's message is the only thing the person sees,
// and the topic on screen is not printed in its place.
TEST_F(ContentsDialogTest, APrintWhoseJumpFailsPrintsNothing) {
    viewer::Instance *in = Open("1 Book\n2 Gone=absent\n2 Here=jam\n");
    std::vector<automation::MessageBoxInfo> boxes;
    Step([](HWND d) {
        automation::Select(d, kList, 0);
        automation::Click(d, kPrint);
    });
    AnswerBox(boxes);
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The topic \"absent\" does not exist in HELP.HLP.");
    Lines expected{kW95stat, "macro JI(\"\",\"absent\")"};
    Lines pair = JumpAndPrint("JI(\"\",\"jam\")", "jam", 4);
    expected.insert(expected.end(), pair.begin(), pair.end());
    EXPECT_EQ(Log(), expected);
}

// Past the tables' limits the reader is told once, at that opening, and the entries that
// fit are shown; later openings in the task build the list from the tables and say nothing.
TEST_F(ContentsDialogTest, AFileBeyondTheLimitsIsShownInPartAndTheReaderToldOnce) {
    std::string file;
    for (int n = 0; n < kMaxEntriesShown + 5; ++n)
        file += "1 Topic " + std::to_string(n) + "=jam\n";
    viewer::Instance *in = Open(file.c_str());
    std::vector<automation::MessageBoxInfo> boxes;
    Seen first, second;
    AnswerBox(boxes);
    LookThenAct(first, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    LookThenAct(second, [](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The contents file is too long: only its first entries are shown.");
    EXPECT_EQ(boxes[0].caption, "Windows Help");
    EXPECT_EQ(boxes[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(win16::MessageBoxes().at(0).owner, in->topicWindow());
    EXPECT_EQ(first.items, kMaxEntriesShown);
    EXPECT_EQ(second.items, kMaxEntriesShown);
    EXPECT_EQ(win16::MessageBoxes().size(), 1u);
}

} // namespace
