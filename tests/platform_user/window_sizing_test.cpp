// Moving and sizing a window as DefWindowProc does it on Windows 3.1: a press on a border or
// the caption starts the window's own loop, an outline follows the pointer while the window
// stays, the release puts it there (one WM_SIZE), within the sizes WM_GETMINMAXINFO allows;
// Esc puts nothing anywhere; the system menu's Move and Size take the arrow keys; the boxes
// push in and act at the release; maximized and minimized windows and WM_QUERYOPEN.
#include "user_fixture.h"

#include <win16/automation.h>
#include <win16/gdi_host.h>

namespace usertest {
namespace {

// What the sizing window answers: the limits of WM_GETMINMAXINFO (0: the default) and
// WM_QUERYOPEN.
POINT maxTrack{}, maxSize{}, maxPosition{};
bool opens = true;

LRESULT SizingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Log().push_back(Received{hwnd, msg, wParam, lParam, GetCurrentTask()});
    if (msg == WM_GETMINMAXINFO) {
        auto *info = reinterpret_cast<MINMAXINFO *>(lParam);
        if (maxTrack.x)
            info->ptMaxTrackSize = maxTrack;
        if (maxSize.x) {
            info->ptMaxSize = maxSize;
            info->ptMaxPosition = maxPosition;
        }
        return 0;
    }
    if (msg == WM_QUERYOPEN)
        return opens;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class WindowSizing : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        maxTrack = maxSize = maxPosition = POINT{};
        opens = true;
        WNDCLASS wc{};
        wc.lpfnWndProc = SizingProc;
        wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        wc.lpszClassName = "Sizing";
        ASSERT_NE(RegisterClass(&wc), 0);
        // At 10,10, 300 x 200: a sizing frame of 4, a caption of 20 with its three boxes.
        w = CreateWindow("Sizing", "Sized", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, HWND{}, HMENU{},
                         HINSTANCE{}, nullptr);
        win16::UpdateScreen();
        Log().clear();
    }
    RECT Rect() const {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }
    // The pointer pressed at one point, moved to another, released there, as separate steps
    // of the loop's input; during() runs while the button is held at the second point.
    void Drag(POINT from, POINT to, std::function<void()> during = {}) {
        input.Add([=] { win16::automation::PointerMove(to.x, to.y); });
        input.Add([=] {
            if (during)
                during();
            win16::automation::PointerUp(to.x, to.y);
        });
        win16::automation::PointerDown(from.x, from.y);
    }
    size_t Count(UINT msg) const { return Only(msg).size(); }

    HWND w{};
};

bool SameRect(const RECT &a, const RECT &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(WindowSizing, EachBorderAndCornerFollowsThePointerWithinTheLimits) {
    struct Case {
        const char *what;
        POINT press;
        int dx, dy;
        RECT expected;
    } cases[] = {
        {"the left border", {11, 100}, 30, 20, {40, 10, 310, 210}},
        {"the right border", {308, 100}, 30, 20, {10, 10, 340, 210}},
        {"the top border", {150, 11}, 30, 20, {10, 30, 310, 210}},
        {"the bottom border", {150, 208}, 30, 20, {10, 10, 310, 230}},
        {"the top left corner", {11, 11}, -5, -6, {5, 4, 310, 210}},
        {"the top right corner", {308, 12}, 25, 15, {10, 25, 335, 210}},
        {"the bottom left corner", {11, 200}, 25, 15, {35, 10, 310, 225}},
        {"the bottom right corner", {308, 208}, -50, -40, {10, 10, 260, 170}},
        {"the caption, which moves the window", {150, 20}, 40, 30, {50, 40, 350, 240}},
        // The least size: 65 x 28 (the frame and the caption's three boxes, the frame and the
        // caption).
        {"the left border past the least width", {11, 100}, 280, 0, {245, 10, 310, 210}},
        {"the bottom border past the least height", {150, 208}, 0, -400, {10, 10, 310, 38}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MoveWindow(w, 10, 10, 300, 200, TRUE);
        win16::UpdateScreen();
        Log().clear();
        RECT during{};
        bool moving = false;
        Drag(c.press, POINT{int16_t(c.press.x + c.dx), int16_t(c.press.y + c.dy)}, [&] {
            during = Rect();
            moving = win16::MovingWindow();
        });
        EXPECT_TRUE(moving);
        EXPECT_TRUE(SameRect(during, RECT{10, 10, 310, 210})) << "the window waits for the release";
        RECT r = Rect();
        EXPECT_TRUE(SameRect(r, c.expected)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
        EXPECT_EQ(Count(WM_SIZE), c.press.y == 20 ? 0u : 1u) << "one WM_SIZE, at the release";
        EXPECT_FALSE(win16::MovingWindow());
        EXPECT_EQ(win16::StalePixels(), 0);
    }
}

// While the button is held, the outline stands where the window is to go: a frame of the
// sizing frame's width (4) with every other pixel inverted, over the desktop too.
TEST_F(WindowSizing, TheOutlineShowsWhereTheWindowIsToGoAndGoesWithTheRelease) {
    const DWORD desktop = win16::ToPixel(GetSysColor(COLOR_BACKGROUND));
    int inverted = 0, kept = 0, stale = -1;
    Drag(POINT{308, 208}, POINT{358, 248}, [&] {
        const win16::Raster &screen = win16::ScreenRaster();
        // The new bottom edge, 360 wide from x 10, lies on the desktop below the window.
        for (int y = 246; y < 250; ++y)
            for (int x = 20; x < 350; ++x)
                ((x + y) % 2 == 0 ? inverted : kept) += screen.At(x, y) == ((x + y) % 2 == 0 ? (desktop ^ 0xFFFFFF) : desktop);
        stale = win16::StalePixels(); // the outline is part of what the screen is to show
    });
    EXPECT_EQ(inverted, 4 * 330 / 2);
    EXPECT_EQ(kept, 4 * 330 / 2);
    EXPECT_EQ(stale, 0);
    win16::UpdateScreen();
    EXPECT_EQ(win16::ScreenRaster().At(30, 240), win16::ToPixel(GetSysColor(COLOR_WINDOW))) << "the window is there now";
    EXPECT_EQ(win16::ScreenRaster().At(30, 252), desktop) << "no outline is left";
}

TEST_F(WindowSizing, TheLimitsOfGetMinMaxInfoHoldAndEscLeavesTheWindowWhereItWas) {
    maxTrack = POINT{350, 230};
    Drag(POINT{308, 208}, POINT{500, 400});
    RECT r = Rect();
    EXPECT_EQ(r.right - r.left, 350);
    EXPECT_EQ(r.bottom - r.top, 230);
    ASSERT_FALSE(Only(WM_GETMINMAXINFO).empty());

    Log().clear();
    input.Add([&] { win16::automation::PointerMove(200, 150); });
    input.Add([&] { win16::automation::PressKey(w, VK_ESCAPE); });
    win16::automation::PointerDown(150, 20);
    win16::automation::PointerUp(200, 150);
    EXPECT_TRUE(SameRect(Rect(), r)) << "Esc: the window stays";
    EXPECT_EQ(Count(WM_MOVE), 0u);
    EXPECT_EQ(win16::StalePixels(), 0) << "and the outline went";
}

// The system menu's Move and Size: the pointer starts in the middle, the arrow keys move it
// by 8 pixels (for Size the first arrow of a direction takes that border), Enter ends.
TEST_F(WindowSizing, MoveAndSizeByTheKeys) {
    struct Case {
        const char *what;
        WPARAM command;
        std::vector<WORD> keys;
        RECT expected;
    } cases[] = {
        {"Move", SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {26, 18, 326, 218}},
        {"Size", SC_SIZE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {10, 10, 318, 226}},
        {"Size by the left and top borders", SC_SIZE, {VK_LEFT, VK_UP, VK_LEFT, VK_UP, VK_RETURN}, {2, 2, 310, 210}},
        {"Esc after a move", SC_MOVE, {VK_LEFT, VK_ESCAPE}, {10, 10, 310, 210}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MoveWindow(w, 10, 10, 300, 200, TRUE);
        for (WORD key : c.keys)
            input.Add([this, key] { win16::automation::PressKey(w, key); });
        SendMessage(w, WM_SYSCOMMAND, c.command, 0);
        RECT r = Rect();
        EXPECT_TRUE(SameRect(r, c.expected)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
        EXPECT_EQ(input.Remaining(), 0u);
    }
}

// The boxes: pushed in while the pointer stays on them with the button held, the command at a
// release there, nothing at a release elsewhere; maximized and restored, the window takes
// WM_GETMINMAXINFO's place and comes back; a maximized window neither moves nor sizes.
TEST_F(WindowSizing, TheBoxesMaximizeMinimizeAndRestore) {
    const POINT zoom{300, 20};
    auto shadowAt = [](int x, int y) { return win16::ScreenRaster().At(x, y) == win16::ToPixel(GetSysColor(COLOR_BTNSHADOW)); };
    // The maximize box's top left pixel: white raised, shadow grey pushed in.
    const int boxLeft = 310 - 4 - 19, boxTop = 10 + 4;
    bool pushedOn = false, pushedOff = true;
    input.Add([&] { pushedOn = shadowAt(boxLeft, boxTop); win16::automation::PointerMove(200, 100); });
    input.Add([&] { pushedOff = shadowAt(boxLeft, boxTop); win16::automation::PointerUp(200, 100); });
    win16::automation::PointerDown(zoom.x, zoom.y);
    EXPECT_TRUE(pushedOn);
    EXPECT_FALSE(pushedOff) << "off the box it comes up again";
    EXPECT_FALSE(IsZoomed(w)) << "released elsewhere: nothing";
    EXPECT_FALSE(shadowAt(boxLeft, boxTop));

    maxSize = POINT{400, 300};
    maxPosition = POINT{20, 30};
    win16::automation::PointerClick(zoom.x, zoom.y);
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_TRUE(SameRect(Rect(), RECT{20, 30, 420, 330}));
    ASSERT_FALSE(Only(WM_SIZE).empty());
    EXPECT_EQ(Only(WM_SIZE).back().wParam, WPARAM(SIZE_MAXIMIZED));
    SendMessage(w, WM_SYSCOMMAND, SC_MOVE, 0); // no keys are needed: nothing moves
    SendMessage(w, WM_SYSCOMMAND, SC_SIZE, 0);
    EXPECT_TRUE(SameRect(Rect(), RECT{20, 30, 420, 330}));
    win16::automation::PointerClick(420 - 4 - 10, 30 + 4 + 10); // the box, now a restore box
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_TRUE(SameRect(Rect(), RECT{10, 10, 310, 210}));
    EXPECT_EQ(Only(WM_SIZE).back().wParam, WPARAM(SIZE_RESTORED));

    // Minimized from maximized, it comes back maximized; WM_QUERYOPEN can keep it an icon.
    ShowWindow(w, SW_SHOWMAXIMIZED);
    win16::automation::PointerClick(420 - 4 - 19 - 1 - 10, 30 + 4 + 10);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_EQ(Only(WM_SIZE).back().wParam, WPARAM(SIZE_MINIMIZED));
    RECT icon = Rect();
    EXPECT_EQ(icon.bottom, 480 - 2);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_TRUE(IsRectEmpty(&client)) << "an icon has no client area";
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(icon.left + 5, icon.top + 5)), HTCAPTION);
    opens = false;
    win16::automation::PointerDoubleClick(icon.left + 37, icon.top + 16);
    EXPECT_TRUE(IsIconic(w)) << "WM_QUERYOPEN answered FALSE";
    opens = true;
    win16::automation::PointerDoubleClick(icon.left + 37, icon.top + 16);
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_TRUE(SameRect(Rect(), RECT{20, 30, 420, 330}));
    EXPECT_EQ(win16::StalePixels(), 0);
    win16::automation::PointerClick(406, 44);
    EXPECT_TRUE(SameRect(Rect(), RECT{10, 10, 310, 210})) << "restored to where it stood before it was maximized";
}

} // namespace
} // namespace usertest
