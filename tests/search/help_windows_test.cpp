// The full-text search windows with two help windows: the gauge and the found-topics browser
// end with their help window without leaving anything behind, keep their places however they
// end and come back where the person can reach them; a browser's list goes back to the search
// with its own topics for Previously; one Full Text Search dialog is open at a time; the gauge
// leaves the keys to the window the person works in; and a help window whose Print All waits
// in a message box does not close under it.
//
// Each row of the table is a sequence of what a person does; the lines it expects are what
// the person sees along the way, in order, then the message boxes shown. After every
// sequence the person closes the help windows and nothing is left of them or of qvnav.
#include "help_windows.h"

#include <windows.h>

using namespace helpwindows;

namespace {

class SearchWindows;
using Row = Sequence<SearchWindows>;

class SearchWindows : public HelpWindowsTest, public ::testing::WithParamInterface<Row> {
public:
    // The gauge of window 1 goes with its window. Other programs' windows come and go until
    // the next window made gets the gauge's old handle: a new help window's. It jumps twice,
    // and window 2 searches: neither is closed by what the gauge left behind.
    void GaugeEndsWithItsWindow() {
        Search(first, "apple", 0);
        See(SeenGauge());
        HWND gauge = Gauge();
        automation::Close(first->app());
        See(SeenGauge());
        UntilTheNextWindowIs(gauge);
        viewer::Instance *third = OpenWindow("FIRST.HLP", 0);
        ASSERT_NE(third, nullptr);
        ASSERT_EQ(third->app(), gauge) << "the new help window did not get the gauge's handle";
        EXPECT_TRUE(third->RunMacro("JI(`', `apples')"));
        EXPECT_TRUE(third->RunMacro("JI(`', `pears')"));
        Step([] { automation::Click(SearchDialog(), CloseSearch); });
        Press(second, kSearchButton);
        See(Shows(third));
        for (const std::string &w : WindowsLeft())
            See("left: " + w);
        automation::Close(third->app());
    }

    // The browser of window 1 asks for the search again (its Find, with the viewer running
    // macros later), and window 1 closes before that comes: the browser goes with it. A new
    // help window gets the browser's old handle; the search of window 2 takes nothing over
    // and closes nothing.
    void BrowserEndsWithItsWindow() {
        Search(first, "fruit", 0);
        HWND browser = Browser();
        viewer->SetDeferredMacros(true);
        Step([this, browser] {
            automation::Click(browser, BrowserFind);
            automation::Close(first->app());
        });
        Step([this] { CancelContents(second); });
        Press(second, kContentsButton);
        viewer->SetDeferredMacros(false);
        See(Shows(first));
        UntilTheNextWindowIs(browser);
        viewer::Instance *third = OpenWindow("FIRST.HLP", 0);
        ASSERT_NE(third, nullptr);
        ASSERT_EQ(third->app(), browser) << "the new help window did not get the browser's handle";
        Step([this] {
            See(std::to_string(automation::Control(SearchDialog(), FoundList).items.size()) +
                " topics taken over");
            automation::Click(SearchDialog(), CloseSearch);
        });
        Press(second, kSearchButton);
        for (const std::string &w : WindowsLeft())
            See("left: " + w);
        automation::Close(third->app());
    }

    // The person puts the browser and the gauge of window 1 somewhere, then closes window 1:
    // window 2's browser and gauge open where those were.
    void PlacesKeptWhenTheWindowEnds() {
        Search(first, "fruit", 0);
        automation::Move(Browser(), 300, 100);
        automation::Move(Gauge(), 10, 150);
        automation::Close(first->app());
        See("BRWS " + FirstTwo(Option("BRWS")));
        See("POS " + FirstTwo(Option("POS")));
        Search(second, "fruit", 0);
        See("browser at " + TopLeft(Browser()));
        See("gauge at " + TopLeft(Gauge()));
    }

    // Saved places far off the 640 x 480 screen: the windows come back with their captions
    // on it, and their sizes.
    void PlacesOffTheScreen() {
        for (const char *place : {"700 500 1000 900", "-5000 -5000 -4700 -4600"}) {
            WritePrivateProfileString("Options", "BRWS", place, "qvnav.ini");
            WritePrivateProfileString("Options", "POS", place, "qvnav.ini");
            Search(first, "fruit", 0);
            See("browser " + CaptionPlace(Browser()));
            See("gauge " + CaptionPlace(Gauge()));
            automation::Click(Browser(), CloseBrowser);
            automation::Close(Gauge());
        }
    }

    // A search with Browse all found hands three topics to the browser; an unrelated search
    // in the help window, closed; then Find in the browser and Previously with a word of
    // every listed topic finds the three.
    void PreviouslyAfterAnotherSearch() {
        Search(first, "fruit", 0);
        Step([] { automation::Type(SearchDialog(), Term1, "pear"); });
        Step([] { automation::Click(SearchDialog(), FindButton); });
        Step([] { automation::Click(SearchDialog(), CloseSearch); });
        Press(first, kSearchButton);
        Step([] {
            HWND d = SearchDialog();
            automation::Click(d, Previously);
            automation::Type(d, Term1, "fruit");
        });
        Step([] { automation::Click(SearchDialog(), FindButton); });
        Step([this] {
            See(automation::Control(SearchDialog(), Count).text);
            automation::Click(SearchDialog(), CloseSearch);
        });
        automation::Click(Browser(), BrowserFind);
    }

    // While window 1's search dialog is open, window 2's Search and a browser's Find open no
    // second one: the reader of the asking window is told so in a box over that window. The
    // browser keeps its list and takes it to the search once that is closed.
    void OneSearchDialogAtATime() {
        // The dialog, centred on the screen, covers window 2's button bar: the person moves
        // it down first.
        Step([this] {
            automation::Move(SearchDialog(), 0, 140);
            Press(second, kSearchButton);
        });
        Step([this] {
            See(SeenSearchDialogs());
            See(AnswerBox());
        });
        Step([this] { automation::Click(SearchDialog(), CloseSearch); });
        Press(first, kSearchButton);
        Search(first, "fruit", 0);
        Step([] { automation::Click(Browser(), BrowserFind); });
        Step([this] { See(AnswerBox()); });
        Step([this] {
            See(SeenSearchDialogs());
            See(SeenBrowser());
            automation::Click(SearchDialog(), CloseSearch);
        });
        Press(second, kSearchButton);
        Step([this] {
            See(SeenSearchDialogs());
            See(std::to_string(automation::Control(SearchDialog(), FoundList).items.size()) +
                " topics taken over");
            automation::Click(SearchDialog(), CloseSearch);
        });
        automation::Click(Browser(), BrowserFind);
    }

    // The person displays found topics from the browser with the keys, Indicate Position on:
    // the gauge shows, and the keys still go to the browser's list.
    void GaugeLeavesTheKeysToTheBrowser() {
        Search(first, "fruit", 0);
        for (WORD key : {VK_DOWN, VK_UP}) {
            automation::PressKey(automation::Active(), key);
            automation::PressKey(automation::Active(), VK_RETURN);
            See(Shows(first));
            See(SeenGauge());
            See("active \"" + automation::Describe(automation::Active()).caption + "\"");
        }
    }

    // With window 2 closed, window 1 alone has qvnav. Print All stops in a message box at the
    // topic whose entry macro fails; the person tries to close window 1 then, answers the box,
    // and the printing goes on to its end.
    void PrintAllWaitingInAMessageBox() {
        automation::Close(second->app());
        Search(first, "fruit", 0);
        Step([this] { automation::Close(first->app()); });
        Step([this] {
            See(Shows(first));
            HWND box = automation::FindMessageBox();
            ASSERT_NE(box, HWND{}) << "no message box is open";
            automation::Answer(box, "OK");
        });
        automation::Click(Browser(), PrintAll);
        for (const std::string &line : Printed())
            See(line);
        See(Shows(first));
    }

protected:

    // The person searches for term in the help window's Full Text Search dialog and displays
    // entry `display` of what was found.
    void Search(viewer::Instance *in, const std::string &term, int display) {
        Step([term] { automation::Type(SearchDialog(), Term1, term); });
        Step([] { automation::Click(SearchDialog(), FindButton); });
        Step([display] {
            HWND d = SearchDialog();
            automation::Select(d, FoundList, display);
            automation::Click(d, DisplayTopic);
        });
        Press(in, kSearchButton);
    }

    // Windows of another program are made and destroyed until the next one made will have
    // the handle given.
    static void UntilTheNextWindowIs(HWND handle) {
        HTASK other = win16::CreateTask("OTHER");
        win16::TaskScope scope(other);
        for (int made = 0; made < 0x10000; ++made) {
            HWND w = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
            DestroyWindow(w);
            if (static_cast<WORD>(w) + 1 == static_cast<WORD>(handle))
                break;
        }
        win16::DestroyTask(other);
    }

    static std::vector<HWND> Gauges() {
        std::vector<HWND> out;
        for (const automation::WindowInfo &w : automation::Windows())
            if (w.visible && w.isDialog && (automation::Control(w.hwnd, kGaugePointer).style & 0x0F) == SS_ICON &&
                automation::Control(w.hwnd, kGaugePointer).hwnd != HWND{})
                out.push_back(w.hwnd);
        return out;
    }
    static HWND Gauge() {
        std::vector<HWND> g = Gauges();
        EXPECT_EQ(g.size(), 1u) << "not one gauge is open";
        return g.empty() ? HWND{} : g.front();
    }

    // "gauge of 1" (the help window that owns it), or "no gauge".
    std::string SeenGauge() {
        std::vector<HWND> g = Gauges();
        if (g.empty())
            return "no gauge";
        return "gauge of " + Name(automation::Describe(g.front()).owner);
    }
    std::string SeenBrowser() {
        HWND b = Browser();
        return "browser of " + Name(automation::Describe(b).owner) + ": " +
               std::to_string(automation::Control(b, BrowserList).items.size()) + " topics";
    }
    // "1 search dialog, of 2".
    std::string SeenSearchDialogs() {
        std::vector<std::string> owners;
        for (const automation::WindowInfo &w : automation::Windows())
            if (w.visible && w.caption == kSearchCaption)
                owners.push_back(Name(w.owner));
        std::string out = std::to_string(owners.size()) + " search dialog" + (owners.size() == 1 ? "" : "s");
        for (size_t i = 0; i < owners.size(); ++i)
            out += (i == 0 ? ", of " : " and ") + owners[i];
        return out;
    }

    static std::string Option(const char *key) {
        char value[40];
        GetPrivateProfileString("Options", key, "(none)", value, sizeof value, "qvnav.ini");
        return value;
    }
    static std::string FirstTwo(const std::string &place) {
        size_t space = place.find(' ');
        size_t next = space == std::string::npos ? space : place.find(' ', space + 1);
        return place.substr(0, next);
    }
    static std::string TopLeft(HWND window) {
        RECT r = automation::Describe(window).rect;
        return std::to_string(r.left) + " " + std::to_string(r.top);
    }
    // Whether the window's caption bar (the part above its client area) lies on the screen,
    // and the window's size.
    static std::string CaptionPlace(HWND window) {
        RECT r = automation::Describe(window).rect;
        POINT client{0, 0};
        ClientToScreen(window, &client);
        bool onScreen = r.left >= 0 && r.top >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN) &&
                        client.y <= GetSystemMetrics(SM_CYSCREEN);
        return std::string(onScreen ? "caption on the screen, " : "caption off the screen, ") +
               std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
    }
};

const Row kSequences[] = {
    {"GaugeEndsWithItsWindow", &SearchWindows::GaugeEndsWithItsWindow,
     {"gauge of 1", "no gauge", "3: shows Pears", "left: window 2", "left: window 3"}},
    {"BrowserEndsWithItsWindow", &SearchWindows::BrowserEndsWithItsWindow,
     {"closed", "0 topics taken over", "left: window 2", "left: window 3"}},
    {"PlacesKeptWhenTheWindowEnds", &SearchWindows::PlacesKeptWhenTheWindowEnds,
     {"BRWS 300 100", "POS 10 150", "browser at 300 100", "gauge at 10 150"}},
    {"PlacesOffTheScreen", &SearchWindows::PlacesOffTheScreen,
     {"browser caption on the screen, 300x400", "gauge caption on the screen, 45x290",
      "browser caption on the screen, 300x400", "gauge caption on the screen, 45x290"}},
    {"PreviouslyAfterAnotherSearch", &SearchWindows::PreviouslyAfterAnotherSearch, {"3 Topics Found"}},
    {"OneSearchDialogAtATime", &SearchWindows::OneSearchDialogAtATime,
     {"1 search dialog, of 1", "box over 2", "box over 1", "1 search dialog, of 2", "browser of 1: 3 topics",
      "1 search dialog, of 1", "3 topics taken over", "message: " + kSearchElsewhere,
      "message: " + kSearchElsewhere}},
    {"GaugeLeavesTheKeysToTheBrowser", &SearchWindows::GaugeLeavesTheKeysToTheBrowser,
     {"1: shows Pears", "gauge of 1", "active \"Found Topics...\"", "1: shows Apples", "gauge of 1",
      "active \"Found Topics...\""}},
    {"PrintAllWaitingInAMessageBox", &SearchWindows::PrintAllWaitingInAMessageBox,
     {"1: shows Quince", "printed Apples", "printed Pears", "printed Quince", "1: shows Quince",
      "message: Unknown help macro \"Frobnicate\"."}},
};

TEST_P(SearchWindows, GiveEachWindowItsOwnSearchWindows) { Run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sequences, SearchWindows, ::testing::ValuesIn(kSequences), SequenceName());

} // namespace
