// The faces of the libraries' controls after a person has used them, as the screen shows
// them: a drop-down operator box gives up its highlight when the focus leaves it, and the
// rows of the Contents list, drawn by their owner, leave the list's sunken border whole.
#include "sample_screen_fixture.h"

#include <test_support.h>
#include <viewer.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>
#include <win16/host.h>
#include <windows.h>

#include <string>

namespace {

namespace au = win16::automation;

constexpr WORD kContents = 90, kSearch = 91; // the viewer's own buttons, bound to the library's dialogs

class FacesAfterUse : public qvtest::SampleScreenTest {
protected:
    void Click(HWND window, int id) {
        std::string why;
        EXPECT_TRUE(au::Click(window, id, &why)) << why;
    }
    // Pixels of the screen in a window's rectangle that have this colour.
    static int CountIn(HWND window, COLORREF colour) {
        win16::UpdateScreen();
        const win16::Raster screen = win16::ScreenRaster();
        RECT r;
        GetWindowRect(window, &r);
        DWORD pixel = win16::ToPixel(colour);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += screen.Contains(x, y) && screen.At(x, y) == pixel;
        return n;
    }
};

// The Full Text Search dialog is the library's on Windows 3.1 (Windows 95 searches itself).
TEST_F(FacesAfterUse, AnOperatorBoxLosesItsHighlightWithTheFocus) {
    ASSERT_TRUE(win16::SetWindowsVersion("3.10"));
    ASSERT_NE(view->Open(SampleHelpFile()), nullptr);
    int focused = -1, left = -1;
    input.Add([&] {
        HWND dialog = au::Active();
        au::Type(dialog, 102, "paper");
        win16::PumpMessages(GetWindowTask(dialog)); // typing enables the operator
        std::string why;
        EXPECT_TRUE(au::Select(dialog, 106, 1, &why)) << why; // OR, from the dropped list
        HWND combo = GetDlgItem(dialog, 106);
        focused = CountIn(combo, GetSysColor(COLOR_HIGHLIGHT));
        Click(dialog, 109); // Match Case takes the focus
        win16::PumpMessages(GetWindowTask(dialog));
        left = CountIn(combo, GetSysColor(COLOR_HIGHLIGHT));
        au::PressEscape(dialog);
    });
    Click(au::Find("Printer Help"), kSearch);
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_GT(focused, 0) << "the field with the focus shows its text highlighted";
    EXPECT_EQ(left, 0) << "the highlight stays after the focus went to Match Case";
}

TEST_F(FacesAfterUse, TheContentsRowsLeaveTheSunkenBorderWhole) {
    ASSERT_TRUE(win16::SetWindowsVersion("3.10")); // the three-dimensional look
    ASSERT_NE(view->Open(SampleHelpFile()), nullptr);
    int top = -1, broken = -1;
    input.Add([&] {
        HWND dialog = au::Active();
        std::string why;
        EXPECT_TRUE(au::DoubleClick(dialog, 101, 1, &why)) << why; // Paper opens
        EXPECT_TRUE(au::Select(dialog, 101, 0, &why)) << why;      // the first row selected
        HWND list = GetDlgItem(dialog, 101);
        win16::UpdateScreen();
        const win16::Raster screen = win16::ScreenRaster();
        // The inner ring of the border is the top line of the list's client area: black from
        // its left to the scroll bar (where its light right side begins), under the first
        // row's title as elsewhere.
        POINT origin{0, 0};
        ClientToScreen(list, &origin);
        RECT client;
        GetClientRect(list, &client);
        top = origin.y;
        broken = 0;
        for (int x = origin.x; x < origin.x + client.right - 1; ++x)
            broken += screen.At(x, origin.y) != win16::ToPixel(GetSysColor(COLOR_WINDOWFRAME));
        au::PressEscape(dialog);
    });
    Click(au::Find("Printer Help"), kContents);
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_GE(top, 0);
    EXPECT_EQ(broken, 0) << "pixels of the border's top line were painted over by the rows";
}

} // namespace
