// The found-topics browser as a help file's reader meets it: QVFULLTEXTSEARCH opens the Full
// Text Search dialog, the person finds topics and displays one with "Browse all found" on, and
// the browser stays open beside the help window. The search dialog is modal, so what the
// person does there is a step of the scripted input; the browser is modeless, so the person
// acts on it directly once the search dialog has gone.
#include "help_window_fixture.h"

#include <windows.h>
#include <win16/automation.h>

#include <list>
#include <map>

using namespace searchtest;
namespace automation = win16::automation;

namespace {

constexpr const char *kSearchCaption = "Full Text Search";
constexpr const char *kBrowserCaption = "Found Topics...";
const std::string kW95stat = "macro W95stat(hwndContext, lTopicNo, hwndApp, qchPath)";

// The Full Text Search dialog's controls.
enum SearchId { Term1 = 102, FoundList = 103, Previously = 111, Indicate = 112, FindButton = 120,
                DisplayTopic = 121, Count = 175, CloseSearch = 2 };
// The browser's controls.
enum BrowserId { BrowserList = 101, Display = 121, Find = 110, PrintAll = 112, CloseBrowser = 1 };

struct Topic {
    std::string context, title, text;
};

// "paper" is found in topics 1, 2 and 3; "modem" only in topic 4.
const std::vector<Topic> kTopics = {{"contents", "Contents", "Start here."},
                                    {"loading", "Loading Paper", "Load the paper tray."},
                                    {"jam", "Paper Jams", "Clear a paper jam."},
                                    {"fax", "Sending a Fax", "Send a fax on plain paper."},
                                    {"modem", "Modem Setup", "Set up the modem."}};
const std::vector<std::string> kPaperTopics = {"loading", "jam", "fax"};

std::string Jump(const std::string &context) { return "macro JI(qchPath, \"" + context + "\")"; }

using Seen = std::map<int, automation::ControlInfo>;

class FoundTopicsBrowser : public HelpWindowTest {
protected:
    // The help file; the topic named by failingEntry runs an unknown macro when it is shown.
    void OpenSample(const std::string &failingEntry = "") {
        std::string rtf = "{\\rtf1\\ansi\n";
        for (const Topic &t : kTopics) {
            rtf += "#{\\footnote " + t.context + "}${\\footnote " + t.title + "}";
            if (t.context == failingEntry)
                rtf += "!{\\footnote Frobnicate()}";
            rtf += " " + t.text + "\\par\n\\page\n";
        }
        helpDir.Write("help.rtf", rtf + "}\n");
        helpDir.Write("HELP.HPJ", "[OPTIONS]\nTITLE=Search Help\n[CONFIG]\n"
                                  "RegisterRoutine(\"qvnav\",\"QVFULLTEXTSEARCH\",\"u=uS\")\n"
                                  "RegisterRoutine(\"qvnav\",\"W95STAT\",\"u=UUUS\")\n"
                                  "[FILES]\nhelp.rtf\n");
        indexwriter::IndexSections sections;
        for (const Topic &t : kTopics)
            sections.fullTextLines.push_back(t.context + "\t" + t.title + "\t" + t.text);
        std::string bytes, error;
        ASSERT_TRUE(indexwriter::AssembleIndexFile(sections, bytes, error)) << error;
        helpDir.Write("HELP.xqv", bytes);
        ASSERT_TRUE(win16::SetWindowsVersion("3.10"));
        instance = viewer->Open(HelpFile(), &error);
        ASSERT_NE(instance, nullptr) << error;
        viewer->log().Clear();
    }

    // A step on the open Full Text Search dialog: what the person sees goes into seen.
    template <typename Act> void Step(Seen &seen, Act act) {
        input.Add([&seen, act] {
            HWND dialog = automation::Find(kSearchCaption);
            ASSERT_NE(dialog, HWND{}) << "the Full Text Search dialog is not shown";
            for (const automation::ControlInfo &c : automation::Controls(dialog))
                seen[c.id] = c;
            act(dialog);
        });
    }
    template <typename Act> void Step(Act act) { Step(ignored.emplace_back(), act); }

    // The person searches for term, displays the entry index with Browse all found on (and
    // Indicate Position as given); seen gets the search dialog as it was before Display.
    void Search(const std::string &term, int index, bool indicate = true, Seen *seen = nullptr) {
        Step([term, indicate](HWND d) {
            if (!indicate)
                automation::Click(d, Indicate);
            automation::Type(d, Term1, term);
        });
        Step([](HWND d) { automation::Click(d, FindButton); });
        // Enter is Display Topic after a Find that found something; the person presses it
        // because a browser already open stands above the dialog and covers that button.
        Step(seen != nullptr ? *seen : ignored.emplace_back(), [index](HWND d) {
            std::string why;
            EXPECT_TRUE(automation::Select(d, FoundList, index, &why)) << why;
            automation::PressEnter(d);
        });
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->RunMacro("QVFULLTEXTSEARCH(1, `')"));
        EXPECT_EQ(input.Remaining(), 0u) << "steps were left: the dialog ended too early";
        EXPECT_EQ(automation::Find(kSearchCaption), HWND{}) << "the search dialog is still open";
    }

    // Searches for "paper" and displays its second topic; answers the browser that opened.
    HWND OpenBrowser(bool indicate = true) {
        Search("paper", 1, indicate);
        HWND browser = automation::Find(kBrowserCaption);
        EXPECT_NE(browser, HWND{}) << "no browser opened";
        return browser;
    }

    static std::string Option(const char *key) {
        char value[40];
        GetPrivateProfileString("Options", key, "(none)", value, sizeof value, "qvnav.ini");
        return value;
    }

    std::vector<std::string> Printed() {
        std::vector<std::string> out;
        for (const auto &entry : viewer->log().OfKind("print"))
            out.push_back(entry.Get("topic"));
        return out;
    }

    viewer::Instance *instance = nullptr;
    std::list<Seen> ignored;
};

TEST_F(FoundTopicsBrowser, ListsTheTopicsFoundWithTheDisplayedOneSelected) {
    OpenSample();
    Seen search;
    Search("paper", 2, true, &search);
    HWND browser = automation::Find(kBrowserCaption);
    ASSERT_NE(browser, HWND{});
    automation::WindowInfo window = automation::Describe(browser);
    EXPECT_EQ(window.owner, instance->app());
    EXPECT_TRUE(window.topmost);
    EXPECT_TRUE(window.visible);
    automation::ControlInfo list = automation::Control(browser, BrowserList);
    ASSERT_EQ(search[FoundList].items.size(), 3u);
    EXPECT_EQ(list.items, search[FoundList].items);
    for (size_t i = 0; i < list.items.size(); ++i) {
        std::string start = kTopics[i + 1].title + "\t" + kPaperTopics[i] + "\t";
        EXPECT_EQ(list.items[i].substr(0, start.size()), start);
    }
    EXPECT_EQ(list.selection, 2);

    // Only the titles show: in the rows not selected, the text band is blank in the right half.
    UpdateWindow(browser);
    HDC dc = GetDC(list.hwnd);
    int rowHeight = static_cast<int>(SendMessage(list.hwnd, LB_GETITEMHEIGHT, 0, 0));
    RECT inside;
    GetClientRect(list.hwnd, &inside);
    int half = inside.right / 2, inked = 0, unblank = 0;
    for (int row = 0; row < 2; ++row)
        for (int y = row * rowHeight + 2; y < (row + 1) * rowHeight - 2; ++y)
            for (int x = 2; x < inside.right - 2; ++x) { // inside the item frame
                bool white = GetPixel(dc, x, y) == RGB(255, 255, 255);
                (x < half ? inked : unblank) += white ? 0 : 1;
            }
    ReleaseDC(list.hwnd, dc);
    EXPECT_GT(inked, 0) << "the titles are not drawn";
    EXPECT_EQ(unblank, 0) << "more than the titles is drawn";
    EXPECT_EQ(Jumps(), std::vector<std::string>{"fax"});
}

// The list is laid out 20 pixels above the window's bottom and then, as every list box
// without LBS_NOINTEGRALHEIGHT, shows whole rows only: it ends less than a row above that.
void ExpectBottomMargin(HWND browser, const RECT &client, const RECT &list) {
    HWND hwnd = GetDlgItem(browser, BrowserList);
    int row = int(SendMessage(hwnd, LB_GETITEMHEIGHT, 0, 0));
    RECT inside;
    GetClientRect(hwnd, &inside);
    EXPECT_GE(client.bottom - list.bottom, 20);
    EXPECT_LT(client.bottom - list.bottom, 20 + row);
    EXPECT_EQ(inside.bottom % row, 0) << "a row is cut at the list's bottom";
}

// The list 12 pixels from the left, the top and the right of the client area, its bottom
// margin as ExpectBottomMargin says.
void ExpectListMargins(HWND browser) {
    RECT client;
    GetClientRect(browser, &client);
    RECT list = automation::Control(browser, BrowserList).rect;
    EXPECT_EQ(list.left, 12);
    EXPECT_EQ(list.top, 52);
    EXPECT_EQ(client.right - list.right, 12);
    ExpectBottomMargin(browser, client, list);
}

TEST_F(FoundTopicsBrowser, TheListKeepsItsMarginsWhenTheWindowIsResized) {
    OpenSample();
    HWND browser = OpenBrowser();
    ASSERT_NE(browser, HWND{});
    // 0 x 0: the size the window opens with.
    for (auto [width, height] : {std::pair{0, 0}, {320, 260}, {180, 400}, {500, 120}}) {
        if (width != 0)
            automation::Resize(browser, width, height);
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        ExpectListMargins(browser);
    }
    automation::Move(browser, 40, 30);
    RECT client;
    GetClientRect(browser, &client);
    RECT list = automation::Control(browser, BrowserList).rect;
    EXPECT_EQ(list.left, 12);
    ExpectBottomMargin(browser, client, list);
}

// Sized as a person sizes it, by its border and corners with the pointer: the window takes
// the size the pointer gives, the list follows as the browser lays it out, and nothing stale
// is left on the screen.
TEST_F(FoundTopicsBrowser, ItIsSizedByItsBorderWithThePointerAndTheListFollows) {
    OpenSample();
    HWND browser = OpenBrowser();
    ASSERT_NE(browser, HWND{});
    struct Case {
        const char *what;
        int fromX, fromY; // from the window's right and bottom edges (negative) or its left one
        int dx, dy;
        int widthChange, heightChange;
    } cases[] = {
        {"the bottom right corner outwards", -2, -2, 60, 80, 60, 80},
        {"the bottom right corner inwards", -2, -2, -40, -30, -40, -30},
        {"the right border", -2, 0, 50, 0, 50, 0},
        {"the left border", 1, 0, -30, 0, 30, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RECT before;
        GetWindowRect(browser, &before);
        int x = c.fromX < 0 ? before.right + c.fromX : before.left + c.fromX;
        int y = c.fromY < 0 ? before.bottom + c.fromY : (before.top + before.bottom) / 2;
        automation::PointerDrag(x, y, x + c.dx, y + c.dy);
        RECT after;
        GetWindowRect(browser, &after);
        EXPECT_EQ(after.right - after.left, before.right - before.left + c.widthChange);
        EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + c.heightChange);
        ExpectListMargins(browser);
        std::string where;
        EXPECT_EQ(qvtest::StalePixels(&where), 0) << where;
    }
}

TEST_F(FoundTopicsBrowser, DisplayJumpsAndAsksForTheGaugeOnlyWithIndicatePosition) {
    OpenSample();
    for (bool indicate : {true, false}) { // the second search turns Indicate Position off
        SCOPED_TRACE(indicate ? "Indicate Position on" : "Indicate Position off");
        HWND browser = OpenBrowser(indicate);
        ASSERT_NE(browser, HWND{});
        viewer->log().Clear();
        automation::Select(browser, BrowserList, 2);
        automation::Click(browser, Display);
        automation::DoubleClick(browser, BrowserList, 0);
        std::vector<std::string> expected = {Jump("fax"), "jump fax 3"};
        if (indicate)
            expected.push_back(kW95stat);
        expected.insert(expected.end(), {Jump("loading"), "jump loading 1"});
        if (indicate)
            expected.push_back(kW95stat);
        EXPECT_EQ(MacrosAndJumps(), expected);
        EXPECT_EQ(instance->topicNumber(), 1);
        EXPECT_TRUE(IsWindow(browser)) << "the browser stays open";
        EXPECT_EQ(automation::Control(browser, BrowserList).selection, 0);
        automation::Click(browser, CloseBrowser);
        EXPECT_FALSE(IsWindow(browser));
    }
}

TEST_F(FoundTopicsBrowser, FindReopensTheSearchWithTheSameTopicsAndKeepsThemForPreviously) {
    OpenSample();
    HWND browser = OpenBrowser();
    ASSERT_NE(browser, HWND{});
    std::vector<std::string> listed = automation::Control(browser, BrowserList).items;
    Seen reopened, narrowed;
    Step(reopened, [](HWND d) {
        std::string why;
        EXPECT_TRUE(automation::Click(d, Previously, &why)) << why;
        automation::Type(d, Term1, "jam");
    });
    Step([](HWND d) { automation::Click(d, FindButton); });
    Step(narrowed, [](HWND d) { automation::Click(d, CloseSearch); });
    automation::Click(browser, Find);
    EXPECT_EQ(input.Remaining(), 0u) << "the Full Text Search dialog did not take all steps";
    EXPECT_EQ(reopened[FoundList].items, listed);
    EXPECT_TRUE(reopened[Previously].enabled);
    EXPECT_EQ(automation::Find(kBrowserCaption), HWND{}) << "the browser is still open";
    EXPECT_FALSE(IsWindow(browser));
    EXPECT_EQ(narrowed[Count].text, "1 Topic Found");
    ASSERT_EQ(narrowed[FoundList].items.size(), 1u);
    EXPECT_EQ(narrowed[FoundList].items[0].substr(0, 14), "Paper Jams\tjam");
}

TEST_F(FoundTopicsBrowser, ClosingOneBrowserLeavesTheOtherItsTopicsForPreviously) {
    OpenSample();
    HWND first = OpenBrowser();
    HWND second = OpenBrowser(); // a further search opens a second browser
    ASSERT_NE(first, HWND{});
    ASSERT_NE(second, HWND{});
    ASSERT_NE(first, second);
    // Both stand above everything at the same place: the person moves the second aside
    // to reach the first one's Close.
    RECT at = automation::Describe(second).rect;
    automation::Move(second, at.left, 440);
    std::string why;
    EXPECT_TRUE(automation::Click(first, CloseBrowser, &why)) << why;
    EXPECT_FALSE(IsWindow(first));
    ASSERT_TRUE(IsWindow(second));

    // The second browser still lists its topics, and Find takes them back to the search as
    // the topics that Previously searches in: of them, one has "jam".
    Seen reopened, narrowed;
    Step(reopened, [](HWND d) {
        automation::Click(d, Previously);
        automation::Type(d, Term1, "jam");
    });
    Step([](HWND d) { automation::Click(d, FindButton); });
    Step(narrowed, [](HWND d) { automation::Click(d, CloseSearch); });
    EXPECT_TRUE(automation::Click(second, Find, &why)) << why;
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_EQ(reopened[FoundList].items.size(), 3u);
    EXPECT_TRUE(reopened[Previously].enabled);
    EXPECT_EQ(narrowed[Count].text, "1 Topic Found");
    ASSERT_EQ(narrowed[FoundList].items.size(), 1u);
    EXPECT_EQ(narrowed[FoundList].items[0].substr(0, 14), "Paper Jams\tjam");
}

TEST_F(FoundTopicsBrowser, TheRectangleWrittenAtCloseIsWhereTheNextOneOpens) {
    OpenSample();
    WritePrivateProfileString("Options", "BRWS", "100 50 400 450", "qvnav.ini");
    HWND browser = OpenBrowser();
    ASSERT_NE(browser, HWND{});
    RECT rect = automation::Describe(browser).rect;
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 400);

    automation::Move(browser, 30, 40);
    automation::Resize(browser, 250, 300);
    automation::Close(browser); // the system menu's Close
    EXPECT_FALSE(IsWindow(browser));
    EXPECT_EQ(Option("BRWS"), "30 40 280 340");

    browser = OpenBrowser();
    ASSERT_NE(browser, HWND{});
    rect = automation::Describe(browser).rect;
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<int>{30, 40, 280, 340}));
    RECT list = automation::Control(browser, BrowserList).rect;
    RECT client;
    GetClientRect(browser, &client);
    SCOPED_TRACE("the list is laid out for the restored size");
    ExpectBottomMargin(browser, client, list);
}

TEST_F(FoundTopicsBrowser, AnUnreadableRectangleLeavesTheWindowWhereItsResourcePutsIt) {
    OpenSample();
    WritePrivateProfileString("Options", "BRWS", nullptr, "qvnav.ini");
    HWND browser = OpenBrowser();
    ASSERT_NE(browser, HWND{});
    RECT standard = automation::Describe(browser).rect;
    automation::Click(browser, CloseBrowser);
    ASSERT_NE(Option("BRWS"), "(none)");
    for (const char *value : {"100 50 400", "100", "a b c d", "400 50 100 450", "100 450 400 50",
                              "100 50 400 450 0000000000000000", "100 50 400 99999"}) {
        SCOPED_TRACE(value);
        WritePrivateProfileString("Options", "BRWS", value, "qvnav.ini");
        browser = OpenBrowser();
        ASSERT_NE(browser, HWND{});
        RECT rect = automation::Describe(browser).rect;
        EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}),
                  (std::vector<int>{standard.left, standard.top, standard.right, standard.bottom}));
        automation::Click(browser, CloseBrowser);
    }
}

// A saved rectangle off the screen (640 x 480), or larger than it, is moved onto it; what is
// saved again is where the browser showed.
TEST_F(FoundTopicsBrowser, ASavedRectangleOffTheScreenIsMovedOntoIt) {
    OpenSample();
    struct Case {
        const char *value;
        std::vector<int> rect; // left, top, right, bottom as it opens
    } cases[] = {
        {"32000 100 32767 400", {0, 100, 640, 400}}, // 767 wide: the screen's width
        {"-32768 -32768 -32000 -32400", {0, 0, 640, 368}},
        {"-32768 -32768 32767 32767", {0, 0, 640, 480}},
        {"500 300 800 700", {340, 80, 640, 480}},
        {"100 50 400 450", {100, 50, 400, 450}}, // on the screen: as it stands
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        WritePrivateProfileString("Options", "BRWS", c.value, "qvnav.ini");
        HWND browser = OpenBrowser();
        ASSERT_NE(browser, HWND{});
        RECT rect = automation::Describe(browser).rect;
        EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}), c.rect);
        automation::Click(browser, CloseBrowser);
        EXPECT_EQ(Option("BRWS"), std::to_string(c.rect[0]) + " " + std::to_string(c.rect[1]) + " " +
                                      std::to_string(c.rect[2]) + " " + std::to_string(c.rect[3]));
    }
}

TEST_F(FoundTopicsBrowser, PrintAllShowsAndPrintsEveryTopicInOrder) {
    OpenSample();
    HWND browser = OpenBrowser();
    ASSERT_NE(browser, HWND{});
    viewer->log().Clear();
    automation::Click(browser, PrintAll);
    std::vector<std::string> expected;
    const char *numbers[] = {"1", "2", "3"};
    for (size_t i = 0; i < kPaperTopics.size(); ++i)
        expected.insert(expected.end(), {Jump(kPaperTopics[i]),
                                         "jump " + kPaperTopics[i] + " " + numbers[i], "macro Print()"});
    EXPECT_EQ(MacrosAndJumps(), expected);
    EXPECT_EQ(Printed(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(IsWindow(browser));
}

TEST_F(FoundTopicsBrowser, ClosingTheBrowserDuringPrintAllStopsThePrinting) {
    OpenSample("jam"); // showing the second topic opens a message box
    Search("paper", 0, false);
    HWND browser = automation::Find(kBrowserCaption);
    ASSERT_NE(browser, HWND{});
    viewer->log().Clear();
    std::string message;
    input.Add([browser, &message] {
        HWND box = automation::FindMessageBox();
        ASSERT_NE(box, HWND{}) << "no message box is open";
        message = automation::ReadMessageBox(box).text;
        automation::Close(browser); // the person closes the browser meanwhile
        automation::Answer(box, "OK");
    });
    automation::Click(browser, PrintAll);
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_EQ(message, "Unknown help macro \"Frobnicate\".");
    EXPECT_FALSE(IsWindow(browser));
    EXPECT_EQ(Jumps(), (std::vector<std::string>{"loading", "jam"}));
    EXPECT_EQ(Printed(), (std::vector<std::string>{"1", "2"}));
    EXPECT_NE(Option("BRWS"), "(none)");
}

TEST_F(FoundTopicsBrowser, ASingleTopicFoundNeverOpensTheBrowser) {
    OpenSample();
    Seen search;
    Search("modem", 0, false, &search);
    EXPECT_EQ(search[FoundList].items.size(), 1u);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"modem"});
    EXPECT_EQ(automation::Find(kBrowserCaption), HWND{});
    for (const automation::WindowInfo &w : automation::Windows())
        EXPECT_NE(w.caption, kBrowserCaption);
}

} // namespace
