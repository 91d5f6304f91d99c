// Painting windows into the screen raster: update rectangles, erasing with the class brush,
// WM_PAINT, z-order and children, frames and captions, and screenshots.
#include "test_support.h"

#include "../../platform/gdi/gdi_user.h"

#include <windows.h>
#include <win16/gdi_host.h>

#include <map>

namespace gditest {
namespace {

// Makes windows whose procedure counts its erases and paints, then compares those counts and the
// pixels of the screen raster with what each test expects. The procedure keeps one record per
// window handle in a shared map; a test may set the fill colour there before a paint and reads the
// counts after UpdateWindow, UpdateScreen or DispatchMessage. Make paints a new window once and
// then zeroes its counts, so that only what the test causes is counted. Painting fills the upper
// half of the client area and leaves the lower half to show the erasing.
struct Record {
    int paints = 0;
    int erases = 0;
    RECT lastPaint{};
    COLORREF colour = RGB(255, 0, 0); // what WM_PAINT fills the whole client area with
    bool handleErase = false;         // answer WM_ERASEBKGND with 1 without erasing
};
// Looking up a handle creates its record, so messages that arrive during CreateWindow, before Make
// knows the handle, already find one with the default colour.
std::map<WORD, Record> records;

LRESULT TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The reference stays good if a nested message adds another window's record, because a
    // std::map does not move its elements.
    Record &r = records[WORD(hwnd)];
    switch (msg) {
    case WM_ERASEBKGND:
        ++r.erases;
        if (r.handleErase)
            return 1;
        break;
    case WM_PAINT: {
        ++r.paints;
        PAINTSTRUCT ps;
        // BeginPaint sends WM_ERASEBKGND when an erase is due, so the erase is counted before the
        // drawing starts. It also clears the update region, without which the window would be
        // asked to paint again and again.
        HDC hdc = BeginPaint(hwnd, &ps);
        r.lastPaint = ps.rcPaint;
        RECT client;
        GetClientRect(hwnd, &client);
        client.bottom = int16_t(client.bottom / 2); // the top half; the rest shows the erasing
        HBRUSH brush = CreateSolidBrush(r.colour);
        FillRect(hdc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        break;
    }
    // WM_ERASEBKGND ends up here too, and the default procedure is what fills the background with
    // the class brush.
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class PaintingTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        records.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = TestProc;
        wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = "GdiPaintTest";
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    // Creates the window, sets its colour, shows it and lets it paint. The colour is set before
    // the window is shown so that the first picture already has it. Only the two counts are
    // zeroed; the last paint rectangle stays as that first painting left it.
    HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = HWND(0), COLORREF colour = RGB(255, 0, 0)) {
        HWND hwnd = CreateWindow("GdiPaintTest", "Contents", style, x, y, w, h, parent, HMENU(0),
                                 HINSTANCE(0), nullptr);
        records[WORD(hwnd)].colour = colour;
        // Shows the window without activating it; a test that needs the active look calls
        // SetActiveWindow itself.
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        win16::UpdateScreen();
        records[WORD(hwnd)].paints = records[WORD(hwnd)].erases = 0;
        return hwnd;
    }

    // The screen pixel at a point of a window's client area.
    static DWORD ClientPixel(HWND hwnd, int x, int y) {
        // Adds the window's client origin, so tests can name points as the window sees them even
        // when it is a child or has a border.
        POINT p{int16_t(x), int16_t(y)};
        ClientToScreen(hwnd, &p);
        return win16::ScreenRaster().At(p.x, p.y);
    }
};

// Screen pixels (0x00RRGGBB).
constexpr DWORD kRed = 0xFF0000, kGrey = 0xC0C0C0, kBlue = 0x0000FF;

TEST_F(PaintingTest, UpdateWindowPaintsAtOnceAndErasesWithTheClassBrush) {
    HWND w = Make(WS_POPUP, 10, 10, 100, 60);
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_EQ(records[WORD(w)].paints, 0) << "invalidating alone paints nothing";
    UpdateWindow(w);
    EXPECT_EQ(records[WORD(w)].paints, 1);
    EXPECT_EQ(records[WORD(w)].erases, 1);
    EXPECT_EQ(records[WORD(w)].lastPaint.right, 100);
    EXPECT_EQ(records[WORD(w)].lastPaint.bottom, 60);
    // The client area is 60 high and the procedure fills rows 0 to 29: row 10 shows its red, and
    // row 50 the erased background.
    EXPECT_EQ(ClientPixel(w, 50, 10), kRed) << "the window's own painting";
    EXPECT_EQ(ClientPixel(w, 50, 50), kGrey) << "the class brush";
    UpdateWindow(w);
    EXPECT_EQ(records[WORD(w)].paints, 1) << "nothing left to paint";
}

TEST_F(PaintingTest, AWindowThatLeavesPaintingToTheSystemShowsItsClassBrush) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = HBRUSH(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "GdiPlainTest";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = CreateWindow("GdiPlainTest", "", WS_POPUP, 10, 10, 50, 50, HWND(0), HMENU(0),
                          HINSTANCE(0), nullptr);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    UpdateWindow(w);
    EXPECT_EQ(ClientPixel(w, 25, 25), win16::ToPixel(GetSysColor(COLOR_APPWORKSPACE)));
    // If these two colours were the same, the pixel check above would also pass with only the
    // desktop showing there.
    EXPECT_NE(GetSysColor(COLOR_APPWORKSPACE), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(PaintingTest, InvalidatingWithoutEraseSendsNoEraseAndValidatingCancels) {
    HWND w = Make(WS_POPUP, 10, 10, 100, 60);
    RECT part{10, 10, 30, 20};
    InvalidateRect(w, &part, FALSE);
    UpdateWindow(w);
    EXPECT_EQ(records[WORD(w)].paints, 1);
    EXPECT_EQ(records[WORD(w)].erases, 0);
    EXPECT_EQ(records[WORD(w)].lastPaint.left, 10);
    EXPECT_EQ(records[WORD(w)].lastPaint.bottom, 20);

    InvalidateRect(w, nullptr, TRUE);
    // Empties the update region, so the UpdateWindow that follows has nothing to send and the
    // count stays at the 1 of the first half.
    ValidateRect(w, nullptr);
    UpdateWindow(w);
    EXPECT_EQ(records[WORD(w)].paints, 1);
}

TEST_F(PaintingTest, InvalidRectanglesGatherIntoTheirBoundingRectangle) {
    HWND w = Make(WS_POPUP, 10, 10, 100, 60);
    RECT a{5, 5, 10, 10}, b{40, 30, 50, 35};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    RECT waiting{};
    // Asked before UpdateWindow, which uses the rectangle up; afterwards the same question answers
    // FALSE.
    EXPECT_TRUE(GetUpdateRect(w, &waiting, FALSE));
    UpdateWindow(w);
    // The smallest left and top and the largest right and bottom of (5, 5, 10, 10) and (40, 30,
    // 50, 35), so the gap between them is painted too.
    RECT expected{5, 5, 50, 35};
    EXPECT_TRUE(EqualRect(&records[WORD(w)].lastPaint, &expected));
    EXPECT_TRUE(EqualRect(&waiting, &expected));
    EXPECT_FALSE(GetUpdateRect(w, &waiting, FALSE));
}

TEST_F(PaintingTest, PaintingIsClippedToTheUpdateRectangle) {
    HWND w = Make(WS_POPUP, 10, 10, 100, 60);
    // The window is already red on the screen. The procedure now fills its whole upper half with
    // blue, and only the clip can keep (40, 5) red.
    records[WORD(w)].colour = RGB(0, 0, 255);
    RECT part{0, 0, 20, 10};
    InvalidateRect(w, &part, FALSE);
    UpdateWindow(w);
    EXPECT_EQ(ClientPixel(w, 5, 5), kBlue);
    EXPECT_EQ(ClientPixel(w, 40, 5), kRed) << "outside the update the old picture stays";
}

TEST_F(PaintingTest, AMessageLoopFindsTheWindowToPaintWhenItsQueueIsEmpty) {
    HWND w = Make(WS_POPUP, 10, 10, 100, 60);
    MSG msg{};
    // Nothing waits yet, because Make has let the window paint itself.
    EXPECT_FALSE(win16::internal::TakePaintMessage(GetCurrentTask(), &msg, HWND(0)));
    InvalidateRect(w, nullptr, FALSE);
    ASSERT_TRUE(win16::internal::TakePaintMessage(GetCurrentTask(), &msg, HWND(0)));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.message, WM_PAINT);
    // Taking the message paints nothing by itself; dispatching it leads to BeginPaint, which
    // clears the update, so the next attempt finds no window.
    DispatchMessage(&msg);
    EXPECT_EQ(records[WORD(w)].paints, 1);
    EXPECT_FALSE(win16::internal::TakePaintMessage(GetCurrentTask(), &msg, HWND(0)));
}

TEST_F(PaintingTest, AWindowBeneathCannotPaintOverTheOneAbove) {
    // The windows overlap from (50, 20) to (110, 70). The point (60, 25) lies there and in the
    // half the lower one fills red, so blue proves the clipping; (20, 25) belongs to the lower
    // window alone.
    HWND lower = Make(WS_POPUP, 10, 10, 100, 60, HWND(0), RGB(255, 0, 0));
    HWND upper = Make(WS_POPUP, 50, 20, 100, 60, HWND(0), RGB(0, 0, 255));
    BringWindowToTop(upper);
    InvalidateRect(lower, nullptr, TRUE);
    UpdateWindow(lower);
    EXPECT_EQ(records[WORD(lower)].paints, 1);
    EXPECT_EQ(win16::ScreenRaster().At(60, 25), kBlue) << "the overlap shows the upper window";
    EXPECT_EQ(win16::ScreenRaster().At(20, 25), kRed);
}

TEST_F(PaintingTest, ChildrenPaintAgainOverTheirParentUnlessItClipsThem) {
    // Without WS_CLIPCHILDREN the parent draws across its child, which then has to paint once
    // more. With it the child's pixels are left alone and no paint is due.
    struct Case {
        DWORD parentStyle;
        int childPaints;
    } cases[] = {{WS_POPUP, 1}, {WS_POPUP | WS_CLIPCHILDREN, 0}};
    for (const Case &c : cases) {
        HWND parent = Make(c.parentStyle, 10, 10, 200, 100, HWND(0), RGB(255, 0, 0));
        HWND child = Make(WS_CHILD, 20, 5, 40, 20, parent, RGB(0, 0, 255));
        InvalidateRect(parent, nullptr, TRUE);
        UpdateWindow(parent);
        SCOPED_TRACE(c.parentStyle);
        EXPECT_EQ(records[WORD(parent)].paints, 1);
        EXPECT_EQ(records[WORD(child)].paints, c.childPaints);
        EXPECT_EQ(ClientPixel(child, 5, 2), kBlue) << "the child shows on top";
        EXPECT_EQ(ClientPixel(parent, 5, 2), kRed);
        DestroyWindow(parent);
    }
}

TEST_F(PaintingTest, WhatAGoneWindowCoveredShowsAgainChildrenIncluded) {
    for (DWORD parentStyle : {DWORD(WS_POPUP), DWORD(WS_POPUP | WS_CLIPCHILDREN)}) {
        SCOPED_TRACE(parentStyle);
        HWND parent = Make(parentStyle, 10, 10, 200, 100, HWND(0), RGB(255, 0, 0));
        HWND child = Make(WS_CHILD, 20, 5, 60, 40, parent, RGB(0, 0, 255));
        HWND over = Make(WS_POPUP, 20, 10, 100, 60, HWND(0), RGB(0, 255, 0));
        // Makes sure that the popup really hid this point; otherwise the check after its
        // destruction would prove nothing.
        ASSERT_NE(ClientPixel(child, 5, 2), kBlue) << "the popup covers the child";
        DestroyWindow(over);
        win16::UpdateScreen();
        // At least one, since the number of paints may depend on whether the parent draws over the
        // child.
        EXPECT_GE(records[WORD(child)].paints, 1);
        EXPECT_EQ(ClientPixel(child, 5, 2), kBlue) << "the child shows again";
        // Client (100, 10) is (110, 20) on the screen, which the popup, reaching from x = 20 to
        // 120, had covered as well.
        EXPECT_EQ(ClientPixel(parent, 100, 10), kRed) << "the parent shows again";
        DestroyWindow(parent);
    }
}

TEST_F(PaintingTest, FramesAndCaptionsAreDrawn) {
    HWND w = Make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40, 30, 220, 120);
    // Make does not activate the window, and the caption is looked for in the active colour below.
    SetActiveWindow(w);
    win16::internal::RedrawFrame(w);
    RECT r;
    GetWindowRect(w, &r);
    const win16::Raster &screen = win16::ScreenRaster();
    EXPECT_EQ(screen.At(r.left, r.top), win16::ToPixel(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(screen.At(r.right - 1, r.bottom - 1), win16::ToPixel(GetSysColor(COLOR_WINDOWFRAME)));
    POINT client{0, 0};
    ClientToScreen(w, &client);
    // The caption bar lies between the top border and the client area.
    int captionY = (r.top + client.y) / 2;
    DWORD caption = win16::ToPixel(GetSysColor(COLOR_ACTIVECAPTION));
    DWORD text = win16::ToPixel(GetSysColor(COLOR_CAPTIONTEXT));
    int bar = 0, letters = 0;
    // The scan stays inside the borders and starts 25 pixels in, past the system-menu box, so that
    // only the bar and its text are counted.
    for (int y = r.top + 1; y < client.y - 1; ++y)
        for (int x = r.left + 25; x < r.right - 2; ++x) {
            bar += screen.At(x, y) == caption;
            letters += screen.At(x, y) == text;
        }
    EXPECT_GT(bar, 100);
    EXPECT_GT(letters, 20) << "the caption text";
    EXPECT_EQ(screen.At(r.left + 10, captionY) == caption, false) << "the system-menu box";
    EXPECT_EQ(screen.At(r.left + 2, captionY), win16::ToPixel(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(PaintingTest, DestroyingAWindowShowsTheDesktopAgain) {
    HWND w = Make(WS_POPUP, 10, 10, 100, 60);
    EXPECT_EQ(win16::ScreenRaster().At(20, 20), kRed);
    DestroyWindow(w);
    win16::UpdateScreen();
    EXPECT_EQ(win16::ScreenRaster().At(20, 20), win16::ToPixel(GetSysColor(COLOR_BACKGROUND)));
}

TEST_F(PaintingTest, AnotherWindowsVersionPaintsTheScreenAgainInItsLook) {
    // Set outright, so that the later switch to 3.95 is a real change whatever version was in
    // force before.
    win16::SetWindowsVersion("3.10");
    HWND w = Make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40, 30, 220, 120);
    SetActiveWindow(w);
    win16::UpdateScreen();
    // The window starts at (40, 30), so (5, 5) is bare desktop.
    const DWORD desktop31 = win16::ScreenRaster().At(5, 5);
    // The report has to be empty before the switch too, or the check after it could not be laid to
    // the change of version.
    ASSERT_EQ(win16::StaleScreenReport(), "");
    win16::SetWindowsVersion("3.95");
    win16::UpdateScreen();
    EXPECT_NE(win16::ScreenRaster().At(5, 5), desktop31);
    EXPECT_EQ(win16::ScreenRaster().At(5, 5), win16::ToPixel(GetSysColor(COLOR_BACKGROUND)));
    EXPECT_EQ(win16::StaleScreenReport(), "") << "the frame, caption and client area in the new look";
    records[WORD(w)].paints = 0;
    win16::SetWindowsVersion("3.95");
    win16::UpdateScreen();
    EXPECT_EQ(records[WORD(w)].paints, 0) << "the same version again changes nothing";
}

TEST_F(PaintingTest, AWindowDeviceContextDrawsAtTheClientArea) {
    HWND w = Make(WS_POPUP | WS_BORDER, 30, 40, 100, 60);
    HDC hdc = GetDC(w);
    // The border is one pixel wide, so client (0, 0) is (31, 41) on the screen, with the window's
    // own corner at (30, 40).
    SetPixel(hdc, 0, 0, RGB(0, 0, 255));
    SetPixel(hdc, 500, 0, RGB(0, 0, 255)); // outside the window: not drawn
    ReleaseDC(w, hdc);
    EXPECT_EQ(win16::ScreenRaster().At(31, 41), kBlue);
    EXPECT_EQ(win16::ScreenRaster().At(531, 41), win16::ToPixel(GetSysColor(COLOR_BACKGROUND)));
    EXPECT_EQ(win16::ScreenRaster().At(30, 40), 0u) << "the border";
}

TEST_F(PaintingTest, AWindowIsSavedAsAPicture) {
    HWND w = Make(WS_POPUP, 10, 10, 64, 32);
    auto path = (windowsDir / "window.png").string();
    ASSERT_TRUE(win16::SaveWindowPng(w, path));
    std::string bytes = qvtest::ReadFile(path);
    // The size fields are read up to byte 23, so a shorter file has to stop the test here.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // PNG stores its numbers with the high byte first. The width follows the 8-byte signature and
    // the 4-byte length and 4-byte name of the first chunk, so it starts at byte 16, and the
    // height at byte 20.
    auto be32 = [&](size_t at) {
        return (BYTE(bytes[at]) << 24) | (BYTE(bytes[at + 1]) << 16) | (BYTE(bytes[at + 2]) << 8) | BYTE(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 64); // the IHDR width and height
    EXPECT_EQ(be32(20), 32);
    EXPECT_FALSE(win16::SaveWindowPng(HWND(0x1234), path));
}

} // namespace
} // namespace gditest
