// A list box with a scroll bar, as a person sees and uses it: the bar shows while the rows
// overflow, its arrows, page areas and thumb scroll the list under the pointer, the keys and
// the mouse move the selection and scroll, and whatever is done the screen shows what a
// fresh repaint of the same state shows (no stale rows).
#include "control_fixture.h"

#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <functional>
#include <string>
#include <vector>

namespace ctltest {
namespace {

namespace automation = win16::automation;

// Scrolls a real list box with simulated pointer and key input and compares both its state and its
// screen pixels with what is expected. MakeRows builds most lists in a fixed font, so positions
// can be computed from kRow, kBar and kShown, and subclasses them so that RecordScrolls collects
// the WM_VSCROLL codes. Tests usually Take a picture, act, then check the top index, the codes and
// the moved pixels, and end with ExpectNoStalePixels. ScrollCodes, ListProc and the parent's log
// are shared statics, so they are reset or set again for each test.
constexpr int kRow = 13;    // the row height in the dialogs' font, MS Sans Serif 8
constexpr int kBar = 17;    // SM_CXVSCROLL
constexpr int kShown = 6;   // rows that fit: the list is 6 rows high inside its border
// GreyInBar and the page area test compare with this exact value, so it has to equal the grey the
// bar is painted with.
constexpr DWORD kFace = 0xC0C0C0;
constexpr DWORD kWhitePx = 0xFFFFFF;

// The codes live in a function's static because the window procedure that fills them has no access
// to the test object.
std::vector<UINT> &ScrollCodes() {
    static std::vector<UINT> codes;
    return codes;
}
// Holds the procedure that RecordScrolls replaced. There is one slot only, written by MakeRows, so
// it serves one subclassed list at a time.
WNDPROC &ListProc() {
    static WNDPROC proc = nullptr;
    return proc;
}
LRESULT RecordScrolls(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The code is noted and the message still passed on, so the list scrolls as it would without
    // the recorder.
    if (msg == WM_VSCROLL)
        ScrollCodes().push_back(wParam);
    return CallWindowProc(ListProc(), hwnd, msg, wParam, lParam);
}

// A part of the screen, pixel by pixel.
struct Picture {
    RECT area{};
    std::vector<DWORD> pixels;
    // Takes screen coordinates and turns them into a row-by-row index. With an area from (10, 20)
    // that is 5 wide, the pixel (12, 21) is at 1 * 5 + 2 = 7. Nothing checks the range, so the
    // point must lie within area.
    DWORD At(int x, int y) const { return pixels[size_t(y - area.top) * size_t(area.right - area.left) + size_t(x - area.left)]; }
};

Picture Take(const RECT &r) {
    // Pending painting is finished first, so a picture shows the result of the last change. A test
    // that wants the screen before painting must read the raster itself.
    win16::UpdateScreen();
    Picture p{r, {}};
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            p.pixels.push_back(win16::ScreenRaster().At(x, y));
    return p;
}

class ListScrollTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ScrollCodes().clear();
    }

    // A list 6 rows high with rows "row 00", "row 01", ...
    HWND MakeRows(int rows, DWORD extra = 0) {
        // The height is 6 * 13 + 2 = 80: six whole rows and a border line at the top and the
        // bottom. The font is set before the rows go in, and it is what makes a row 13 pixels
        // high.
        HWND list = WithDialogFont(
            Make("LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | extra, 103, "", 120, kShown * kRow + 2));
        for (int i = 0; i < rows; ++i) {
            // Numbers below 10 get a leading zero, so row 7 reads "row 07".
            std::string text = "row " + std::string(i < 10 ? "0" : "") + std::to_string(i);
            SendMessage(list, LB_ADDSTRING, 0, Str(text.c_str()));
        }
        // Subclassing comes after the rows are added, so filling the list leaves nothing in the
        // recorded codes.
        ListProc() = SubclassWindowProc(list, RecordScrolls);
        // The list is painted before it is handed out, so a test starts from a finished screen.
        win16::UpdateScreen();
        return list;
    }

public:
    // These helpers are public because the lambdas in the case tables call them from outside the
    // class.
    static RECT Window(HWND list) {
        RECT r;
        GetWindowRect(list, &r);
        return r;
    }
    // Where the vertical bar stands on the screen: inside the border, along the right edge.
    static RECT BarOnScreen(HWND list) {
        RECT w = Window(list);
        // The 1 is the border and the right and bottom edges are exclusive. A window with right
        // edge 130 has its bar from x 112 up to, but not including, 129. The casts are there
        // because the braces allow no narrowing from int.
        return RECT{int16_t(w.right - 1 - kBar), int16_t(w.top + 1), int16_t(w.right - 1), int16_t(w.bottom - 1)};
    }
    static int BarX(HWND list) { return BarOnScreen(list).left + kBar / 2; }
    static int UpArrowY(HWND list) { return BarOnScreen(list).top + kBar / 2; }
    // The middle of the last 17 pixels: with the bar's bottom at 89 the button covers 72 to 88,
    // and 89 - 8 - 1 gives 80.
    static int DownArrowY(HWND list) { return BarOnScreen(list).bottom - kBar / 2 - 1; }
    static int Top(HWND list) { return int(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }
    // The top index at which the last row is the lowest one shown: 40 rows give 34. With fewer
    // than six rows it would be negative.
    static int HighestTop(HWND list) { return int(SendMessage(list, LB_GETCOUNT, 0, 0)) - kShown; }
    static LRESULT Selection(HWND list) { return SendMessage(list, LB_GETCURSEL, 0, 0); }

    // The screen as it is, and as a fresh repaint of everything paints it.
    static void ExpectNoStalePixels(const std::string &what) {
        std::string where;
        // The text in where is filled in by the same call and names the region that differs, for
        // the failure message.
        EXPECT_EQ(qvtest::StalePixels(&where), 0) << what << ": the screen differs from a fresh repaint within "
                                                  << where;
    }

    // The rows' pixels moved up by rows (down for a negative count) with the list.
    static void ExpectMovedBy(const Picture &before, const Picture &after, int rows, const std::string &what) {
        const RECT &a = before.area;
        int shift = rows * kRow, mismatches = 0;
        for (int y = a.top; y < a.bottom; ++y) {
            // A pixel now at y stood shift lines lower before the scroll. For one row down, the
            // new first row is compared with the old second one.
            int from = y + shift;
            // Lines whose source lay outside the old picture belong to rows the scroll uncovered;
            // they have nothing to be compared with.
            if (from < a.top || from >= a.top + kShown * kRow)
                continue;
            for (int x = a.left; x < a.right; ++x)
                mismatches += after.At(x, y) != before.At(x, from);
        }
        EXPECT_EQ(mismatches, 0) << what << ": the rows did not move with the list";
    }

    // How many pixels of the bar's strip are the grey of its face and track.
    static int GreyInBar(HWND list) {
        // Take finishes pending painting, so asking for the grey also brings the bar up to date.
        Picture bar = Take(BarOnScreen(list));
        int n = 0;
        for (DWORD p : bar.pixels)
            n += p == kFace;
        return n;
    }
};

// ---- the bar comes and goes with the rows ----

struct ShowCase {
    const char *name;
    int rows;
    bool shown;
};

class ScrollBarShowTest : public ListScrollTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ScrollBarShowTest, TheBarShowsOnlyWhileTheRowsOverflow) {
    const ShowCase &c = GetParam();
    HWND list = MakeRows(c.rows);
    RECT client;
    GetClientRect(list, &client);
    RECT window = Window(list);
    int inside = window.right - window.left - 2;
    // The client area gives up the bar's width only while the bar shows: 120 - 2 = 118 without it,
    // 118 - 17 = 101 with it.
    EXPECT_EQ(client.right, c.shown ? inside - kBar : inside);
    int grey = GreyInBar(list);
    if (c.shown) {
        // The limit is the area of one button, 17 * 17 = 289 pixels, so a single grey square is
        // not enough to pass as a bar.
        EXPECT_GT(grey, kBar * kBar) << "no grey scroll bar on the screen";
        // A square of 9 by 9 pixels around the middle of the top button, where the black arrow
        // must be found.
        Picture up = Take(RECT{int16_t(BarX(list) - 4), int16_t(UpArrowY(list) - 4), int16_t(BarX(list) + 5),
                               int16_t(UpArrowY(list) + 5)});
        int black = 0;
        for (DWORD p : up.pixels)
            black += p == 0;
        EXPECT_GE(black, 7) << "no arrow in the top button";
    } else {
        EXPECT_EQ(grey, 0) << "a scroll bar shows for rows that fit";
    }
    ExpectNoStalePixels(c.name);
}

// Six rows and seven rows are the two sides of the limit: six fill the list exactly, and the
// seventh brings the bar.
INSTANTIATE_TEST_SUITE_P(Rows, ScrollBarShowTest,
                         ::testing::Values(ShowCase{"Empty", 0, false}, ShowCase{"Three", 3, false},
                                           ShowCase{"ExactlyFull", kShown, false},
                                           ShowCase{"OneMore", kShown + 1, true}, ShowCase{"Forty", 40, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListScrollTest, RemovingRowsUntilTheyFitHidesTheBarAndAddingShowsItAgain) {
    // Nine rows with six shown give a scroll range of 0 to 3, and the list is put at its end so
    // that deletions also have to pull the top index back.
    HWND list = MakeRows(kShown + 3);
    SendMessage(list, LB_SETTOPINDEX, 3, 0);
    // Three rows more than fit: two deletions leave the bar, the third hides it.
    ASSERT_GT(GreyInBar(list), kBar * kBar);
    // Starting from -1 makes the checks fail if the call leaves the values untouched.
    int lo = -1, hi = -1;
    GetScrollRange(list, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 3);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 3);
    // Nine rows become eight and then seven, which is still one more than fits.
    for (int i = 0; i < 2; ++i) {
        SendMessage(list, LB_DELETESTRING, 0, 0);
        win16::UpdateScreen();
        EXPECT_GT(GreyInBar(list), 0) << "rows still overflow after " << i + 1 << " deletions";
        ExpectNoStalePixels("after a deletion");
    }
    // With six rows left the bar must go, and the top index has to return to 0, or blank space
    // would stand below the last row.
    SendMessage(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(GreyInBar(list), 0);
    EXPECT_EQ(Top(list), 0);
    ExpectNoStalePixels("after the rows fit");
    SendMessage(list, LB_ADDSTRING, 0, Str("row 99"));
    EXPECT_GT(GreyInBar(list), kBar * kBar);
    ExpectNoStalePixels("after a row more");
}

// A run of rows added or deleted draws the bar once, when the list paints next (as a message
// loop paints once its queue is empty): until then the screen keeps the bar it had, then it
// shows the bar of the rows there are now, as a fresh repaint does.
TEST_F(ListScrollTest, ARunOfRowChangesDrawsTheBarOnceWhenTheListPaints) {
    HWND list = MakeRows(30);
    // A top in the middle of the range, 12 of at most 24, puts the thumb away from both ends, so
    // it has to move when the number of rows changes.
    SendMessage(list, LB_SETTOPINDEX, 12, 0);
    struct Change {
        const char *what;
        std::function<void()> make;
    } changes[] = {
        {"a hundred rows added after the shown ones",
         [list] {
             // The list grows from 30 to 130 rows, all added below the shown ones, so the bar is
             // what has to change.
             for (int i = 0; i < 100; ++i)
                 SendMessage(list, LB_ADDSTRING, 0, Str("more"));
         }},
        {"ninety rows deleted after the shown ones",
         [list] {
             // Index 40 is used each time because the rows behind it move up. Ninety deletions
             // take away rows 40 to 129 and leave 40.
             for (int i = 0; i < 90; ++i)
                 SendMessage(list, LB_DELETESTRING, 40, 0);
         }},
        {"rows inserted and deleted at the end",
         [list] {
             for (int i = 0; i < 20; ++i)
                 SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), Str("end"));
             // This one removes row 0, above the shown rows, so the run ends with 40 + 20 - 1 = 59
             // rows.
             SendMessage(list, LB_DELETESTRING, 0, 0);
         }},
    };
    Picture before = Take(BarOnScreen(list));
    for (const Change &c : changes) {
        c.make();
        // The screen as it stands, before anything paints.
        const RECT bar = BarOnScreen(list);
        // The raster is read directly here. Take would update the screen first and so paint the
        // very bar that must still be the old one.
        std::vector<DWORD> unpainted;
        for (int y = bar.top; y < bar.bottom; ++y)
            for (int x = bar.left; x < bar.right; ++x)
                unpainted.push_back(win16::ScreenRaster().At(x, y));
        EXPECT_TRUE(unpainted == before.pixels) << c.what << ": the bar was drawn before the list painted";
        Picture painted = Take(bar);
        // Without this check a bar that is never redrawn would pass the comparison above.
        EXPECT_FALSE(painted.pixels == before.pixels) << c.what << ": the thumb did not move";
        ExpectNoStalePixels(c.what);
        // The painted bar becomes the starting picture of the next change, as the changes build on
        // one another in one list.
        before = painted;
    }
}

// ---- the parts of the bar under the pointer ----

struct PartCase {
    const char *name;
    // The top index set before the press.
    int startTop;
    // Where the pointer presses, drags to and releases, from the list.
    std::function<POINT(HWND)> press;
    std::function<POINT(HWND)> release; // null: where it pressed
    // A function of the list, so that a case can name the highest top instead of a fixed number.
    std::function<int(HWND)> expectedTop;
    // The exact sequence of WM_VSCROLL codes, including the closing SB_ENDSCROLL.
    std::vector<UINT> codes;
    int rowsMoved; // the picture moves by this many rows (0: not compared)
    int heldMs = 0; // the button held this long before the release
};

class ScrollPartTest : public ListScrollTest, public ::testing::WithParamInterface<PartCase> {};

// Keeps the casts to the 16-bit coordinates in one place, out of the case tables.
POINT Pt(int x, int y) { return POINT{int16_t(x), int16_t(y)}; }

TEST_P(ScrollPartTest, ThePartUnderThePointerScrollsTheListAndThePictureWithIt) {
    const PartCase &c = GetParam();
    HWND list = MakeRows(40);
    SendMessage(list, LB_SETTOPINDEX, WPARAM(c.startTop), 0);
    // Cleared after the top index is set, so that only what the pointer causes is compared.
    ScrollCodes().clear();
    // The picture covers the client area only; the bar is outside it and does not move with the
    // rows.
    Picture before = Take(ClientOnScreen(list));
    POINT press = c.press(list);
    POINT release = c.release ? c.release(list) : press;
    automation::PointerDown(press.x, press.y);
    if (c.release)
        automation::PointerMove(release.x, release.y);
    // The wait follows the move, so the held time counts at the place the pointer was dragged to.
    // That is how the case that leaves the arrow can show that 1000 ms bring no repeat.
    win16::Wait(DWORD(c.heldMs));
    automation::PointerUp(release.x, release.y);
    EXPECT_EQ(Top(list), c.expectedTop(list));
    // The bar's position and the list's top are separate values that have to agree after every
    // kind of scroll.
    EXPECT_EQ(GetScrollPos(list, SB_VERT), Top(list));
    EXPECT_EQ(ScrollCodes(), c.codes);
    EXPECT_EQ(GetCapture(), HWND{}) << "the release gives the mouse back";
    if (c.rowsMoved != 0)
        ExpectMovedBy(before, Take(ClientOnScreen(list)), c.rowsMoved, c.name);
    ExpectNoStalePixels(c.name);
}

// The thumb stands below the top arrow at position 0, a square as wide as the bar.
POINT ThumbAtTop(HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::UpArrowY(l) + kBar - 1); }

// All cases use 40 rows, so the highest top is 34. An arrow held 500 ms scrolls at the press, at
// 400 and at 500: three rows. Held 800 ms from top 30 it sends six SB_LINEDOWN, though only four
// rows are left, so codes keep coming at the end while the top stays at 34. A page is five rows,
// one less than is shown, so paging up from 34 gives 29.
INSTANTIATE_TEST_SUITE_P(
    Parts, ScrollPartTest,
    ::testing::Values(
        PartCase{"DownArrow", 0, [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::DownArrowY(l)); },
                 nullptr, [](HWND) { return 1; }, {SB_LINEDOWN, SB_ENDSCROLL}, 1},
        PartCase{"UpArrow", 5, [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::UpArrowY(l)); },
                 nullptr, [](HWND) { return 4; }, {SB_LINEUP, SB_ENDSCROLL}, -1},
        // Held, an arrow scrolls again 400 ms after the press and then every 100 ms.
        PartCase{"DownArrowHeldHalfASecond", 0,
                 [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::DownArrowY(l)); }, nullptr,
                 [](HWND) { return 3; }, {SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}, 3, 500},
        PartCase{"UpArrowHeldJustUnderTheFirstRepeat", 10,
                 [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::UpArrowY(l)); }, nullptr,
                 [](HWND) { return 9; }, {SB_LINEUP, SB_ENDSCROLL}, -1, 399},
        PartCase{"DownArrowHeldPastTheBottom", 30,
                 [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::DownArrowY(l)); }, nullptr,
                 [](HWND l) { return ListScrollTest::HighestTop(l); },
                 {SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}, 0,
                 800},
        // Dragged off the arrow it stops repeating.
        PartCase{"DownArrowHeldButThePointerLeftIt", 0,
                 [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::DownArrowY(l)); },
                 [](HWND l) { return Pt(ListScrollTest::BarX(l) - 40, ListScrollTest::DownArrowY(l)); },
                 [](HWND) { return 1; }, {SB_LINEDOWN, SB_ENDSCROLL}, 1, 1000},
        PartCase{"UpArrowAtTheTop", 0,
                 [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::UpArrowY(l)); }, nullptr,
                 [](HWND) { return 0; }, {SB_LINEUP, SB_ENDSCROLL}, 0},
        PartCase{"DownArrowAtTheBottom", 34,
                 [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::DownArrowY(l)); }, nullptr,
                 [](HWND l) { return ListScrollTest::HighestTop(l); }, {SB_LINEDOWN, SB_ENDSCROLL}, 0},
        PartCase{"PageBelowTheThumb", 0,
                 [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::DownArrowY(l) - kBar); }, nullptr,
                 [](HWND) { return kShown - 1; }, {SB_PAGEDOWN, SB_ENDSCROLL}, kShown - 1},
        PartCase{"PageAboveTheThumb", 34,
                 [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::UpArrowY(l) + kBar); }, nullptr,
                 [](HWND l) { return ListScrollTest::HighestTop(l) - (kShown - 1); }, {SB_PAGEUP, SB_ENDSCROLL},
                 -(kShown - 1)},
        PartCase{"ThumbDraggedPastTheEnd", 0, ThumbAtTop,
                 [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::Window(l).bottom + 40); },
                 [](HWND l) { return ListScrollTest::HighestTop(l); },
                 {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}, 0},
        PartCase{"ThumbDraggedBackToTheStart", 20,
                 [](HWND l) {
                     // Where the thumb stands for top 20, found on the screen: the black line above it.
                     RECT bar = ListScrollTest::BarOnScreen(l);
                     // The search goes down the middle of the bar from just below the top arrow,
                     // so the arrow's own black pixels are not met. The first black pixel is the
                     // thumb's top line, and half a bar width further down is its middle.
                     Picture p = Take(bar);
                     for (int y = bar.top + kBar; y < bar.bottom - kBar; ++y)
                         if (p.At(bar.left + kBar / 2, y) == 0)
                             return Pt(ListScrollTest::BarX(l), y + kBar / 2);
                     // No thumb was found. This point is off the list, so the press sends no
                     // scroll codes and the case fails.
                     return Pt(0, 0);
                 },
                 [](HWND l) { return Pt(ListScrollTest::BarX(l), ListScrollTest::Window(l).top - 40); },
                 [](HWND) { return 0; }, {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListScrollTest, ThumbDraggedHalfwayStopsHalfwayAndTracksOnTheWay) {
    HWND list = MakeRows(40);
    POINT at = ThumbAtTop(list);
    // The distance the thumb can travel: the bar less both arrows and the thumb, plus 2 because
    // the thumb overlaps each arrow by one line. Here 78 - 34 + 2 - 17 = 29.
    int room = (BarOnScreen(list).bottom - BarOnScreen(list).top) - 2 * kBar + 2 - kBar;
    automation::PointerDown(at.x, at.y);
    int last = 0;
    for (int step = 1; step <= room / 2; ++step) {
        // The pointer goes down one pixel at a time, and 3 pixels to the side, which must not
        // disturb the drag.
        automation::PointerMove(at.x + 3, at.y + step);
        EXPECT_GE(Top(list), last) << "the list follows the thumb down";
        last = Top(list);
    }
    // The thumb stands where the pointer holds it.
    Picture bar = Take(BarOnScreen(list));
    // The thumb was taken at its middle, so its top line stays 8 pixels above the pointer.
    EXPECT_EQ(bar.At(at.x, at.y + room / 2 - kBar / 2), 0u) << "the thumb's top line is not under the pointer";
    automation::PointerUp(at.x + 3, at.y + room / 2);
    // The top is proportional to the travel and rounded to the nearest row; room / 2 serves both
    // as the distance and as the rounding term. With 29 of room and a highest top of 34 this is
    // (14 * 34 + 14) / 29 = 16.
    int expected = (room / 2 * HighestTop(list) + room / 2) / room;
    EXPECT_EQ(Top(list), expected);
    EXPECT_EQ(ScrollCodes().back(), UINT(SB_ENDSCROLL));
    // Only the last two codes are checked, because how many come before them depends on the
    // tracking during the drag.
    EXPECT_EQ(ScrollCodes()[ScrollCodes().size() - 2], UINT(SB_THUMBPOSITION));
    ExpectNoStalePixels("after the drag");
}

TEST_F(ListScrollTest, AHeldPageAreaPagesUntilTheThumbReachesThePointer) {
    HWND list = MakeRows(40);
    RECT bar = BarOnScreen(list);
    // The middle of the bar is well below the thumb, which starts at the top, so the press lands
    // in the lower page area.
    int y = (bar.top + bar.bottom) / 2;
    automation::PointerDown(BarX(list), y);
    // Long enough for paging to reach the end of the list if the pointer did not stop it.
    win16::Wait(3000);
    automation::PointerUp(BarX(list), y);
    EXPECT_GT(Top(list), 0);
    EXPECT_LT(Top(list), HighestTop(list)) << "the paging went past the pointer";
    // The thumb (between its two black lines) stands under the pointer.
    Picture p = Take(bar);
    // -1 means that no line was found. Each loop walks away from the pointer and stops at the
    // first black pixel or at the arrow button.
    int above = -1, below = -1;
    for (int at = y; at > bar.top + kBar && above < 0; --at)
        if (p.At(BarX(list), at) == 0)
            above = at;
    for (int at = y; at < bar.bottom - kBar && below < 0; ++at)
        if (p.At(BarX(list), at) == 0)
            below = at;
    ASSERT_GE(above, 0);
    ASSERT_GE(below, 0);
    // Lines further apart than one bar width would not be the thumb's edges but would enclose part
    // of the track.
    EXPECT_LE(below - above, kBar) << "the pointer is not on the thumb";
    ExpectNoStalePixels("after the held page area");
}

TEST_F(ListScrollTest, AHeldArrowLooksPushedInAndAHeldPageAreaInverted) {
    HWND list = MakeRows(40);
    RECT bar = BarOnScreen(list);
    // The top-left pixel of the down arrow's face: white when raised, shadow grey when pushed.
    int faceX = bar.left + 1, faceY = bar.bottom - kBar + 1;
    EXPECT_EQ(Take(bar).At(faceX, faceY), 0xFFFFFFu);
    automation::PointerDown(BarX(list), DownArrowY(list));
    EXPECT_EQ(Take(bar).At(faceX, faceY), 0x808080u);
    automation::PointerMove(BarX(list) - 40, DownArrowY(list)); // off the arrow: raised again
    EXPECT_EQ(Take(bar).At(faceX, faceY), 0xFFFFFFu);
    automation::PointerUp(BarX(list) - 40, DownArrowY(list));
    // Just the press has scrolled: the pointer left the arrow at once and the release off it adds
    // nothing.
    EXPECT_EQ(Top(list), 1);

    // One button height above the arrow's middle lies the track, far from the thumb near the top.
    int pageY = DownArrowY(list) - kBar;
    EXPECT_EQ(Take(bar).At(BarX(list), pageY), kFace);
    automation::PointerDown(BarX(list), pageY);
    // Every bit of the face colour is flipped: 0xC0C0C0 becomes 0x3F3F3F.
    EXPECT_EQ(Take(bar).At(BarX(list), pageY), 0x3F3F3Fu);
    automation::PointerUp(BarX(list), pageY);
    EXPECT_EQ(Take(bar).At(BarX(list), pageY), kFace);
}

// ---- only the rows a scroll uncovers are drawn again ----

struct TopCase {
    const char *name;
    int from, to;
    std::vector<UINT> drawn; // the rows the owner is asked to draw
};

class ListTopIndexTest : public ListScrollTest, public ::testing::WithParamInterface<TopCase> {};

TEST_P(ListTopIndexTest, SettingTheTopIndexDrawsOnlyTheRowsItUncovers) {
    const TopCase &c = GetParam();
    // An owner-drawn list sends its parent WM_DRAWITEM for each row it draws, and the fixture logs
    // them. This list is made without MakeRows because it needs other styles and no record of
    // scroll codes.
    HWND list = Make("LISTBOX", WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 103, "", 120,
                     kShown * kRow + 2);
    for (int i = 0; i < 40; ++i)
        SendMessage(list, LB_ADDSTRING, 0, Str("row"));
    // The row height is set outright, so that exactly six rows fit whatever height the list began
    // with.
    SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(kRow, 0));
    SendMessage(list, LB_SETTOPINDEX, WPARAM(c.from), 0);
    win16::UpdateScreen();
    // The rows painted for the starting position are forgotten here, after the update, so the log
    // holds only what the second move draws.
    Log().draws.clear();
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, WPARAM(c.to), 0), LB_OKAY);
    win16::UpdateScreen();
    std::vector<UINT> drawn;
    for (const DrawRecord &d : Log().draws)
        drawn.push_back(d.itemID);
    // The order is compared too: the rows must be drawn from the top down.
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), c.to);
}

// Going from top 3 to 5, the shown rows 3 to 8 become 5 to 10, and only 9 and 10 are new. From 0
// to 20 no shown row is kept, so all six are drawn.
INSTANTIATE_TEST_SUITE_P(Moves, ListTopIndexTest,
                         ::testing::Values(TopCase{"DownOne", 0, 1, {6}}, TopCase{"DownTwo", 3, 5, {9, 10}},
                                           TopCase{"UpOne", 8, 7, {7}}, TopCase{"UpThree", 8, 5, {5, 6, 7}},
                                           TopCase{"APageAndMoreDrawsAll", 0, 20, {20, 21, 22, 23, 24, 25}},
                                           TopCase{"NoMoveDrawsNothing", 4, 4, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- the keys move the selection and the picture ----

struct KeyCase {
    const char *name;
    int startTop;
    int startSelection;
    WORD key;
    int expectedSelection;
    int expectedTop;
    int rowsMoved;
};

class ListKeyScrollTest : public ListScrollTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListKeyScrollTest, KeysScrollByMovingThePixels) {
    const KeyCase &c = GetParam();
    HWND list = MakeRows(40);
    // The key goes to the window with the focus, so the list must have it before the press.
    SetFocus(list);
    SendMessage(list, LB_SETTOPINDEX, WPARAM(c.startTop), 0);
    SendMessage(list, LB_SETCURSEL, WPARAM(c.startSelection), 0);
    win16::UpdateScreen();
    // Read back rather than taken from the case, because selecting a row may itself scroll the
    // list to show it.
    int topBefore = Top(list);
    Picture before = Take(ClientOnScreen(list));
    automation::PressKey(parent, c.key);
    EXPECT_EQ(Selection(list), c.expectedSelection);
    EXPECT_EQ(Top(list), c.expectedTop);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), Top(list));
    if (c.rowsMoved != 0) {
        ASSERT_EQ(Top(list) - topBefore, c.rowsMoved);
        // The selected rows themselves change; the others moved.
        Picture after = Take(ClientOnScreen(list));
        RECT a = before.area;
        int mismatches = 0;
        for (int y = a.top; y < a.bottom; ++y) {
            int from = y + c.rowsMoved * kRow;
            int rowAfter = Top(list) + (y - a.top) / kRow;
            // Besides the uncovered lines, the old and the new selected row are left out, since
            // their highlight changes. For Down from row 5 with the new top at 1, rows 5 and 6 are
            // skipped and 1 to 4 are compared.
            if (from < a.top || from >= a.top + kShown * kRow || rowAfter == c.startSelection ||
                rowAfter == c.expectedSelection)
                continue;
            for (int x = a.left; x < a.right; ++x)
                mismatches += after.At(x, y) != before.At(x, from);
        }
        EXPECT_EQ(mismatches, 0) << "the rows did not move with the list";
    }
    ExpectNoStalePixels(c.name);
}

// A page key moves the selection by five, one less than the rows shown: from row 5 to row 10,
// which puts the top at 5. PageUp from row 10 with the top at 5 lands on row 5, still in view, so
// nothing scrolls. End selects row 39 and gives the highest top, 34.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListKeyScrollTest,
    ::testing::Values(KeyCase{"DownFromTheLastRowShown", 0, kShown - 1, VK_DOWN, kShown, 1, 1},
                      KeyCase{"UpFromTheTopRow", 10, 10, VK_UP, 9, 9, -1},
                      KeyCase{"DownWithinThePage", 0, 2, VK_DOWN, 3, 0, 0},
                      KeyCase{"PageDown", 0, kShown - 1, 0x22, 2 * kShown - 2, kShown - 1, kShown - 1},
                      KeyCase{"PageUpWithinThePage", 5, 10, 0x21, 10 - (kShown - 1), 5, 0},
                      KeyCase{"PageUpFromTheTopRow", 12, 12, 0x21, 12 - (kShown - 1), 12 - (kShown - 1), -(kShown - 1)},
                      KeyCase{"End", 0, 0, VK_END, 39, 34, 0}, KeyCase{"Home", 30, 39, VK_HOME, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the mouse in the rows ----

struct MouseCase {
    const char *name;
    int startTop;
    int pressRow;             // of the rows shown
    std::vector<int> moveYs;  // client y of each move while held
    int releaseY;             // client y of the release
    int expectedSelection;
    int expectedTop;
    int selChanges;        // LBN_SELCHANGE: once, at the release, when the selection changed
    int waitMs = 0;        // held that long after the moves, before the release
    // -1 starts the case with no row selected, so any row the release picks counts as a change.
    int startSelection = -1;
};

class ListMouseTest : public ListScrollTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(ListMouseTest, TheSelectionFollowsThePointerWhileTheButtonIsHeld) {
    const MouseCase &c = GetParam();
    HWND list = MakeRows(40);
    SendMessage(list, LB_SETCURSEL, WPARAM(c.startSelection), 0);
    // The top is set after the selection, so that any scrolling done to show the selected row does
    // not replace the starting top.
    SendMessage(list, LB_SETTOPINDEX, WPARAM(c.startTop), 0);
    // Only notices caused by the pointer are to be counted.
    Log().notices.clear();
    RECT client = ClientOnScreen(list);
    int x = client.left + 20;
    automation::PointerDown(x, client.top + c.pressRow * kRow + kRow / 2);
    for (int y : c.moveYs)
        automation::PointerMove(x, client.top + y);
    // The wait lies between the last move and the release, so the scroll timer runs with the
    // pointer resting where the moves left it.
    win16::Wait(DWORD(c.waitMs));
    automation::PointerUp(x, client.top + c.releaseY);
    EXPECT_EQ(Selection(list), c.expectedSelection);
    EXPECT_EQ(Top(list), c.expectedTop);
    std::vector<WORD> changes;
    // The press can bring other notices, such as the one for the focus, so just the selection
    // changes are picked out.
    for (WORD code : CodesFrom(list))
        if (code == LBN_SELCHANGE)
            changes.push_back(code);
    EXPECT_EQ(int(changes.size()), c.selChanges);
    EXPECT_EQ(GetCapture(), HWND{});
    ExpectNoStalePixels(c.name);
}

// The client y of the middle of a shown row: Mid(2) is 2 * 13 + 6 = 32.
constexpr int Mid(int row) { return row * kRow + kRow / 2; }

// A move below the list scrolls one row and selects the row that appears. In
// DragBelowScrollsARowAMove two such moves go from row 5 to 7 with the top at 2. Held for 500 ms
// after one move, five more rows follow: row 11, top 6. In DragBackIntoTheList the top is already
// 1, so the third shown row is row 3. The release below the list adds no further row.
INSTANTIATE_TEST_SUITE_P(
    Drags, ListMouseTest,
    ::testing::Values(MouseCase{"PressRow0ReleaseRow2", 0, 0, {}, Mid(2), 2, 0, 1},
                      MouseCase{"PressRow0DragThroughRow1ToRow2", 0, 0, {Mid(1), Mid(2)}, Mid(2), 2, 0, 1},
                      MouseCase{"ClickOneRow", 0, 3, {}, Mid(3), 3, 0, 1},
                      MouseCase{"ClickTheSelectedRowSaysNothing", 0, 3, {}, Mid(3), 3, 0, 0, 0, 3},
                      MouseCase{"DragAwayAndBackToTheSelectedRowSaysNothing", 0, 3, {Mid(5), Mid(3)}, Mid(3), 3,
                                0, 0, 0, 3},
                      MouseCase{"DragBelowScrollsARowAMove", 0, 0, {Mid(5), kShown * kRow + 4, kShown * kRow + 4},
                                kShown * kRow + 4, kShown + 1, 2, 1},
                      // Held below the list, it scrolls a row every 100 ms: 5 more in 500 ms.
                      MouseCase{"HeldBelowItScrollsOnATimer", 0, 0, {kShown * kRow + 4}, kShown * kRow + 4,
                                kShown + 5, 6, 1, 500},
                      MouseCase{"HeldAboveItScrollsUpOnATimer", 20, 0, {-3}, -3, 15, 15, 1, 400},
                      MouseCase{"DragAboveScrollsUp", 10, 0, {-3, -3}, -3, 8, 8, 1},
                      MouseCase{"DragBackIntoTheList", 0, 0, {kShown * kRow + 4}, Mid(2), 3, 1, 1},
                      MouseCase{"BackIntoTheListTheTimerStops", 0, 0, {kShown * kRow + 4, Mid(2)}, Mid(2), 3, 1, 1,
                                1000}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListScrollTest, ADoubleClickOnARowSelectsItAndSaysSo) {
    HWND list = MakeRows(40);
    SendMessage(list, LB_SETTOPINDEX, 7, 0);
    Log().notices.clear();
    RECT client = ClientOnScreen(list);
    // The pointer is on the fifth shown row, and with the top at 7 that is row 7 + 4 = 11.
    automation::PointerDoubleClick(client.left + 20, client.top + Mid(4));
    EXPECT_EQ(Selection(list), 11);
    EXPECT_EQ(CodesFrom(list), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
    // Below the last row: nothing.
    HWND shortList = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, 200, 10, 100, 80,
                                  parent, HMENU(104), HINSTANCE{}, nullptr);
    // With a single row, the point used below lies in the empty part of the list.
    SendMessage(shortList, LB_ADDSTRING, 0, Str("only"));
    win16::UpdateScreen();
    RECT sc = ClientOnScreen(shortList);
    // The first list's notices are dropped, so what follows belongs to the second double click.
    Log().notices.clear();
    automation::PointerDoubleClick(sc.left + 10, sc.top + Mid(3));
    EXPECT_EQ(SendMessage(shortList, LB_GETCURSEL, 0, 0), LB_ERR);
    // Taking the focus may still be reported, but no selection change and no double click.
    for (WORD code : CodesFrom(shortList))
        EXPECT_TRUE(code == LBN_SETFOCUS || code == LBN_KILLFOCUS) << code;
}

} // namespace
} // namespace ctltest
