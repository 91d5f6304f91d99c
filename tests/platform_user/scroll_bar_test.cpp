// The scroll bars of a window: range, position, showing and hiding with the client area
// that they take, and where a point lies (WM_NCHITTEST).
#include "user_fixture.h"

#include <algorithm>

#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <functional>

namespace usertest {
namespace {

constexpr int kBar = 17; // SM_CXVSCROLL and SM_CYHSCROLL

struct RangeCase {
    const char *name;
    DWORD style;
    // Runs after the window is created and the log cleared, so only the messages it causes are
    // counted.
    std::function<void(HWND)> act;
    // The range and position of the vertical bar; these cases never read the horizontal one.
    int min, max, pos;
    bool vertical, horizontal; // the bars shown afterwards
};

class ScrollRangeTest : public UserTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ScrollRangeTest, RangePositionAndTheBarsShown) {
    const RangeCase &c = GetParam();
    HWND w = CreateWindow(kRecorder, "", WS_POPUP | WS_VISIBLE | WS_BORDER | c.style, 10, 10, 200, 100, HWND{},
                          HMENU{}, HINSTANCE{}, nullptr);
    ASSERT_TRUE(w);
    // Drops the messages of the creation, whose WM_SIZE would otherwise pass for one caused by the
    // case.
    Log().clear();
    c.act(w);
    // No case expects -1, so a call that leaves these untouched fails.
    int min = -1, max = -1;
    GetScrollRange(w, SB_VERT, &min, &max);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), c.pos);
    // A bar counts as shown when its style bit is set: showing or hiding a bar changes the
    // window's style, and that is what is read back here.
    DWORD style = DWORD(GetWindowLong(w, GWL_STYLE));
    EXPECT_EQ((style & WS_VSCROLL) != 0, c.vertical);
    EXPECT_EQ((style & WS_HSCROLL) != 0, c.horizontal);
    RECT client;
    GetClientRect(w, &client);
    // The window is 200 x 100 with a border of 1 on each side, which leaves 198 x 98. A vertical
    // bar takes 17 of the width, 198 - 17 = 181, and a horizontal one 17 of the height, 98 - 17 =
    // 81.
    EXPECT_EQ(client.right, 198 - (c.vertical ? kBar : 0));
    EXPECT_EQ(client.bottom, 98 - (c.horizontal ? kBar : 0));
    // A change of the client area is told with WM_SIZE.
    bool changed = ((c.style & WS_VSCROLL) != 0) != c.vertical || ((c.style & WS_HSCROLL) != 0) != c.horizontal;
    // Comparing the first and last state misses a bar that was hidden and shown again:
    // ARangeShowsItAgain counts as unchanged though its client area changed twice. So WM_SIZE is
    // demanded only for a lasting change, but wherever any came, the last one must carry the final
    // size.
    std::vector<Received> sizes = Only(WM_SIZE);
    if (changed) {
        EXPECT_FALSE(sizes.empty());
    }
    if (!sizes.empty()) {
        EXPECT_EQ(sizes.back().lParam, MAKELPARAM(client.right, client.bottom));
    }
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
                      // An empty range hides the bar, so the next call has to bring it back and
                      // not merely change its numbers.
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
                      // 50 is cut to 10 and the call answers the position before it, 0. The next
                      // call then answers 10, which proves the cut, and cuts -4 to 0, the position
                      // the case expects at the end.
                      EXPECT_EQ(SetScrollPos(w, SB_VERT, 50, TRUE), 0);
                      EXPECT_EQ(SetScrollPos(w, SB_VERT, -4, TRUE), 10); // answers the old one
                  },
                  0, 10, 0, true, false},
        RangeCase{"ANarrowerRangeMovesThePosition", WS_VSCROLL,
                  [](HWND w) {
                      // 60 is valid in the initial range of 0 to 100. Narrowing the range to 0 to
                      // 20 must pull the position along to the new maximum, 20.
                      SetScrollPos(w, SB_VERT, 60, FALSE);
                      SetScrollRange(w, SB_VERT, 0, 20, TRUE);
                  },
                  0, 20, 20, true, false},
        RangeCase{"ShowScrollBarHidesAndKeepsTheRange", WS_VSCROLL | WS_HSCROLL,
                  [](HWND w) { ShowScrollBar(w, SB_VERT, FALSE); }, 0, 100, 0, false, true},
        RangeCase{"ShowScrollBarBoth", 0, [](HWND w) { ShowScrollBar(w, SB_BOTH, TRUE); }, 0, 0, 0, true, true},
        RangeCase{"NoSuchBar", WS_VSCROLL,
                  [](HWND w) {
                      // Neither 2 nor 7 is SB_VERT or SB_HORZ. Both calls must leave the vertical
                      // bar alone: had the second reached it, its position would be 3 and not 0.
                      SetScrollRange(w, 2, 0, 5, TRUE);
                      EXPECT_EQ(SetScrollPos(w, 7, 3, TRUE), 0);
                  },
                  0, 100, 0, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UserTest, TheHorizontalBarHasARangeOfItsOwn) {
    HWND w = CreateWindow(kRecorder, "", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 0, 100, 100, HWND{}, HMENU{},
                          HINSTANCE{}, nullptr);
    SetScrollRange(w, SB_HORZ, 2, 8, FALSE);
    // Position 5 lies inside 2 to 8 and is not where the vertical bar stands, so a position shared
    // by the two bars would show up in the checks.
    SetScrollPos(w, SB_HORZ, 5, FALSE);
    int min = 0, max = 0;
    GetScrollRange(w, SB_HORZ, &min, &max);
    EXPECT_EQ(min, 2);
    EXPECT_EQ(max, 8);
    EXPECT_EQ(GetScrollPos(w, SB_HORZ), 5);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
    // The vertical bar keeps the 0 to 100 that its style gave it, untouched by the range set on
    // the other bar.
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
    // WM_NCHITTEST takes screen coordinates, so the window's place, 20, 30, is added to the case's
    // point.
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(20 + c.x, 30 + c.y)), c.expected);
}

// Counting from the window's corner, the vertical bar covers x 179 to 195 and y 24 to 128, and the
// horizontal one y 129 to 145. VerticalBarBottom is thus the bar's very last pixel, 195, 128, and
// JustLeftOfTheBar, at x 178, the last client column. The square where the bars would meet, around
// 188, 138, belongs to neither and answers as border.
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

// ---- both bars under the pointer ----

struct PressCase {
    const char *name;
    // Chooses the message that is read, WM_VSCROLL or WM_HSCROLL; the other one must not come.
    int bar;
    // Where the press is and where the pointer is released, from the window's top-left
    // corner; the window is 200 x 150 with a border, both bars, range 0 to 10.
    POINT press, release;
    // The codes in the order sent, with a run of equal ones written once. SB_ENDSCROLL closes each
    // sequence.
    std::vector<WPARAM> codes;
    int lastPosition; // of the last SB_THUMBTRACK / SB_THUMBPOSITION; -1: none sent
};

class ScrollPressTest : public UserTest, public ::testing::WithParamInterface<PressCase> {};

// The case's points are moved by 30, 40 to the screen. VerticalThumbToTheEnd presses at 220, 65
// and lets go at 220, 440, far below the window; the drag still counts and stops at the end of the
// range, position 10.
TEST_P(ScrollPressTest, APressOnAPartTellsTheWindowWhatToDo) {
    const PressCase &c = GetParam();
    HWND w = CreateWindow(kRecorder, "", WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 30, 40, 200,
                          150, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    // Both bars get a range of 0 to 10, so the expected thumb positions can be read directly: 10
    // at the end, 5 halfway.
    SetScrollRange(w, SB_VERT, 0, 10, TRUE);
    SetScrollRange(w, SB_HORZ, 0, 10, TRUE);
    win16::UpdateScreen();
    Log().clear();
    win16::automation::PointerDown(30 + c.press.x, 40 + c.press.y);
    // The move is sent even when press and release are the same point.
    // ThumbPressedAndReleasedInPlace relies on this: a move to the same place must not send
    // SB_THUMBTRACK.
    win16::automation::PointerMove(30 + c.release.x, 40 + c.release.y);
    win16::automation::PointerUp(30 + c.release.x, 40 + c.release.y);
    UINT message = c.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    std::vector<WPARAM> codes;
    int last = -1;
    for (const Received &r : Only(message)) {
        codes.push_back(r.wParam);
        // The position, in the low word of lParam, has a meaning only with the two thumb codes.
        // For arrows and paging it is not looked at, and last stays -1.
        if (r.wParam == SB_THUMBTRACK || r.wParam == SB_THUMBPOSITION)
            last = LOWORD(r.lParam);
    }
    // The moves while the thumb is dragged may send several SB_THUMBTRACK: keep one.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(last, c.lastPosition);
    EXPECT_TRUE(Only(c.bar == SB_VERT ? WM_HSCROLL : WM_VSCROLL).empty()) << "the other bar spoke";
    EXPECT_TRUE(Only(WM_MOUSEMOVE).empty() && Only(WM_LBUTTONUP).empty()) << "the bar takes the mouse while held";
    // The bar holds the mouse during the press; the release must give it back, or later clicks
    // would go to this window.
    EXPECT_EQ(GetCapture(), HWND{});
}

// The vertical bar: x 182..199, y 1..132 (above the corner); the horizontal one: y 132..149.
INSTANTIATE_TEST_SUITE_P(
    Parts, ScrollPressTest,
    ::testing::Values(
        PressCase{"DownArrow", SB_VERT, {190, 125}, {190, 125}, {SB_LINEDOWN, SB_ENDSCROLL}, -1},
        PressCase{"UpArrow", SB_VERT, {190, 5}, {190, 5}, {SB_LINEUP, SB_ENDSCROLL}, -1},
        PressCase{"PageBelowTheThumb", SB_VERT, {190, 80}, {190, 80}, {SB_PAGEDOWN, SB_ENDSCROLL}, -1},
        PressCase{"VerticalThumbToTheEnd", SB_VERT, {190, 25}, {190, 400}, {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL},
                  10},
        PressCase{"ThumbPressedAndReleasedInPlace", SB_VERT, {190, 25}, {190, 25}, {SB_THUMBPOSITION, SB_ENDSCROLL}, 0},
        PressCase{"RightArrow", SB_HORZ, {175, 140}, {175, 140}, {SB_LINERIGHT, SB_ENDSCROLL}, -1},
        PressCase{"LeftArrow", SB_HORZ, {5, 140}, {5, 140}, {SB_LINELEFT, SB_ENDSCROLL}, -1},
        PressCase{"PageRightOfTheThumb", SB_HORZ, {120, 140}, {120, 140}, {SB_PAGERIGHT, SB_ENDSCROLL}, -1},
        PressCase{"HorizontalThumbHalfway", SB_HORZ, {25, 140}, {25 + 64, 140},
                  {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}, 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UserTest, BothBarsAreDrawnWithTheirArrowsAndAGreyCorner) {
    HWND w = CreateWindow(kRecorder, "", WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 30, 40, 200,
                          150, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    ASSERT_TRUE(w);
    win16::RedrawScreen();
    const win16::Raster &screen = win16::ScreenRaster();
    // Takes points counted from the window's corner, like the cases above, and adds the window's
    // place on the screen.
    auto at = [&](int x, int y) { return screen.At(30 + x, 40 + y); };
    // Counts the black pixels of a box whose right and bottom edges are left out.
    auto blackIn = [&](int l, int t, int r, int b) {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                n += at(x, y) == 0;
        return n;
    };
    // A triangle of black in each arrow's face (besides the lines between the parts).
    EXPECT_GE(blackIn(186, 4, 196, 13), 10) << "up arrow";
    // The boxes lie inside the 17-pixel arrow buttons, clear of the black lines at their edges.
    // The minimum of 10 asks for an arrow to be there without fixing its exact shape.
    EXPECT_GE(blackIn(186, 119, 196, 128), 10) << "down arrow";
    EXPECT_GE(blackIn(4, 136, 13, 146), 10) << "left arrow";
    EXPECT_GE(blackIn(166, 136, 175, 146), 10) << "right arrow";
    EXPECT_EQ(at(190, 140), 0xC0C0C0u) << "the corner";
    // Rows 132 and columns 182 are where the horizontal and the vertical bar begin. The separating
    // line is the first pixel of the bar's own 17, so the grey corner is probed further in, at
    // 190, 140.
    EXPECT_EQ(at(190, 132), 0u) << "the line between the down arrow and the corner";
    EXPECT_EQ(at(182, 140), 0u) << "the line between the right arrow and the corner";
    EXPECT_EQ(at(182, 60), 0u) << "the line between the client area and the vertical bar";
    EXPECT_EQ(at(100, 132), 0u) << "the line between the client area and the horizontal bar";
}

} // namespace
} // namespace usertest
