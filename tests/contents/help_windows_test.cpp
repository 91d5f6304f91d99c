// The Contents dialog with two help windows: each window's dialog shows the contents of the
// help file that window shows, with its own caption and rows, whatever the other window's
// dialog does at the same time, after a change of help file, and for a help window beyond
// the hundredth. The viewer keeps qvnav while its code runs: a help window whose dialog is
// open does not close, and one that closes itself from the dialog leaves nothing broken.
//
// Each row of the table is a sequence of what a person does; the lines it expects are what
// the person sees along the way, in order, then the message boxes shown. After every
// sequence the person closes the help windows and nothing is left of them or of qvnav.
#include "help_windows.h"

using namespace helpwindows;

namespace {

class ContentsWindows;
using Row = Sequence<ContentsWindows>;

class ContentsWindows : public HelpWindowsTest, public ::testing::WithParamInterface<Row> {
public:
    // Contents in window 1, then (the first dialog still open) in window 2; each dialog shows
    // its own file, and displays its own topics; later openings give each its own back.
    void TwoDialogsAtOnce() {
        Step([this] {
            See(SeenContents(first));
            Press(second, kContentsButton);
        });
        Step([this] {
            See(SeenContents(second));
            CancelContents(second);
        });
        Step([this] {
            See(SeenContents(first));
            ContentsRow(first, 1, kContentsDisplay); // "Only in First"
        });
        Press(first, kContentsButton);
        See(Shows(first));
        See(Shows(second));
        Step([this] {
            See(SeenContents(second));
            ContentsRow(second, 1, kContentsDisplay); // "Plums"
        });
        Press(second, kContentsButton);
        Step([this] {
            See(SeenContents(first));
            CancelContents(first);
        });
        Press(first, kContentsButton);
        See(Shows(second));
    }

    // Window 1 goes to SECOND through a hotspot: its Contents then shows SECOND's contents
    // and caption, and jumps within SECOND.
    void ChangeOfHelpFile() {
        Step([this] {
            See(SeenContents(first));
            CancelContents(first);
        });
        Press(first, kContentsButton);
        ASSERT_TRUE(first->FollowHotspot(0));
        See(Shows(first));
        Step([this] {
            See(SeenContents(first));
            ContentsRow(first, 1, kContentsDisplay); // "Plums"
        });
        Press(first, kContentsButton);
        See(Shows(first));
        Step([this] {
            See(SeenContents(first));
            CancelContents(first);
        });
        Press(first, kContentsButton);
    }

    // The book Fruit holds a topic of SECOND and then one of FIRST written without a file:
    // printing the book prints both, the second from the file the contents came from.
    void BookAcrossHelpFiles() {
        Step([this] { ContentsRow(first, 0, kContentsPrint); });
        Step([this] {
            See(SeenContents(first));
            CancelContents(first);
        });
        Press(first, kContentsButton);
        for (const std::string &line : Printed())
            See(line);
        See(Shows(first));
    }

    // Each window's later openings show its own caption: FIRST's title, and SECOND's dialog
    // keeps its own caption, having no title.
    void CaptionsOfLaterOpenings() {
        for (viewer::Instance *in : {first, second, second, first}) {
            Step([this, in] {
                See(SeenContents(in));
                CancelContents(in);
            });
            Press(in, kContentsButton);
        }
    }

    // Window 1 read its contents; the 101st help window, on SECOND, gets SECOND's contents.
    void HundredAndFirstWindow() {
        Step([this] { CancelContents(first); });
        Press(first, kContentsButton);
        std::vector<viewer::Instance *> more;
        for (int i = 3; i <= 100; ++i)
            more.push_back(OpenWindow("FIRST.HLP", 0));
        viewer::Instance *last = OpenWindow("SECOND.HLP", 320);
        ASSERT_NE(last, nullptr);
        Step([this, last] {
            See(SeenContents(last));
            ContentsRow(last, 1, kContentsDisplay); // "Plums"
        });
        Press(last, kContentsButton);
        See(Shows(last));
        more.push_back(last);
        for (viewer::Instance *in : more)
            automation::Close(in->app());
    }

    // The person tries to close window 1 while its Contents dialog is open: the window waits
    // for its dialog, which goes on working.
    void CloseWhileTheDialogIsOpen() {
        Step([this] { automation::Close(first->app()); });
        Step([this] {
            See(SeenContents(first));
            See(Shows(first));
            ContentsRow(first, 1, kContentsDisplay); // "Only in First"
        });
        Press(first, kContentsButton);
        See(Shows(first));
    }

    // With window 2 closed, window 1 alone has qvnav; its Contents entry Leave runs Exit(),
    // which closes window 1 from inside the dialog.
    void ExitFromTheDialog() {
        automation::Close(second->app());
        Step([this] { ContentsRow(first, 2, kContentsDisplay); }); // "Leave"
        Press(first, kContentsButton);
        See(Shows(first));
        for (const std::string &w : WindowsLeft())
            See("left: " + w);
    }

};

const std::string kFirstContents = "1: contents \"Contents: First Contents\" 4 rows";
const std::string kSecondContents = "2: contents \"Contents\" 2 rows";

const Row kSequences[] = {
    {"TwoDialogsAtOnce", &ContentsWindows::TwoDialogsAtOnce,
     {kFirstContents, kSecondContents, kFirstContents, "1: shows Only in First",
      "2: shows Welcome to Second", kSecondContents, kFirstContents, "2: shows Plums"}},
    {"ChangeOfHelpFile", &ContentsWindows::ChangeOfHelpFile,
     {kFirstContents, "1: shows Only in Second", "1: contents \"Contents\" 2 rows", "1: shows Plums",
      "1: contents \"Contents\" 2 rows"}},
    {"BookAcrossHelpFiles", &ContentsWindows::BookAcrossHelpFiles,
     {kFirstContents, "printed Plums", "printed Apples", "1: shows Apples"}},
    {"CaptionsOfLaterOpenings", &ContentsWindows::CaptionsOfLaterOpenings,
     {kFirstContents, kSecondContents, kSecondContents, kFirstContents}},
    {"HundredAndFirstWindow", &ContentsWindows::HundredAndFirstWindow,
     {"101: contents \"Contents\" 2 rows", "101: shows Plums"}},
    {"CloseWhileTheDialogIsOpen", &ContentsWindows::CloseWhileTheDialogIsOpen,
     {kFirstContents, "1: shows Welcome to First", "1: shows Only in First"}},
    {"ExitFromTheDialog", &ContentsWindows::ExitFromTheDialog, {"closed"}},
};

TEST_P(ContentsWindows, ShowEachWindowItsOwnContents) { Run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sequences, ContentsWindows, ::testing::ValuesIn(kSequences), SequenceName());

} // namespace
