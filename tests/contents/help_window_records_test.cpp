// Each help window keeps what is its own, whatever the other help windows do in between: the
// Contents dialog's rows with their pictures, its caption and chosen row, also after the
// window went to a reference file without contents of its own; the found list of a search
// and where its Display jumps, also after the window went to another help file; the one Full
// Text Search dialog, which another window's request leaves as it was; and a dialog that has
// ended leaves the screen at once, though a dialog of a third window is still open above it.
// A macro that calls the library's notification handler is refused, and nothing breaks.
//
// Each row of the table is a sequence of what a person does through the pointer; the lines it
// expects are what the person sees along the way (the rows' pictures read from the screen),
// in order, then the message boxes shown. After every sequence the person closes the help
// windows and nothing is left of them or of qvnav.
#include "help_windows.h"

#include <win16/gdi_host.h>

using namespace helpwindows;

namespace {

class HelpWindowRecords;
using Row = Sequence<HelpWindowRecords>;

class HelpWindowRecords : public HelpWindowsTest, public ::testing::WithParamInterface<Row> {
public:
    // Contents in window 1, then in window 2, whose dialog opens over the first; window 2's
    // ends: window 1's rows come back with their pictures, and when both have ended every
    // picture has been given back.
    void PicturesStayWithTheirDialog() {
        int before = win16::LiveGdiObjects();
        Step([this] {
            See(SeenRows(first));
            Press(second, kContentsButton);
        });
        Step([this] {
            See(SeenRows(second));
            CancelContents(second);
        });
        Step([this] {
            See(SeenRows(first));
            Raise(ContentsDialog(first)); // window 2 covers its Cancel button since it was clicked
        });
        Step([this] { CancelContents(first); });
        Press(first, kContentsButton);
        int left = win16::LiveGdiObjects() - before;
        See(left == 0 ? "every picture given back" : std::to_string(left) + " drawing objects left");
    }

    // The person moves the two Contents dialogs apart, opens a book in one and displays a
    // topic from each: each shows its own rows and jumps in its own window.
    void TwoDialogsMovedApart() {
        Step([this] {
            automation::Move(ContentsDialog(first), 0, 80);
            DoubleClickOn(ContentsDialog(first), kContentsList, 0); // Fruit
        });
        Step([this] {
            See(SeenRows(first));
            Press(second, kContentsButton);
        });
        Step([this] {
            automation::Move(ContentsDialog(second), 256, 158);
            See(SeenRows(second));
            See(SeenRows(first));
            ContentsRow(second, 1, kContentsDisplay); // Plums
        });
        Step([this] {
            See(Shows(second));
            See(SeenRows(first));
            ContentsRow(first, 2, kContentsDisplay); // Apples, in the open book
        });
        Press(first, kContentsButton);
        See(Shows(first));
    }

    // Window 1 goes from its contents to a reference file without contents of its own: its
    // Contents then shows the master's rows as they were left, and a topic written without a
    // file jumps back into the master.
    void MasterAndReferenceFile() {
        Step([this] { DoubleClickOn(ContentsDialog(first), kContentsList, 0); }); // Fruit
        Step([this] {
            See(SeenRows(first));
            ContentsRow(first, 5, kContentsDisplay); // Reference, in THIRD
        });
        Press(first, kContentsButton);
        See(Shows(first));
        See(Caption(first));
        Step([this] {
            See(SeenRows(first));
            ContentsRow(first, 2, kContentsDisplay); // Apples, of FIRST
        });
        Press(first, kContentsButton);
        See(Shows(first));
        See(Caption(first));
    }

    // A search in window 1 hands its topics to the browser; the window then goes to SECOND
    // through its contents. The browser's Display still shows FIRST's topic, and after another
    // visit to SECOND its Print All prints FIRST's three topics (Quince's entry macro, which the
    // viewer does not know, says so on the way).
    void BrowserAfterAChangeOfHelpFile() {
        Search(first, "fruit", 0);
        See(SeenBrowser());
        automation::Move(Browser(), 436, 240); // the browser stays on top: out of the way
        Step([this] { DoubleClickOn(ContentsDialog(first), kContentsList, 0); }); // Fruit
        Step([this] { ContentsRow(first, 1, kContentsDisplay); });                         // Their Plums
        Press(first, kContentsButton);
        See(Shows(first));
        See(Caption(first));
        SelectOn(Browser(), BrowserList, 1);
        ClickOn(Browser(), BrowserDisplay); // Pears
        See(Shows(first));
        See(Caption(first));
        Step([this] { ContentsRow(first, 1, kContentsDisplay); }); // Their Plums, the book still open
        Press(first, kContentsButton);
        See(Caption(first));
        Step([this] { See(AnswerBox()); });
        ClickOn(Browser(), PrintAll);
        for (const std::string &line : Printed())
            See(line);
        See(Caption(first));
    }

    // While window 1's search dialog is open, window 2 asks for a search: its reader is told,
    // and window 1's dialog goes on searching FIRST and displays FIRST's topics. Window 2's
    // own search, afterwards, finds SECOND's.
    void SearchAskedForFromTheOtherWindow() {
        // The dialog, centred on the screen, covers window 2's button bar: the person moves
        // it down first.
        Step([this] {
            automation::Move(SearchDialog(), 0, 140);
            Press(second, kSearchButton);
        });
        Step([this] { See(AnswerBox()); });
        Search(first, "fruit", 0);
        See(Shows(first));
        See(SeenBrowser());
        ClickOn(Browser(), CloseBrowser);
        Search(second, "fruit", 1);
        See(Shows(second));
        See(SeenBrowser());
    }

    // Three help windows: Contents in 1, then Contents in 2, then a search in 3. The person
    // displays a topic from window 2's dialog while window 3's is still open: window 2's
    // dialog leaves the screen at once and window 2 takes the input again.
    void EndedDialogUnderAThirdWindowsDialog() {
        viewer::Instance *third = OpenWindow("THIRD.HLP", 160);
        ASSERT_NE(third, nullptr);
        automation::Move(third->app(), 160, 404); // below where the Contents dialogs open
        Step([this] { Press(second, kContentsButton); });
        Step([this, third] {
            automation::Move(ContentsDialog(second), 0, 0);
            Press(third, kSearchButton);
        });
        Step([this] {
            // The search dialog goes down, below window 2's Contents rows.
            automation::Move(SearchDialog(), 0, 140);
            See(SeenInput(second));
            DoubleClickOn(ContentsDialog(second), kContentsList, 1); // Plums
        });
        Step([this, third] {
            See(SeenRows(second));
            See(Shows(second));
            See(SeenInput(second));
            See(SeenInput(third));
            Raise(SearchDialog()); // window 2, active again, stands over it
        });
        Step([] { ClickOn(SearchDialog(), CloseSearch); });
        Step([this] {
            See(SeenRows(first));
            Raise(ContentsDialog(first));
        });
        Step([this] { CancelContents(first); });
        Press(first, kContentsButton);
        See(SeenInput(first));
        automation::Close(third->app());
    }

    // A macro of window 2 binds the library's notification handler and calls it with a table
    // address that is no table: the viewer refuses it, and the window's Contents still works.
    void NotificationHandlerAsAMacro() {
        Step([this] { See(AnswerBox()); });
        EXPECT_FALSE(second->RunMacro("RegisterRoutine(`qvnav', `LDLLHANDLER', `U=uUU'):LDLLHANDLER(10, 4096, 0)"));
        See(Shows(second));
        Step([this] {
            See(SeenRows(second));
            CancelContents(second);
        });
        Press(second, kContentsButton);
    }

protected:
    // What the person sees of a help window's Contents dialog: its caption and, for each row,
    // the picture and level the screen shows there, with the selected row:
    // "1: "Contents: First Contents" closed 1, topic 1, row 3 selected"; "1: no contents"
    // while none is on the screen.
    std::string SeenRows(viewer::Instance *in) {
        HWND d = ContentsDialog(in);
        if (d == HWND{})
            return Name(in->app()) + ": no contents";
        automation::ControlInfo list = automation::Control(d, kContentsList);
        std::string out = Name(in->app()) + ": \"" + automation::Describe(d).caption + "\"";
        std::vector<std::string> rows =
            contentspictures::DrawnRows(pictures, list.hwnd, static_cast<int>(list.items.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            out += (i == 0 ? " " : ", ") + rows[i];
        if (list.selection >= 0)
            out += ", row " + std::to_string(list.selection) + " selected";
        return out;
    }

    // The help window's caption: "1: caption First Help".
    std::string Caption(viewer::Instance *in) {
        return Name(in->app()) + ": caption " + automation::Describe(in->app()).caption;
    }

    // Whether the person can work in the help window: "2: takes input" or "2: disabled".
    std::string SeenInput(viewer::Instance *in) {
        return Name(in->app()) + (IsWindowEnabled(in->app()) ? ": takes input" : ": disabled");
    }

    // The titles a found list shows, before each entry's tab.
    static std::string Titles(HWND window, int id) {
        std::string out;
        for (const std::string &item : automation::Control(window, id).items)
            out += (out.empty() ? "" : ", ") + item.substr(0, item.find('\t'));
        return out;
    }

    // The person searches for term in the help window's Full Text Search dialog and displays
    // entry `display` of what was found; the dialog's found list is seen on the way.
    void Search(viewer::Instance *in, const std::string &term, int display) {
        Step([term] { automation::Type(SearchDialog(), Term1, term); });
        Step([] { ClickOn(SearchDialog(), FindButton); });
        Step([this, display] {
            HWND d = SearchDialog();
            See("found " + Titles(d, FoundList));
            SelectOn(d, FoundList, display);
            ClickOn(d, DisplayTopic);
        });
        Press(in, kSearchButton);
    }

    // "browser of 1: Apples, Pears, Quince".
    std::string SeenBrowser() {
        HWND b = Browser();
        return "browser of " + Name(automation::Describe(b).owner) + ": " + Titles(b, BrowserList);
    }

    contentspictures::Pictures pictures = contentspictures::ReadPictures();
};

const std::string kFirstRows = "1: \"Contents: First Contents\" closed 1, topic 1, topic 1, topic 1";
const std::string kFruitOpen = "1: \"Contents: First Contents\" open 1, topic 2, topic 2, topic 1, topic 1, topic 1";
const std::string kSecondRows = "2: \"Contents\" topic 1, topic 1";
const std::string kRefused = "The macro LDLLHANDLER is the notification handler of qvnav, which only Windows Help "
                             "calls; it was not run.";

const Row kSequences[] = {
    {"PicturesStayWithTheirDialog", &HelpWindowRecords::PicturesStayWithTheirDialog,
     {kFirstRows, kSecondRows, kFirstRows, "every picture given back"}},
    {"TwoDialogsMovedApart", &HelpWindowRecords::TwoDialogsMovedApart,
     {kFruitOpen + ", row 0 selected", kSecondRows, kFruitOpen + ", row 0 selected", "2: shows Plums",
      kFruitOpen + ", row 0 selected", "1: shows Apples"}},
    {"MasterAndReferenceFile", &HelpWindowRecords::MasterAndReferenceFile,
     {kFruitOpen + ", row 0 selected", "1: shows Reference", "1: caption Third Help",
      kFruitOpen + ", row 5 selected", "1: shows Apples", "1: caption First Help"}},
    {"BrowserAfterAChangeOfHelpFile", &HelpWindowRecords::BrowserAfterAChangeOfHelpFile,
     {"found Apples, Pears, Quince", "browser of 1: Apples, Pears, Quince", "1: shows Plums",
      "1: caption Second Help", "1: shows Pears", "1: caption First Help", "1: caption Second Help", "box over 1",
      "printed Apples", "printed Pears", "printed Quince", "1: caption First Help",
      "message: Unknown help macro \"Frobnicate\"."}},
    {"SearchAskedForFromTheOtherWindow", &HelpWindowRecords::SearchAskedForFromTheOtherWindow,
     {"box over 2", "found Apples, Pears, Quince", "1: shows Apples", "browser of 1: Apples, Pears, Quince",
      "found Plums, Cherries", "2: shows Cherries", "browser of 2: Plums, Cherries", "message: " + kSearchElsewhere}},
    {"EndedDialogUnderAThirdWindowsDialog", &HelpWindowRecords::EndedDialogUnderAThirdWindowsDialog,
     {"2: disabled", "2: no contents", "2: shows Plums", "2: takes input", "3: disabled", kFirstRows,
      "1: takes input"}},
    {"NotificationHandlerAsAMacro", &HelpWindowRecords::NotificationHandlerAsAMacro,
     {"box over 2", "2: shows Welcome to Second", kSecondRows, "message: " + kRefused}},
};

TEST_P(HelpWindowRecords, GiveEachWindowItsOwn) { Run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sequences, HelpWindowRecords, ::testing::ValuesIn(kSequences), SequenceName());

} // namespace
