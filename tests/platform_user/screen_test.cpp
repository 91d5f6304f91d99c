// Z-order and topmost windows, FindWindow, cursors, metrics and colours.
#include "user_fixture.h"

using namespace usertest;

namespace {

// Checks the state that windows share on one screen: their stacking order, lookup by class, title
// or point, the cursor and the system metrics. The window tests create windows, change them
// through the API and compare the whole top-level list, the window rectangle or the message log
// with what must follow. The steps of a test build on one another, so the order of the calls is
// part of what is expected.
class ScreenTest : public UserTest {};

TEST_F(ScreenTest, TopmostWindowsStayAboveTheOthers) {
    HWND a = Top("A");
    HWND b = Top("B");
    HWND c = Top("C");
    // The list runs from the top down, and a new window starts above the older ones of its kind.
    EXPECT_EQ(win16::TopLevelWindows(), (std::vector<HWND>{c, b, a}));
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros meaningless; SWP_NOACTIVATE keeps activation
    // from changing the order as well.
    SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(win16::TopLevelWindows(), (std::vector<HWND>{a, c, b}));
    EXPECT_TRUE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetActiveWindow(b); // activation raises b, but not above a topmost window
    EXPECT_EQ(win16::TopLevelWindows(), (std::vector<HWND>{a, b, c}));
    HWND d = Top("D"); // a new window goes below the topmost ones
    EXPECT_EQ(win16::TopLevelWindows(), (std::vector<HWND>{a, d, b, c}));
    // Losing the topmost state puts a at the head of the ordinary windows. It was already first,
    // so only the style bit changes, not the list.
    SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(win16::TopLevelWindows(), (std::vector<HWND>{a, d, b, c}));
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(win16::TopLevelWindows(), (std::vector<HWND>{d, b, c, a}));
    // The second argument is the window to be placed behind: c leaves its place below b and goes
    // directly under d, turning d, b, c, a into d, c, b, a.
    SetWindowPos(c, d, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(win16::TopLevelWindows(), (std::vector<HWND>{d, c, b, a}));
}

TEST_F(ScreenTest, SetWindowPosMovesSizesShowsAndHides) {
    HWND w = Top("W", WS_POPUP);
    // Drops the messages of the creation, so that the counts below belong to the SetWindowPos
    // calls alone.
    Log().clear();
    SetWindowPos(w, HWND{}, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(Only(WM_MOVE).size(), 1u);
    EXPECT_TRUE(Only(WM_SIZE).empty());
    SetWindowPos(w, HWND{}, 0, 0, 120, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_FALSE(IsWindowVisible(w));
    // The log still covers both calls, so the single WM_SIZE is that of the second. A popup
    // without a border has a client area as large as the window: 120 x 80.
    auto sizes = Only(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(120, 80));
}

TEST_F(ScreenTest, FindWindowMatchesTheClassWithAnyTitleAmongTopLevelWindows) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "MS_WINHELP";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND parent = Top("Parent");
    // Made before any top-level window of this class, so that a search which also looked at
    // children would find it.
    CreateWindow("MS_WINHELP", "child", WS_CHILD, 0, 0, 1, 1, parent, HMENU{}, HINSTANCE{}, nullptr);
    EXPECT_EQ(FindWindow("MS_WINHELP", nullptr), HWND{}); // children are not looked at
    HWND help = CreateWindow("MS_WINHELP", "Windows Help - guide.hlp", WS_OVERLAPPEDWINDOW, 0, 0,
                             10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    // Class names match without regard to case.
    EXPECT_EQ(FindWindow("ms_winhelp", nullptr), help);
    EXPECT_EQ(FindWindow("MS_WINHELP", "Windows Help - guide.hlp"), help);
    EXPECT_EQ(FindWindow("MS_WINHELP", "other"), HWND{});
    EXPECT_EQ(FindWindow(nullptr, "Parent"), parent);
    EXPECT_EQ(FindWindow("NoSuchClass", nullptr), HWND{});
}

TEST_F(ScreenTest, CursorChangesAreRecorded) {
    HCURSOR wait = LoadCursor(HINSTANCE{}, IDC_WAIT);
    HCURSOR arrow = LoadCursor(HINSTANCE{}, IDC_ARROW);
    ASSERT_TRUE(wait);
    EXPECT_NE(wait, arrow);
    EXPECT_EQ(LoadCursor(HINSTANCE{}, IDC_WAIT), wait); // fixed handles
    EXPECT_EQ(win16::CursorName(wait), "IDC_WAIT");
    EXPECT_EQ(win16::CursorName(HCURSOR{}), "");
    EXPECT_EQ(SetCursor(wait), HCURSOR{});
    EXPECT_EQ(GetCursor(), wait);
    // ShowCursor answers the new count, which starts at 0: 1 here, then 0 and -1 below. SetCursor
    // answers the cursor that was set before.
    EXPECT_EQ(ShowCursor(TRUE), 1);
    EXPECT_EQ(SetCursor(arrow), wait);
    EXPECT_EQ(ShowCursor(FALSE), 0);
    EXPECT_EQ(ShowCursor(FALSE), -1);
    // Five calls changed something, two SetCursor and three ShowCursor, and they are recorded in
    // call order. LoadCursor and GetCursor leave no entry.
    const auto &h = win16::CursorHistory();
    ASSERT_EQ(h.size(), 5u);
    EXPECT_EQ(h[0].what, "SetCursor");
    EXPECT_EQ(h[0].cursor, "IDC_WAIT");
    EXPECT_EQ(h[1].what, "ShowCursor");
    EXPECT_EQ(h[1].showCount, 1);
    EXPECT_EQ(h[2].cursor, "IDC_ARROW");
    EXPECT_EQ(h[4].showCount, -1);
    win16::Reset();
    EXPECT_TRUE(win16::CursorHistory().empty());
    // Reset also returns the count to 0; carried on from -1, this would answer 0.
    EXPECT_EQ(ShowCursor(TRUE), 1);
}

TEST_F(ScreenTest, MetricsAndColoursAreThoseOfAVgaScreen) {
    win16::GetSettings().screenWidth = 800;
    win16::GetSettings().screenHeight = 600;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
}

TEST_F(ScreenTest, WindowFromPointFindsTheDeepestVisibleChild) {
    HWND back = CreateWindow(kRecorder, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, HWND{}, HMENU{},
                             HINSTANCE{}, nullptr);
    HWND front = CreateWindow(kRecorder, "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, HWND{},
                              HMENU{}, HINSTANCE{}, nullptr);
    // On the screen the child covers x 105 to 154 and y 105 to 124. So 110,110 hits it, while
    // 150,150 is below it and falls to front, which also lies over back there.
    HWND child = Child(front, 1); // at 5,5 in front, 50 x 20
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), back);
    EXPECT_EQ(WindowFromPoint(POINT{110, 110}), child);
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), front);
    // Unlike WindowFromPoint, this takes client coordinates of the parent. A point inside the
    // parent but on no child answers the parent itself, a point outside answers null.
    EXPECT_EQ(ChildWindowFromPoint(front, POINT{10, 10}), child);
    EXPECT_EQ(ChildWindowFromPoint(front, POINT{100, 100}), front);
    EXPECT_EQ(ChildWindowFromPoint(front, POINT{-1, 10}), HWND{});
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{110, 110}), front);
}

} // namespace
