// The progress bar: its range, position and step through its messages, and the blocks the
// screen shows for how far it has come.
#include "control_fixture.h"

#include <commctrl.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <functional>
#include <string>

namespace ctltest {
namespace {

namespace automation = win16::automation;

class ProgressBarTest : public ControlTest {
public:
    void SetUp() override {
        ControlTest::SetUp();
        bar = Make(PROGRESS_CLASS, 0, 300, "", kWidth, kHeight);
    }
    int Position() const { return int(SendMessage(bar, PBM_GETPOS, 0, 0)); }
    // How many pixels of the field's middle row have the highlight colour.
    int FilledPixels() const {
        win16::UpdateScreen();
        POINT origin{0, 0};
        ClientToScreen(bar, &origin);
        const DWORD blue = win16::ToPixel(GetSysColor(COLOR_HIGHLIGHT));
        int filled = 0;
        for (int x = 1; x < kWidth - 1; ++x)
            filled += win16::ScreenRaster().At(origin.x + x, origin.y + kHeight / 2) == blue;
        return filled;
    }

    static constexpr int kWidth = 202, kHeight = 14; // a field of 200 x 12 pixels
    HWND bar{};
};

TEST_F(ProgressBarTest, KeepsItsRangePositionAndStep) {
    struct Case {
        const char *what;
        std::function<LRESULT(HWND)> act;
        LRESULT answer;
        int position;
        int low, high;
    };
    const Case cases[] = {
        {"PBM_SETPOS answers the previous position", [](HWND b) { return SendMessage(b, PBM_SETPOS, 40, 0); }, 0,
         40, 0, 100},
        {"a position past the range stops at its end", [](HWND b) { return SendMessage(b, PBM_SETPOS, 250, 0); }, 0,
         100, 0, 100},
        {"PBM_DELTAPOS adds, signed",
         [](HWND b) {
             SendMessage(b, PBM_SETPOS, 50, 0);
             return SendMessage(b, PBM_DELTAPOS, WPARAM(-20), 0);
         },
         50, 30, 0, 100},
        {"PBM_STEPIT adds the step of 10", [](HWND b) { return SendMessage(b, PBM_STEPIT, 0, 0); }, 0, 10, 0, 100},
        {"past the high end PBM_STEPIT starts again from the low end",
         [](HWND b) {
             SendMessage(b, PBM_SETPOS, 95, 0);
             return SendMessage(b, PBM_STEPIT, 0, 0);
         },
         95, 5, 0, 100},
        {"PBM_SETSTEP answers the previous step, and PBM_STEPIT takes the new one",
         [](HWND b) {
             LRESULT previous = SendMessage(b, PBM_SETSTEP, 3, 0);
             SendMessage(b, PBM_STEPIT, 0, 0);
             return previous;
         },
         10, 3, 0, 100},
        {"PBM_SETRANGE answers the previous range and keeps the position inside the new one",
         [](HWND b) {
             SendMessage(b, PBM_SETPOS, 80, 0);
             return SendMessage(b, PBM_SETRANGE, 0, MAKELPARAM(10, 50));
         },
         MAKELRESULT(0, 100), 50, 10, 50},
        {"a range with its high end not above its low end is refused",
         [](HWND b) { return SendMessage(b, PBM_SETRANGE, 0, MAKELPARAM(50, 50)); }, 0, 0, 0, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
        SendMessage(bar, PBM_SETPOS, 0, 0);
        SendMessage(bar, PBM_SETSTEP, 10, 0);
        EXPECT_EQ(c.act(bar), c.answer);
        automation::ControlInfo seen = automation::Control(parent, 300);
        EXPECT_EQ(seen.position, c.position);
        EXPECT_EQ(seen.rangeLow, c.low);
        EXPECT_EQ(seen.rangeHigh, c.high);
        EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, 0), c.low);
        EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), c.high);
    }
}

TEST_F(ProgressBarTest, TheScreenShowsHowFarItHasComeInBlocks) {
    EXPECT_EQ(FilledPixels(), 0) << "nothing done yet";
    // Blocks 8 pixels wide (two thirds of 12) with a gap of 2: of the first 100 pixels,
    // ten blocks and ten gaps.
    SendMessage(bar, PBM_SETPOS, 50, 0);
    EXPECT_EQ(FilledPixels(), 80);
    // At 73 the filled part ends at 146: fourteen whole blocks, the fifteenth cut to 6 pixels.
    SendMessage(bar, PBM_SETPOS, 73, 0);
    EXPECT_EQ(FilledPixels(), 14 * 8 + 6);
    SendMessage(bar, PBM_SETPOS, 100, 0);
    EXPECT_EQ(FilledPixels(), 160);
    // Its edge is sunken: shadow grey at the top and left, white at the bottom and right.
    POINT origin{0, 0};
    ClientToScreen(bar, &origin);
    const win16::Raster &screen = win16::ScreenRaster();
    EXPECT_EQ(screen.At(origin.x + 50, origin.y), win16::ToPixel(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(screen.At(origin.x + 50, origin.y + kHeight - 1), win16::ToPixel(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // Covered and uncovered, it paints itself again as it was.
    HWND cover = CreateWindow("ControlTestParent", "Cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 80, HWND{},
                              HMENU{}, HINSTANCE{}, nullptr);
    win16::UpdateScreen();
    DestroyWindow(cover);
    EXPECT_EQ(FilledPixels(), 160);
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

} // namespace
} // namespace ctltest
