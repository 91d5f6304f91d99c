// The scroll bars of a window: range, position, showing and hiding with the client area
// that they take, and where a point lies (WM_NCHITTEST).
#include "user_fixture.h"

#include <functional>

namespace usertest {
namespace {

constexpr int kBar = 17; // SM_CXVSCROLL and SM_CYHSCROLL

struct RangeCase {
    const char *name;
    DWORD style;
    std::function<void(HWND)> act;
    int min, max, pos;
    bool vertical, horizontal; // the bars shown afterwards
};

class ScrollRangeTest : public UserTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ScrollRangeTest, RangePositionAndTheBarsShown) {
    const RangeCase &c = GetParam();
    HWND w = CreateWindow(kRecorder, "", WS_POPUP | WS_VISIBLE | WS_BORDER | c.style, 10, 10, 200, 100, HWND{},
                          HMENU{}, HINSTANCE{}, nullptr);
    ASSERT_TRUE(w);
    Log().clear();
    c.act(w);
    int min = -1, max = -1;
    GetScrollRange(w, SB_VERT, &min, &max);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), c.pos);
    DWORD style = DWORD(GetWindowLong(w, GWL_STYLE));
    EXPECT_EQ((style & WS_VSCROLL) != 0, c.vertical);
    EXPECT_EQ((style & WS_HSCROLL) != 0, c.horizontal);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 198 - (c.vertical ? kBar : 0));
    EXPECT_EQ(client.bottom, 98 - (c.horizontal ? kBar : 0));
    // A change of the client area is told with WM_SIZE.
    bool changed = ((c.style & WS_VSCROLL) != 0) != c.vertical || ((c.style & WS_HSCROLL) != 0) != c.horizontal;
    std::vector<Received> sizes = Only(WM_SIZE);
    if (changed)
        EXPECT_FALSE(sizes.empty());
    if (!sizes.empty())
        EXPECT_EQ(sizes.back().lParam, MAKELPARAM(client.right, client.bottom));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollRangeTest,
    ::testing::Values(
        RangeCase{"TheStyleGivesZeroToAHundred", WS_VSCROLL, [](HWND) {}, 0, 100, 0, true, false},
        RangeCase{"NoStyleNoRange", 0, [](HWND) {}, 0, 0, 0, false, false},
        RangeCase{"AnEmptyRangeHidesTheBar", WS_VSCROLL, [](HWND w) { SetScrollRange(w, SB_VERT, 5, 5, TRUE); }, 5, 5,
                  5, false, false},
        RangeCase{"ARangeShowsItAgain", WS_VSCROLL,
                  [](HWND w) {
                      SetScrollRange(w, SB_VERT, 0, 0, TRUE);
                      SetScrollRange(w, SB_VERT, 0, 10, TRUE);
                  },
                  0, 10, 0, true, false},
        RangeCase{"ARangeAddsTheBarToAWindowWithout", 0, [](HWND w) { SetScrollRange(w, SB_VERT, 0, 7, TRUE); }, 0, 7,
                  0, true, false},
        RangeCase{"ARangeWiderThan32767IsRefused", WS_VSCROLL,
                  [](HWND w) { SetScrollRange(w, SB_VERT, 0, 40000, TRUE); }, 0, 100, 0, true, false},
        RangeCase{"AReversedRangeIsRefused", WS_VSCROLL, [](HWND w) { SetScrollRange(w, SB_VERT, 9, 3, TRUE); }, 0,
                  100, 0, true, false},
        RangeCase{"ThePositionStaysInTheRange", WS_VSCROLL,
                  [](HWND w) {
                      SetScrollRange(w, SB_VERT, 0, 10, TRUE);
                      EXPECT_EQ(SetScrollPos(w, SB_VERT, 50, TRUE), 0);
                      EXPECT_EQ(SetScrollPos(w, SB_VERT, -4, TRUE), 10); // answers the old one
                  },
                  0, 10, 0, true, false},
        RangeCase{"ANarrowerRangeMovesThePosition", WS_VSCROLL,
                  [](HWND w) {
                      SetScrollPos(w, SB_VERT, 60, FALSE);
                      SetScrollRange(w, SB_VERT, 0, 20, TRUE);
                  },
                  0, 20, 20, true, false},
        RangeCase{"ShowScrollBarHidesAndKeepsTheRange", WS_VSCROLL | WS_HSCROLL,
                  [](HWND w) { ShowScrollBar(w, SB_VERT, FALSE); }, 0, 100, 0, false, true},
        RangeCase{"ShowScrollBarBoth", 0, [](HWND w) { ShowScrollBar(w, SB_BOTH, TRUE); }, 0, 0, 0, true, true},
        RangeCase{"NoSuchBar", WS_VSCROLL,
                  [](HWND w) {
                      SetScrollRange(w, 2, 0, 5, TRUE);
                      EXPECT_EQ(SetScrollPos(w, 7, 3, TRUE), 0);
                  },
                  0, 100, 0, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UserTest, TheHorizontalBarHasARangeOfItsOwn) {
    HWND w = CreateWindow(kRecorder, "", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 0, 100, 100, HWND{}, HMENU{},
                          HINSTANCE{}, nullptr);
    SetScrollRange(w, SB_HORZ, 2, 8, FALSE);
    SetScrollPos(w, SB_HORZ, 5, FALSE);
    int min = 0, max = 0;
    GetScrollRange(w, SB_HORZ, &min, &max);
    EXPECT_EQ(min, 2);
    EXPECT_EQ(max, 8);
    EXPECT_EQ(GetScrollPos(w, SB_HORZ), 5);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
    GetScrollRange(w, SB_VERT, &min, &max);
    EXPECT_EQ(max, 100);
}

struct HitCase {
    const char *name;
    int x, y; // from the window's top-left corner
    LRESULT expected;
};

class HitTestTest : public UserTest, public ::testing::WithParamInterface<HitCase> {};

// A captioned window 200 x 150 at (20, 30): sizing border 4, caption 20, bars 17.
TEST_P(HitTestTest, APointIsInTheClientAreaABarTheCaptionOrTheBorder) {
    const HitCase &c = GetParam();
    HWND w = CreateWindow(kRecorder, "Bars", WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL |
                                                 WS_VISIBLE,
                          20, 30, 200, 150, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(20 + c.x, 30 + c.y)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Points, HitTestTest,
                         ::testing::Values(HitCase{"Client", 50, 50, HTCLIENT},
                                           HitCase{"VerticalBarTop", 200 - 4 - 8, 4 + 20 + 2, HTVSCROLL},
                                           HitCase{"VerticalBarBottom", 200 - 4 - 1, 150 - 4 - 17 - 1, HTVSCROLL},
                                           HitCase{"HorizontalBar", 10, 150 - 4 - 8, HTHSCROLL},
                                           HitCase{"TheCornerIsNeither", 200 - 4 - 8, 150 - 4 - 8, HTBORDER},
                                           HitCase{"JustLeftOfTheBar", 200 - 4 - 17 - 1, 60, HTCLIENT},
                                           HitCase{"Caption", 100, 10, HTCAPTION},
                                           HitCase{"SizingBorder", 1, 60, HTLEFT},
                                           HitCase{"Outside", 250, 60, HTNOWHERE}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace usertest
