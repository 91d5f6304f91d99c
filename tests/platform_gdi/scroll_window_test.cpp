// ScrollWindow: the pixels of the client area move on the screen, only what the move uncovers
// waits to be painted, a waiting update moves with the pixels, and what another window
// covers cannot be moved out from under it.
#include "test_support.h"

#include <windows.h>
#include <win16/gdi_host.h>

#include <vector>

namespace gditest {
namespace {

int offsetY = 0, offsetX = 0; // where the window's picture stands: it scrolls with the pixels

// A picture that differs on every row and column: a fresh paint after a scroll by (dx, dy)
// with the offsets moved by as much is the moved picture.
DWORD PictureAt(int x, int y) {
    int px = x - offsetX, py = y - offsetY;
    return DWORD((((py * 7) & 0xFF) << 16) | (((px * 5) & 0xFF) << 8) | ((px + py) & 0xFF));
}

LRESULT StripesProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    for (int y = ps.rcPaint.top; y < ps.rcPaint.bottom; ++y)
        for (int x = ps.rcPaint.left; x < ps.rcPaint.right; ++x) {
            DWORD p = PictureAt(x, y);
            SetPixel(hdc, x, y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    EndPaint(hwnd, &ps);
    return 0;
}

struct ScrollCase {
    const char *name;
    int dx, dy;
    bool coverBottom;        // another window covers the client area from y 60 down
    RECT pending;            // waiting to be painted before the scroll (empty: nothing)
    RECT expectedUpdate;     // waiting afterwards
};

class ScrollWindowTest : public qvtest::PlatformTest, public ::testing::WithParamInterface<ScrollCase> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        offsetX = offsetY = 0;
        WNDCLASS wc{};
        wc.lpfnWndProc = StripesProc;
        wc.lpszClassName = "Stripes";
        RegisterClass(&wc);
    }
};

DWORD Screen(HWND hwnd, int x, int y) {
    POINT p{int16_t(x), int16_t(y)};
    ClientToScreen(hwnd, &p);
    return win16::ScreenRaster().At(p.x, p.y);
}

TEST_P(ScrollWindowTest, MovesThePixelsAndInvalidatesOnlyWhatItUncovers) {
    const ScrollCase &c = GetParam();
    // A client area of 100 x 80 at (50, 50) on the screen.
    HWND w = CreateWindow("Stripes", "", WS_POPUP | WS_VISIBLE, 50, 50, 100, 80, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    win16::UpdateScreen();
    HWND cover{};
    if (c.coverBottom) {
        cover = CreateWindow("Stripes", "", WS_POPUP | WS_VISIBLE, 40, 50 + 60, 140, 40, HWND{}, HMENU{},
                             HINSTANCE{}, nullptr);
        win16::UpdateScreen();
    }
    std::vector<DWORD> before;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            before.push_back(Screen(w, x, y));
    if (!IsRectEmpty(&c.pending))
        InvalidateRect(w, &c.pending, FALSE);

    ScrollWindow(w, c.dx, c.dy, nullptr, nullptr);
    RECT update{};
    GetUpdateRect(w, &update, FALSE);
    EXPECT_EQ(update.left, c.expectedUpdate.left);
    EXPECT_EQ(update.top, c.expectedUpdate.top);
    EXPECT_EQ(update.right, c.expectedUpdate.right);
    EXPECT_EQ(update.bottom, c.expectedUpdate.bottom);
    // Outside the update, each visible pixel is the one that stood dx, dy away.
    int wrong = 0, moved = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            POINT p{int16_t(x), int16_t(y)};
            if (PtInRect(&update, p) || (c.coverBottom && y >= 60))
                continue;
            ++moved;
            wrong += Screen(w, x, y) != before[size_t(y - c.dy) * 100 + size_t(x - c.dx)];
        }
    if (update.right - update.left < 100 || update.bottom - update.top < 80) {
        EXPECT_GT(moved, 0);
    }
    EXPECT_EQ(wrong, 0);
    // Painting what waits gives the picture a fresh paint of the scrolled state gives.
    offsetX += c.dx;
    offsetY += c.dy;
    UpdateWindow(w);
    int stale = 0;
    for (int y = 0; y < (c.coverBottom ? 60 : 80); ++y)
        for (int x = 0; x < 100; ++x)
            stale += Screen(w, x, y) != PictureAt(x, y);
    EXPECT_EQ(stale, 0);
    if (cover)
        DestroyWindow(cover);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollWindowTest,
    ::testing::Values(ScrollCase{"Up", 0, -10, false, {}, {0, 70, 100, 80}},
                      ScrollCase{"Down", 0, 13, false, {}, {0, 0, 100, 13}},
                      ScrollCase{"Left", -6, 0, false, {}, {94, 0, 100, 80}},
                      // The update is one rectangle: the two uncovered bands make all of it.
                      ScrollCase{"RightAndDown", 4, 5, false, {}, {0, 0, 100, 80}},
                      ScrollCase{"AWaitingUpdateMovesWithThePixels", 0, -10, false, {0, 40, 100, 50}, {0, 30, 100, 80}},
                      ScrollCase{"WhatACoverHidesCannotMoveOut", 0, -10, true, {}, {0, 50, 100, 60}}),
    [](const auto &info) { return std::string(info.param.name); });

// The children of a scrolled client area: without a rectangle they move with the pixels (a
// child scrolled partly out shows the rest of itself when scrolled back, and nothing stale
// is left), each told by WM_MOVE; with one they stay.
TEST(ScrollWindowChildren, MoveWithTheWholeClientAreaAndStayForARectangle) {
    win16::Reset();
    struct Case {
        const char *name;
        bool whole;
        DWORD parentStyle;
    } cases[] = {
        {"the whole client area", true, WS_CLIPCHILDREN},
        {"the whole client area, the parent painting over its children", true, 0},
        {"a rectangle of it", false, WS_CLIPCHILDREN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND parent = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE | c.parentStyle, 50, 50, 200, 120, HWND{},
                                   HMENU{}, HINSTANCE{}, nullptr);
        HWND button = CreateWindow("BUTTON", "Push", WS_CHILD | WS_VISIBLE, 20, 10, 80, 30, parent, HMENU(7),
                                   HINSTANCE{}, nullptr);
        win16::UpdateScreen();
        RECT client{};
        GetClientRect(parent, &client);
        for (int dy : {-25, -20, 45}) { // out at the top, further out, back in
            RECT before{};
            GetWindowRect(button, &before);
            ScrollWindow(parent, 0, dy, c.whole ? nullptr : &client, nullptr);
            RECT after{};
            GetWindowRect(button, &after);
            EXPECT_EQ(after.top - before.top, c.whole ? dy : 0) << "scrolled by " << dy;
            EXPECT_EQ(after.left, before.left);
            std::string where;
            EXPECT_EQ(qvtest::StalePixels(&where), 0) << "scrolled by " << dy << ": stale within " << where;
        }
        DestroyWindow(parent);
        win16::UpdateScreen();
    }
    win16::Reset();
}

} // namespace
} // namespace gditest
