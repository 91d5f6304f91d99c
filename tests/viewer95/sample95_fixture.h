// The sample help project in a viewer on a Windows 95 stand-in (or 3.10), worked through the
// pointer and the keys, with what the screen shows of a window read back.
#pragma once

#include <commctrl.h>
#include <test_support.h>
#include <viewer.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <functional>
#include <memory>
#include <string>

namespace viewer95test {

namespace au = win16::automation;

// The sample's buttons.
constexpr int kContentsButton = 90, kPaperButton = 100, kRelatedButton = 101, kSearchButton = 91;
// Help Topics' controls (viewer/win95/dialog_ids.h).
constexpr int kTabs = 200, kTree = 211, kIndexField = 221, kIndexList = 223, kFindField = 231, kFindWords = 234,
              kFindTopics = 236, kFindStatus = 237, kFoundList = 103;
constexpr const char *kHelpTopics = "Help Topics: Printer Help";

class Sample95Test : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        win16::GetSettings().screenWidth = 640;
        win16::GetSettings().screenHeight = 480;
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
    }
    void TearDown() override {
        view.reset();
        PlatformTest::TearDown();
    }

    viewer::Instance *OpenSample(const char *version = "3.95", const std::string &helpFile = {}) {
        EXPECT_TRUE(win16::SetWindowsVersion(version));
        std::string error;
        instance = view->Open(helpFile.empty() ? (qvtest::BinaryDir() / "examples/printer/PRINTER.HLP").string() : helpFile,
                              &error);
        EXPECT_NE(instance, nullptr) << error;
        return instance;
    }
    HWND App() const { return instance->app(); }

    // A step for the modal loop that the next action opens.
    void Then(std::function<void()> step) { input.Add(std::move(step)); }
    // A click of the pointer on a control; false (and a failure) when a person could not.
    static bool Click(HWND window, int id) {
        std::string why;
        bool done = au::Click(window, id, &why);
        EXPECT_TRUE(done) << why;
        return done;
    }
    // A click on a tab of Help Topics' tab control.
    static void ClickTab(HWND topics, int tab) {
        HWND tabs = au::Control(topics, kTabs).hwnd;
        RECT rc{};
        SendMessage(tabs, TCM_GETITEMRECT, WPARAM(tab), reinterpret_cast<LPARAM>(&rc));
        std::string why;
        EXPECT_TRUE(au::ClickAt(tabs, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, &why)) << why;
    }

    // The screen's pixel at a point of a window's client area.
    static DWORD Pixel(HWND window, int x, int y) {
        win16::UpdateScreen();
        POINT pt{int16_t(x), int16_t(y)};
        ClientToScreen(window, &pt);
        return win16::ScreenRaster().At(pt.x, pt.y);
    }
    // How many pixels of rc (a window's client coordinates) have the pixel value on the screen.
    static int Count(HWND window, const RECT &rc, DWORD pixel) {
        win16::UpdateScreen();
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        const win16::Raster &screen = win16::ScreenRaster();
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (screen.Contains(origin.x + x, origin.y + y))
                    n += screen.At(origin.x + x, origin.y + y) == pixel;
        return n;
    }
    static DWORD SystemPixel(int colour) { return win16::ToPixel(GetSysColor(colour)); }
    // A list row's rectangle in the list's client area.
    static RECT Row(HWND list, int row) {
        RECT rc{};
        SendMessage(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
    // Moved partly off the screen and back, a window and what it uncovered paint again whole.
    static void ExpectWholeAfterMoving(HWND window) {
        RECT was;
        GetWindowRect(window, &was);
        au::Move(window, 420, 330);
        win16::UpdateScreen();
        au::Move(window, was.left, was.top);
        std::string where;
        EXPECT_EQ(qvtest::StalePixels(&where), 0) << "stale pixels within " << where;
    }

    std::unique_ptr<viewer::Viewer> view;
    viewer::Instance *instance = nullptr;
};

} // namespace viewer95test
