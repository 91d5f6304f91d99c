// The position gauge as a help file's reader meets it: a full-text search finds topics, the
// person displays one with Indicate Position on, and the gauge opens beside the help window
// after the jump, showing where the found text lies. The Full Text Search dialog is modal, so
// the person's actions in it are steps of the scripted input; the gauge is modeless and is
// looked at and used directly once the dialog has ended.
#include "help_window_fixture.h"

#include <windows.h>
#include <win16/gdi_host.h>

using namespace searchtest;
namespace automation = win16::automation;

namespace {

constexpr const char *kSearchCaption = "Full Text Search";
constexpr const char *kW95stat = "W95stat(hwndContext, lTopicNo, hwndApp, qchPath)";
enum Id { Term1 = 102, List = 103, MatchCase = 109, FindButton = 120 };
enum GaugeId { Percent = 101, HelpButton = 102, Pointer = 150 };
constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kTransparent = 0xFF000000;

// A searched text of 199 characters with "Pointer" at offset at; with Match Case the hit then
// lies at about (at + 1) / 2 percent of the text.
std::string TextWithPointerAt(size_t at) {
    std::string text(199, '.');
    text.replace(at, 7, "Pointer");
    return text;
}

struct Topic {
    std::string context, title, text;
};

// The topics: the pointer word at 0 %, 50 % and 99 % of their text, then two plain topics
// to jump to.
const std::vector<Topic> kTopics = {{"start", "Start", TextWithPointerAt(0)},
                                    {"middle", "Middle", TextWithPointerAt(100)},
                                    {"end", "End", TextWithPointerAt(190)},
                                    {"other", "Other", "Something else."},
                                    {"more", "More", "Something more."}};

class PositionGauge : public HelpWindowTest {
protected:
    void SetUp() override {
        HelpWindowTest::SetUp();
        std::string rtf = "{\\rtf1\\ansi\n";
        indexwriter::IndexSections sections;
        for (const Topic &t : kTopics) {
            rtf += "#{\\footnote " + t.context + "}${\\footnote " + t.title + "} " + t.title + ".\\par\n\\page\n";
            sections.fullTextLines.push_back(t.context + "\t" + t.title + "\t" + t.text);
        }
        helpDir.Write("help.rtf", rtf + "}\n");
        helpDir.Write("HELP.HPJ", "[OPTIONS]\nTITLE=Search Help\n[CONFIG]\n"
                                  "RegisterRoutine(\"qvnav\",\"QVFULLTEXTSEARCH\",\"u=uS\")\n"
                                  "RegisterRoutine(\"qvnav\",\"W95STAT\",\"u=UUUS\")\n"
                                  "[FILES]\nhelp.rtf\n");
        std::string bytes, error;
        ASSERT_TRUE(indexwriter::AssembleIndexFile(sections, bytes, error)) << error;
        helpDir.Write("HELP.xqv", bytes);
        ASSERT_TRUE(win16::SetWindowsVersion("3.10"));
        instance = viewer->Open(HelpFile(), &error);
        ASSERT_NE(instance, nullptr) << error;
    }

    template <typename Act> void Step(Act act) {
        input.Add([act] {
            HWND dialog = automation::Find(kSearchCaption);
            ASSERT_NE(dialog, HWND{}) << "the Full Text Search dialog is not shown";
            act(dialog);
        });
    }

    // The person searches (with Match Case) for "Pointer", then displays entry `entry` of the
    // found list; with replaceList the list holds only that text instead of what was found,
    // as an entry of another list would.
    void DisplayFound(int entry, const std::string &replaceList = "") {
        Step([](HWND d) {
            automation::Type(d, Term1, "Pointer");
            if (!IsDlgButtonChecked(d, MatchCase))
                automation::Click(d, MatchCase);
        });
        Step([](HWND d) { automation::Click(d, FindButton); });
        Step([this, entry, replaceList](HWND d) {
            if (!replaceList.empty()) {
                SendDlgItemMessage(d, List, LB_RESETCONTENT, 0, 0);
                SendDlgItemMessage(d, List, LB_ADDSTRING, 0, (LPARAM)replaceList.c_str());
            }
            found = automation::Control(d, List).items;
            std::string why;
            EXPECT_TRUE(automation::Select(d, List, entry, &why)) << why;
            // Enter is Display Topic after a Find; a browser already open (topmost) may
            // stand over that button.
            automation::PressEnter(d);
        });
        ASSERT_TRUE(instance->RunMacro("QVFULLTEXTSEARCH(0, `')"));
        ASSERT_EQ(input.Remaining(), 0u) << "the Full Text Search dialog ended too early";
    }

    // The open gauges: the help window's visible dialogs with the pointer icon.
    std::vector<HWND> Gauges() const {
        std::vector<HWND> out;
        for (const automation::WindowInfo &w : automation::Windows()) {
            automation::ControlInfo pointer = automation::Control(w.hwnd, Pointer);
            if (w.visible && w.isDialog && w.owner == instance->app() && pointer.hwnd != HWND{} &&
                (pointer.style & 0x0F) == SS_ICON)
                out.push_back(w.hwnd);
        }
        return out;
    }
    HWND Gauge() const {
        std::vector<HWND> gauges = Gauges();
        EXPECT_EQ(gauges.size(), 1u) << "not exactly one gauge is open";
        return gauges.empty() ? HWND{} : gauges.front();
    }

    // W95STAT again: the last request was the gauge's, so the viewer's call opens a new one.
    HWND RequestGaugeAgain() {
        EXPECT_TRUE(instance->RunMacro(kW95stat));
        return Gauge();
    }

    static std::string SavedPlace() {
        char value[40];
        GetPrivateProfileString("Options", "POS", "(none)", value, sizeof value, "qvnav.ini");
        return value;
    }
    static std::string Place(const RECT &r) {
        return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
               " " + std::to_string(r.bottom);
    }

    viewer::Instance *instance = nullptr;
    std::vector<std::string> found;
};

struct PositionCase {
    int entry;
    std::string listed; // the end of the found entry: TAB percentage
    int pointerTop;
    std::string text;
};

TEST_F(PositionGauge, DisplayShowsThePositionOfTheFoundTextBesideTheHelpWindow) {
    const PositionCase cases[] = {{0, "\t0", 13, "0%"}, {1, "\t50", 118, "50%"}, {2, "\t95", 213, "95%"}};
    for (const PositionCase &c : cases) {
        SCOPED_TRACE(c.text);
        DisplayFound(c.entry);
        ASSERT_EQ(found.size(), 3u);
        ASSERT_TRUE(found[c.entry].ends_with(c.listed)) << found[c.entry];
        HWND gauge = Gauge();
        ASSERT_NE(gauge, HWND{});
        automation::ControlInfo pointer = automation::Control(gauge, Pointer);
        EXPECT_EQ(pointer.rect.left, 18);
        EXPECT_EQ(pointer.rect.top, c.pointerTop);
        EXPECT_EQ(pointer.rect.right - pointer.rect.left, 31);
        EXPECT_EQ(pointer.rect.bottom - pointer.rect.top, 33);
        EXPECT_EQ(automation::Control(gauge, Percent).text, c.text);
        automation::WindowInfo window = automation::Describe(gauge);
        EXPECT_TRUE(window.topmost);
        EXPECT_EQ(window.caption, "");
    }
}

TEST_F(PositionGauge, APositionOffTheScaleShowsAsItsNearestEnd) {
    const PositionCase cases[] = {{0, "Far\tend\t100", 224, "100%"},
                                  {0, "Beyond\tend\t150", 224, "100%"},
                                  {0, "Below\tend\t-7", 13, "0%"},
                                  {0, "Unknown\tend", 13, "0%"}}; // the search's -1 stays
    for (const PositionCase &c : cases) {
        SCOPED_TRACE(c.listed);
        DisplayFound(c.entry, c.listed);
        HWND gauge = Gauge();
        ASSERT_NE(gauge, HWND{});
        EXPECT_EQ(automation::Control(gauge, Pointer).rect.top, c.pointerTop);
        EXPECT_EQ(automation::Control(gauge, Percent).text, c.text);
    }
}

TEST_F(PositionGauge, TheGaugeGivesWayToTheSearchDialogAndToANewGauge) {
    DisplayFound(1);
    HWND first = Gauge();
    ASSERT_NE(first, HWND{});
    // The viewer's call for the same request replaces the gauge.
    HWND second = RequestGaugeAgain();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_NE(second, HWND{});
    EXPECT_EQ(automation::Control(second, Percent).text, "50%");
    // The search dialog closes it before it shows; the next Display opens one of its own.
    std::vector<HWND> whileSearching;
    input.Add([this, &whileSearching] { whileSearching = Gauges(); });
    DisplayFound(0);
    EXPECT_TRUE(whileSearching.empty());
    EXPECT_FALSE(IsWindow(second));
    HWND third = Gauge();
    ASSERT_NE(third, HWND{});
    EXPECT_EQ(automation::Control(third, Percent).text, "0%");
    EXPECT_EQ(automation::Control(third, Pointer).rect.top, 13);
}

TEST_F(PositionGauge, TheSecondJumpAfterTheFoundTopicClosesTheGauge) {
    DisplayFound(1);
    // The jump to the found topic ended before the gauge opened: it is not counted.
    EXPECT_EQ(instance->topic()->contexts.at(0), "middle");
    HWND gauge = Gauge();
    ASSERT_TRUE(instance->Jump("", "", "other"));
    EXPECT_TRUE(IsWindow(gauge));
    RECT place{};
    GetWindowRect(gauge, &place);
    ASSERT_TRUE(instance->Jump("", "", "more"));
    EXPECT_FALSE(IsWindow(gauge));
    EXPECT_TRUE(Gauges().empty());
    EXPECT_EQ(SavedPlace(), Place(place));
    // A gauge asked for without the count set back closes at the first jump.
    HWND next = RequestGaugeAgain();
    ASSERT_TRUE(instance->Jump("", "", "other"));
    EXPECT_FALSE(IsWindow(next)) << "the count stayed at 1 from the closing";
}

TEST_F(PositionGauge, TheGaugeOpensWhereItWasLastClosedWithItsOwnSize) {
    DisplayFound(0);
    HWND gauge = Gauge();
    ASSERT_NE(gauge, HWND{});
    RECT atFirst = automation::Describe(gauge).rect;
    // It opens at its resource place beside the help window's client area.
    POINT origin{0, 0};
    ClientToScreen(instance->topicWindow(), &origin);
    EXPECT_GT(atFirst.left, origin.x);
    EXPECT_GT(atFirst.top, origin.y);
    automation::Move(gauge, 300, 40);
    automation::Close(gauge);
    ASSERT_FALSE(IsWindow(gauge));
    const int width = atFirst.right - atFirst.left, height = atFirst.bottom - atFirst.top;
    EXPECT_EQ(SavedPlace(), Place(RECT{300, 40, static_cast<int16_t>(300 + width),
                                       static_cast<int16_t>(40 + height)}));
    // Only left and top are read: the size stays the gauge's own.
    WritePrivateProfileString("Options", "POS", "120 90 121 91", "qvnav.ini");
    HWND again = RequestGaugeAgain();
    RECT reopened = automation::Describe(again).rect;
    EXPECT_EQ(reopened.left, 120);
    EXPECT_EQ(reopened.top, 90);
    EXPECT_EQ(reopened.right - reopened.left, width);
    EXPECT_EQ(reopened.bottom - reopened.top, height);
    // Command 101 closes it as well, and writes the place.
    SendMessage(again, WM_COMMAND, Percent, 0);
    EXPECT_FALSE(IsWindow(again));
    EXPECT_EQ(SavedPlace(), Place(reopened));
}

TEST_F(PositionGauge, AnUnreadableSavedPlaceLeavesTheGaugeAtItsResourcePlace) {
    DisplayFound(0);
    HWND gauge = Gauge();
    ASSERT_NE(gauge, HWND{});
    RECT resourcePlace = automation::Describe(gauge).rect;
    SendMessage(gauge, WM_CLOSE, 0, 0);
    const char *values[] = {"",           "10 20 30",        "10 20",     "left top",
                            "10 20 30 x", "99999 20 30 40",  "10,20,30,40",
                            "10 20 30 40                   1"}; // cut off at 29 characters
    for (const char *value : values) {
        SCOPED_TRACE(value);
        WritePrivateProfileString("Options", "POS", value, "qvnav.ini");
        HWND opened = RequestGaugeAgain();
        RECT place = automation::Describe(opened).rect;
        EXPECT_EQ(Place(place), Place(resourcePlace));
        SendMessage(opened, WM_CLOSE, 0, 0);
    }
    // Four numbers with more after them, or led by blanks, are read.
    for (const char *value : {"10 20 30 40 50", " 10 20 30 40"}) {
        SCOPED_TRACE(value);
        WritePrivateProfileString("Options", "POS", value, "qvnav.ini");
        HWND opened = RequestGaugeAgain();
        RECT place = automation::Describe(opened).rect;
        EXPECT_EQ(place.left, 10);
        EXPECT_EQ(place.top, 20);
        SendMessage(opened, WM_CLOSE, 0, 0);
    }
}

// A saved place off the screen (640 x 480), or near the end of the 16-bit coordinates, is
// moved onto it: the whole gauge shows, and the place saved again is where it showed.
TEST_F(PositionGauge, ASavedPlaceOffTheScreenIsMovedOntoIt) {
    DisplayFound(0);
    HWND gauge = Gauge();
    ASSERT_NE(gauge, HWND{});
    RECT own = automation::Describe(gauge).rect;
    const int width = own.right - own.left, height = own.bottom - own.top;
    SendMessage(gauge, WM_CLOSE, 0, 0);
    struct Case {
        const char *value;
        int left, top; // where it opens
    } cases[] = {
        {"32767 0 0 0", 640 - width, 0},
        {"-32768 -32768 0 0", 0, 0},
        {"600 470 630 700", 640 - width, 480 - height},
        {"700 100 0 0", 640 - width, 100},
        {"10 32000 0 0", 10, 480 - height},
        {"100 90 0 0", 100, 90}, // on the screen: as it stands
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        WritePrivateProfileString("Options", "POS", c.value, "qvnav.ini");
        HWND opened = RequestGaugeAgain();
        RECT place = automation::Describe(opened).rect;
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.top, c.top);
        EXPECT_EQ(place.right - place.left, width);
        EXPECT_EQ(place.bottom - place.top, height);
        SendMessage(opened, WM_CLOSE, 0, 0);
        EXPECT_EQ(SavedPlace(), Place(place));
    }
}

TEST_F(PositionGauge, TheQuestionButtonExplainsTheGauge) {
    DisplayFound(1);
    HWND gauge = Gauge();
    ASSERT_NE(gauge, HWND{});
    automation::MessageBoxInfo seen;
    input.Add([&seen] {
        HWND box = automation::FindMessageBox();
        ASSERT_NE(box, HWND{}) << "no message box is open";
        seen = automation::ReadMessageBox(box);
        automation::Answer(box, "OK");
    });
    automation::Click(gauge, HelpButton);
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_EQ(seen.owner, gauge);
    EXPECT_EQ(seen.caption, "Windows Help");
    EXPECT_EQ(seen.text, "The gauge shows the approximate position of the found text within the topic "
                         "as a percentage. Only text is taken into account; any graphics or blank "
                         "space in the topic will cause the indicated position to be less accurate.");
    EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(seen.style & MB_ICONMASK, 0u);
    EXPECT_TRUE(IsWindow(gauge));
}

TEST_F(PositionGauge, ThePointersTipIsRedAndPointsAtThePosition) {
    DisplayFound(1);
    HWND gauge = Gauge();
    ASSERT_NE(gauge, HWND{});
    HICON icon = (HICON)SendMessage(automation::Control(gauge, Pointer).hwnd, STM_GETICON, 0, 0);
    const win16::Raster *pixels = win16::IconRaster(icon);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->width, 32);
    ASSERT_EQ(pixels->height, 32);
    int red = 0;
    for (DWORD p : pixels->pixels) {
        EXPECT_TRUE(p == kRed || p == kTransparent) << std::hex << p;
        red += p == kRed;
    }
    EXPECT_GT(red, 50);
    // The tip: the left edge is red on rows 12 and 13 only.
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(pixels->At(0, y), y == 12 || y == 13 ? kRed : kTransparent) << "row " << y;
    // It widens to the right: each row's red run begins further left nearer the tip.
    auto firstRed = [&](int y) {
        for (int x = 0; x < 32; ++x)
            if (pixels->At(x, y) == kRed)
                return x;
        return 32;
    };
    EXPECT_LT(firstRed(12), firstRed(9));
    EXPECT_LT(firstRed(9), firstRed(6));
    EXPECT_LT(firstRed(13), firstRed(16));
    // On the screen the tip stands at 50 % of the scale, beside the scale's bar.
    automation::Move(gauge, 10, 10);
    win16::UpdateScreen();
    POINT tip{18, 118 + 12};
    ClientToScreen(gauge, &tip);
    POINT above{18, 118 + 11};
    ClientToScreen(gauge, &above);
    const win16::Raster &screen = win16::ScreenRaster();
    ASSERT_TRUE(screen.Contains(tip.x, tip.y));
    EXPECT_EQ(screen.At(tip.x, tip.y), kRed);
    EXPECT_NE(screen.At(above.x, above.y), kRed);
}

} // namespace
