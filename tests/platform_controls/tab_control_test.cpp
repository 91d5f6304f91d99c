// The tab control: its tabs kept through its messages, the person's choice by the pointer and
// the arrow keys with the parent's say first, and what the screen shows of it.
#include "control_fixture.h"

#include <commctrl.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <functional>
#include <string>
#include <vector>

namespace ctltest {
namespace {

namespace automation = win16::automation;

// What the tab control's parent heard, and whether it keeps the page it shows.
struct TabParent {
    // Notification codes in the order they arrived, so a test can check the sequence as well as
    // the set.
    std::vector<UINT> codes;
    bool keepPage = false;
};
// The window procedure is a free function with no way to the fixture, so both share this one
// static record. It outlives a single test and has to be reset by assignment.
TabParent &Heard() {
    static TabParent heard;
    return heard;
}

LRESULT TabParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NOTIFY) {
        auto *header = reinterpret_cast<const NMHDR *>(lParam);
        EXPECT_EQ(header->idFrom, wParam);
        Heard().codes.push_back(header->code);
        // A nonzero answer to TCN_SELCHANGING refuses the change, so keepPage holds the old tab.
        // For other codes the comparison is false and the answer is 0.
        return header->code == TCN_SELCHANGING && Heard().keepPage;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class TabControlTest : public qvtest::PlatformTest {
public:
    void SetUp() override {
        qvtest::PlatformTest::SetUp();
        // Clears what an earlier test left in the static record, before the new windows can send
        // anything.
        Heard() = TabParent{};
        WNDCLASS wc{};
        wc.lpfnWndProc = TabParentProc;
        wc.lpszClassName = "TabParent";
        RegisterClass(&wc);
        parent = CreateWindow("TabParent", "Tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 360, 240, HWND{},
                              HMENU{}, HINSTANCE{}, nullptr);
        tabs = CreateWindow(WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 300, 150, parent,
                            HMENU(200), HINSTANCE{}, nullptr);
        ASSERT_TRUE(tabs);
        SendMessage(tabs, WM_SETFONT, WPARAM(WORD(GetStockObject(ANSI_VAR_FONT))), 0);
        // Count() is read before the insertion, so each tab goes to the end and the values become
        // 0, 10 and 20.
        for (const char *label : {"Contents", "Index", "Find"})
            Insert(Count(), label, 10 * Count());
    }

    int Count() const { return int(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0)); }
    // The answer is cut to 16 bits and sign-extended, so "none selected" reads as -1 whether the
    // upper bits are set or not.
    int Selected() const { return int(int16_t(SendMessage(tabs, TCM_GETCURSEL, 0, 0))); }
    // Answers what TCM_INSERTITEM answers, the index the tab really got: asking for 99 with three
    // tabs gives 3.
    LRESULT Insert(int at, const char *label, LPARAM value) {
        TC_ITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<LPSTR>(label);
        item.lParam = value;
        return SendMessage(tabs, TCM_INSERTITEM, WPARAM(at), reinterpret_cast<LPARAM>(&item));
    }
    // Read through the automation interface by the control's id, 200 from SetUp, and not through
    // the tab messages the tests send.
    std::vector<std::string> Labels() const { return automation::Control(parent, 200).items; }
    LPARAM ValueOf(int index) const {
        TC_ITEM item{};
        // Only the value is asked for, so no text buffer is needed. On failure the expectation
        // reports it and the zeroed item gives 0.
        item.mask = TCIF_PARAM;
        EXPECT_TRUE(SendMessage(tabs, TCM_GETITEM, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
        return item.lParam;
    }
    RECT TabRect(int index) const {
        RECT rc{};
        EXPECT_TRUE(SendMessage(tabs, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rc)));
        return rc;
    }
    // A point of the control on the screen.
    POINT OnScreen(int x, int y) const {
        // Braces do not allow a narrowing conversion from int, hence the casts to the 16-bit
        // coordinates.
        POINT pt{int16_t(x), int16_t(y)};
        ClientToScreen(tabs, &pt);
        return pt;
    }
    void ClickTab(int index) {
        RECT rc = TabRect(index);
        // TCM_GETITEMRECT answers in the control's own coordinates, while the pointer works in
        // screen coordinates, so the middle of the tab is converted first.
        POINT pt = OnScreen((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        automation::PointerClick(pt.x, pt.y);
    }
    DWORD Pixel(int x, int y) const {
        // Pending painting has to reach the raster before it is read, or the pixel would show the
        // state before the last message.
        win16::UpdateScreen();
        POINT pt = OnScreen(x, y);
        return win16::ScreenRaster().At(pt.x, pt.y);
    }

    HWND parent{}, tabs{};
};

DWORD SystemPixel(int colour) { return win16::ToPixel(GetSysColor(colour)); }

TEST_F(TabControlTest, KeepsItsTabsThroughItsMessages) {
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Contents", "Index", "Find"}));
    EXPECT_EQ(Selected(), 0) << "the first tab inserted is the selected one";
    EXPECT_EQ(ValueOf(2), 20);

    struct Case {
        const char *what;
        std::function<LRESULT(TabControlTest &)> act;
        LRESULT answer;
        std::vector<std::string> labels;
        int selected;
    };
    // Each case starts from Contents, Index and Find with the first selected; labels and selected
    // give the state after act has run.
    const Case cases[] = {
        {"a tab inserted before the selected one moves the selection with it",
         [](TabControlTest &t) { return t.Insert(0, "Start", 5); }, 0,
         {"Start", "Contents", "Index", "Find"}, 1},
        {"an index past the end inserts at the end", [](TabControlTest &t) { return t.Insert(99, "Last", 6); }, 3,
         {"Contents", "Index", "Find", "Last"}, 0},
        {"TCM_SETCURSEL answers the previous selection",
         [](TabControlTest &t) { return SendMessage(t.tabs, TCM_SETCURSEL, 2, 0); }, 0,
         {"Contents", "Index", "Find"}, 2},
        {"TCM_SETCURSEL outside the tabs changes nothing",
         [](TabControlTest &t) { return SendMessage(t.tabs, TCM_SETCURSEL, 3, 0); }, -1,
         {"Contents", "Index", "Find"}, 0},
        {"deleting the selected tab leaves none selected",
         [](TabControlTest &t) { return SendMessage(t.tabs, TCM_DELETEITEM, 0, 0); }, TRUE, {"Index", "Find"}, -1},
        {"deleting a tab before the selected one moves the selection back",
         [](TabControlTest &t) {
             // With Find selected at index 2, deleting Index at 1 shifts Find down, so the
             // selection must follow it to 1.
             SendMessage(t.tabs, TCM_SETCURSEL, 2, 0);
             return SendMessage(t.tabs, TCM_DELETEITEM, 1, 0);
         },
         TRUE, {"Contents", "Find"}, 1},
        {"deleting outside the tabs is refused",
         [](TabControlTest &t) { return SendMessage(t.tabs, TCM_DELETEITEM, 7, 0); }, FALSE,
         {"Contents", "Index", "Find"}, 0},
        {"TCM_SETITEM changes a label",
         [](TabControlTest &t) {
             TC_ITEM item{};
             // The mask names the text alone, so the item's zero lParam is not meant as a new
             // value.
             item.mask = TCIF_TEXT;
             item.pszText = const_cast<LPSTR>("Search");
             return SendMessage(t.tabs, TCM_SETITEM, 2, reinterpret_cast<LPARAM>(&item));
         },
         TRUE, {"Contents", "Index", "Search"}, 0},
        {"TCM_DELETEALLITEMS", [](TabControlTest &t) { return SendMessage(t.tabs, TCM_DELETEALLITEMS, 0, 0); },
         TRUE, {}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the control also clears the selection, so the first tab inserted below becomes
        // the selected one again and no case depends on the one before.
        SendMessage(tabs, TCM_DELETEALLITEMS, 0, 0);
        for (const char *label : {"Contents", "Index", "Find"})
            Insert(Count(), label, 0);
        // Cut to 16 bits with sign for the same reason as in Selected(): one case expects -1.
        EXPECT_EQ(int16_t(c.act(*this)), c.answer);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(Selected(), c.selected);
    }
    // The record was last cleared before the control was created, so this covers the insertions in
    // SetUp as well as the cases.
    EXPECT_TRUE(Heard().codes.empty()) << "messages send no notification";
}

TEST_F(TabControlTest, TcmGetItemCutsTheLabelToTheBuffer) {
    // Four bytes hold three characters and the terminator, so "Contents" comes back as "Con". The
    // initial text differs from that, so an untouched buffer would fail.
    char label[4] = "xxx";
    TC_ITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = label;
    item.cchTextMax = sizeof label;
    EXPECT_TRUE(SendMessage(tabs, TCM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(label, "Con");
    // Three tabs have the indices 0 to 2, so 3 is the first one outside.
    EXPECT_FALSE(SendMessage(tabs, TCM_GETITEM, 3, reinterpret_cast<LPARAM>(&item)));
}

TEST_F(TabControlTest, TabsStandSideBySideAndHitTestingFindsThem) {
    RECT first = TabRect(0), second = TabRect(1);
    EXPECT_EQ(first.left, 2);
    EXPECT_EQ(first.top, 2);
    EXPECT_EQ(second.left, first.right) << "side by side";
    EXPECT_GT(first.right - first.left, second.right - second.left) << "a tab is as wide as its label";
    TC_HITTESTINFO hit{};
    // Three pixels in from the corner lies inside the second tab, not on the border it shares with
    // the first.
    hit.pt = POINT{int16_t(second.left + 3), int16_t(second.top + 3)};
    EXPECT_EQ(SendMessage(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, TCHT_ONITEM);
    hit.pt = POINT{100, 100}; // the body
    EXPECT_EQ(int16_t(SendMessage(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);
    // The pointer: a tab takes it, the body lets it through to what lies beneath.
    POINT onTab = OnScreen(second.left + 3, second.top + 3), onBody = OnScreen(100, 100);
    // WM_NCHITTEST takes its point in screen coordinates, unlike TCM_HITTEST above, so the same
    // two places are converted first.
    EXPECT_EQ(int16_t(SendMessage(tabs, WM_NCHITTEST, 0, MAKELPARAM(onTab.x, onTab.y))), HTCLIENT);
    EXPECT_EQ(int16_t(SendMessage(tabs, WM_NCHITTEST, 0, MAKELPARAM(onBody.x, onBody.y))), HTTRANSPARENT);
    // The effect of HTTRANSPARENT: the search for a window passes over the control and ends at its
    // parent.
    EXPECT_EQ(automation::WindowAt(onBody.x, onBody.y), parent);
    // The display area lies inside the body, below the tabs; TRUE gives the rectangle back.
    RECT area{0, 0, 300, 150};
    // The rectangle is changed in place: FALSE turns the control's rectangle into the display
    // area, and the TRUE call below starts from that result. The exact equality afterwards shows
    // that the two directions undo each other.
    SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    EXPECT_GT(area.top, first.bottom);
    EXPECT_GT(area.left, 0);
    EXPECT_LT(area.right, 300);
    EXPECT_LT(area.bottom, 150);
    SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 300);
    EXPECT_EQ(area.bottom, 150);
}

TEST_F(TabControlTest, ThePersonChoosesByThePointerAndTheArrowKeysAndTheParentMayKeepItsPage) {
    struct Case {
        const char *what;
        bool keepPage;
        std::function<void(TabControlTest &)> act;
        std::vector<UINT> codes;
        int selected;
    };
    // The full sequence of an accepted change. A refused one ends after TCN_SELCHANGING, and a
    // choice that changes nothing sends neither.
    const std::vector<UINT> change{TCN_SELCHANGING, TCN_SELCHANGE};
    const Case cases[] = {
        {"a click on another tab", false, [](TabControlTest &t) { t.ClickTab(2); }, change, 2},
        {"a click on the selected tab", false, [](TabControlTest &t) { t.ClickTab(0); }, {}, 0},
        {"a click on the body", false,
         [](TabControlTest &t) {
             POINT pt = t.OnScreen(150, 100);
             automation::PointerClick(pt.x, pt.y);
         },
         {}, 0},
        {"a click the parent refuses", true, [](TabControlTest &t) { t.ClickTab(1); }, {TCN_SELCHANGING}, 0},
        {"the right arrow", false, [](TabControlTest &t) { automation::PressKey(t.parent, VK_RIGHT); }, change, 1},
        {"the left arrow at the first tab", false,
         [](TabControlTest &t) { automation::PressKey(t.parent, VK_LEFT); }, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SendMessage(tabs, TCM_SETCURSEL, 0, 0);
        SetFocus(tabs);
        // Cleared after the selection and focus are set, so only what act causes is counted. The
        // reset also clears keepPage, so the case's value has to be set after it.
        Heard() = TabParent{};
        Heard().keepPage = c.keepPage;
        c.act(*this);
        EXPECT_EQ(Heard().codes, c.codes);
        EXPECT_EQ(Selected(), c.selected);
    }
    // A press takes the focus; with TCS_FOCUSNEVER it does not.
    SetFocus(parent);
    // The last case left tab 0 selected and keepPage false, so this click is a real change.
    ClickTab(1);
    EXPECT_EQ(GetFocus(), tabs);
    // The new bit is joined to the present style, which keeps WS_VISIBLE and the others. The click
    // that follows must still change the selection; only the focus stays where it was.
    SetWindowLong(tabs, GWL_STYLE, GetWindowLong(tabs, GWL_STYLE) | TCS_FOCUSNEVER);
    SetFocus(parent);
    ClickTab(2);
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(GetFocus(), parent);
}

// The parameter is the Windows version whose look is drawn.
class TabControlLookTest : public TabControlTest, public ::testing::WithParamInterface<const char *> {};

// On Windows 3.1 and in Windows 95's look alike.
TEST_P(TabControlLookTest, TheSelectedTabStandsHigherAndOpensIntoTheBody) {
    // The version is switched before the colours and tab rectangles are read, so they belong to
    // the look being tested.
    ASSERT_TRUE(win16::SetWindowsVersion(GetParam()));
    win16::RedrawScreen();
    const DWORD kWhite = SystemPixel(COLOR_BTNHIGHLIGHT), kFace = SystemPixel(COLOR_BTNFACE);
    // Taken once, while tab 0 is selected, and used for both selections below: the test relies on
    // the rectangles not moving with the selection, although the selected tab is drawn higher.
    const RECT first = TabRect(0), second = TabRect(1);
    const int body = first.bottom; // the body's top edge
    auto look = [&](const RECT &tab) {
        struct Seen {
            DWORD top, belowTop, bodyEdge;
        };
        const int x = tab.left + 5;
        // Row 0 is where the raised tab has its top edge, row 2 is the top of the tab rectangles,
        // and body is the first row below them, as a rectangle's bottom is exclusive.
        return Seen{Pixel(x, 0), Pixel(x, 2), Pixel(x, body)};
    };
    // Each tab takes both roles, so an edge drawn for a fixed tab would not pass.
    for (int selected : {0, 1}) {
        SCOPED_TRACE("tab " + std::to_string(selected) + " selected");
        SendMessage(tabs, TCM_SETCURSEL, WPARAM(selected), 0);
        const RECT &chosen = selected == 0 ? first : second;
        const RECT &other = selected == 0 ? second : first;
        auto c = look(chosen), o = look(other);
        EXPECT_EQ(c.top, kWhite) << "the selected tab's top edge, 2 pixels higher";
        EXPECT_EQ(c.bodyEdge, kFace) << "the selected tab opens into the body";
        EXPECT_EQ(o.top, kFace) << "above an unselected tab";
        EXPECT_EQ(o.belowTop, kWhite) << "an unselected tab's top edge";
        EXPECT_EQ(o.bodyEdge, kWhite) << "the body's edge runs below an unselected tab";
    }
    // Moved, and covered by another window and uncovered: nothing stale is left.
    automation::Move(parent, 100, 80);
    HWND cover = CreateWindow("TabParent", "Cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 150, 100, 200, 120, HWND{},
                              HMENU{}, HINSTANCE{}, nullptr);
    // Without this update the cover might be gone before it was ever painted, and nothing beneath
    // it would need drawing again.
    win16::UpdateScreen();
    DestroyWindow(cover);
    std::string where;
    EXPECT_EQ(qvtest::StalePixels(&where), 0) << where;
    // The loop ended with tab 1 selected. The rectangle is relative to the control, so it still
    // holds after the move; Pixel converts it with the new position.
    EXPECT_EQ(look(second).top, kWhite) << "tab 1 is still the selected one, drawn again where it was covered";
}

// Test names may not contain a dot, so the version strings are turned into words.
INSTANTIATE_TEST_SUITE_P(Versions, TabControlLookTest, ::testing::Values("3.10", "3.95"),
                         [](const auto &info) { return std::string(info.param) == "3.95" ? "Windows95" : "Windows31"; });

TEST_F(TabControlTest, FocusShowsAroundTheSelectedLabel) {
    const RECT first = TabRect(0);
    SetFocus(parent);
    win16::UpdateScreen();
    // A copy, not a reference: the screen's raster changes with the next update, and the two
    // states have to be compared side by side.
    const win16::Raster without = win16::ScreenRaster();
    SetFocus(tabs);
    win16::UpdateScreen();
    const win16::Raster with = win16::ScreenRaster();
    int changed = 0, outside = 0;
    RECT onScreen = first;
    POINT origin = OnScreen(0, 0);
    // The tab rectangle is moved to screen coordinates, because the loop compares the whole
    // screen.
    OffsetRect(&onScreen, origin.x, origin.y);
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (with.At(x, y) != without.At(x, y)) {
                ++changed;
                // The selected tab reaches 2 pixels above its rectangle, so those rows count as
                // inside. Right and bottom are exclusive, and the bool adds 0 or 1.
                outside += !(x >= onScreen.left && x < onScreen.right && y >= onScreen.top - 2 && y < onScreen.bottom);
            }
    // Needed beside the next check, which would also pass if the focus drew nothing.
    EXPECT_GT(changed, 0) << "the focus shows";
    EXPECT_EQ(outside, 0) << "and only on the selected tab";
}

} // namespace
} // namespace ctltest
