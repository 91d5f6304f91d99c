// The help window's frame as a person uses it on Windows 3.1 and Windows 95, through the
// pointer steps of a script: moved twice by its caption and twice by move steps, sized by its
// corner, maximized and restored by its box and by a double click on the caption, minimized
// to its icon and restored by a double click on it. After every step the screen equals a
// fresh repaint (the desktop fixture's check); each way back to where the window stood gives
// the very picture it showed there at first.
#include "sample_screen_fixture.h"

#include <script.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr DWORD kActiveCaption = 0x000080;

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

class HelpWindowFrame : public qvtest::SampleScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        SampleScreenTest::SetUp();
        ASSERT_TRUE(win16::SetWindowsVersion(GetParam()));
        ASSERT_NE(view->Open(SampleHelpFile()), nullptr);
        app = win16::automation::Find("Printer Help");
        ASSERT_NE(app, HWND{});
        GetWindowRect(app, &start);
        win16::UpdateScreen();
        first = win16::ScreenRaster().pixels;
    }
    // Runs the lines; false when a step failed.
    bool Run(const std::vector<std::string> &lines) {
        viewer::ScriptRunner runner(*view, transcript);
        runner.SetLines(lines);
        return runner.Run();
    }
    bool Has(const std::string &text) const { return transcript.str().find(text) != std::string::npos; }
    bool ShowsTheFirstPicture() {
        win16::UpdateScreen();
        return win16::ScreenRaster().pixels == first;
    }
    // Where the pointer takes the caption, and the boxes, of the window at its first place.
    int CaptionX() const { return (start.left + start.right) / 2; }
    int CaptionY() const { return start.top + 12; }
    int MaximizeX() const { return start.right - 4 - 10; }
    int MinimizeX() const { return start.right - 4 - 19 - 1 - 10; }

    HWND app{};
    RECT start{};
    std::vector<DWORD> first;
    std::ostringstream transcript;
};

TEST_P(HelpWindowFrame, MovedSizedMaximizedMinimizedAndRestoredItShowsWhatAFreshRepaintShows) {
    const std::string place = "at " + std::to_string(start.left) + "," + std::to_string(start.top) + " size " +
                              std::to_string(start.right - start.left) + "x" + std::to_string(start.bottom - start.top);
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        std::string seen; // in the output of the last line, a where step
        bool backAtTheStart;
    } cases[] = {
        {"dragged down by its caption",
         {"drag " + At(CaptionX(), CaptionY()) + " " + At(CaptionX() + 40, CaptionY() + 18), "where \"Printer Help\""},
         "at " + std::to_string(start.left + 40) + "," + std::to_string(start.top + 18) + " size",
         false},
        {"dragged back: the second move",
         {"drag " + At(CaptionX() + 40, CaptionY() + 18) + " " + At(CaptionX(), CaptionY()), "where \"Printer Help\""},
         place,
         true},
        {"moved away and back by two move steps",
         {"move \"Printer Help\" 100 60", "move \"Printer Help\" " + At(start.left, start.top), "where \"Printer Help\""},
         place,
         true},
        {"sized smaller by its corner, the outline following the pointer",
         {"pointer down " + At(start.right - 2, start.bottom - 2), "pointer move " + At(start.right - 40, start.bottom - 30),
          "pointer move " + At(start.right - 70, start.bottom - 50), "pointer up " + At(start.right - 70, start.bottom - 50),
          "where \"Printer Help\""},
         "size " + std::to_string(start.right - start.left - 68) + "x" + std::to_string(start.bottom - start.top - 48),
         false},
        {"sized back",
         {"drag " + At(start.right - 70, start.bottom - 50) + " " + At(start.right - 2, start.bottom - 2),
          "where \"Printer Help\""},
         place,
         true},
        {"maximized by its box", {"pointer click " + At(MaximizeX(), CaptionY()), "where \"Printer Help\""},
         "at -4,-4 size 648x488 maximized", false},
        {"restored by the same box", {"pointer click " + At(640 - 10, 10), "where \"Printer Help\""}, place, true},
        {"maximized by a double click on the caption",
         {"pointer dblclick " + At(CaptionX(), CaptionY()), "where \"Printer Help\""}, "maximized", false},
        {"restored by a double click on the caption", {"pointer dblclick " + At(320, 10), "where \"Printer Help\""},
         place, true},
        {"minimized by its box", {"pointer click " + At(MinimizeX(), CaptionY()), "where \"Printer Help\""},
         "size 75x50 minimized", false},
        {"restored by a double click on its icon", {"pointer dblclick " + At(37, 480 - 30), "where \"Printer Help\""},
         place, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        transcript.str("");
        ASSERT_TRUE(Run(c.lines)) << transcript.str();
        std::string last = transcript.str().substr(transcript.str().rfind("> where"));
        EXPECT_NE(last.find(c.seen), std::string::npos) << transcript.str();
        if (c.backAtTheStart)
            EXPECT_TRUE(ShowsTheFirstPicture());
        if (HasFailure())
            return;
    }
}

// Maximized, the caption bar runs along the whole top of the screen; minimized, the icon and
// its title stand at the bottom left and nothing else of the window shows.
TEST_P(HelpWindowFrame, MaximizedItFillsTheScreenAndMinimizedItIsAnIcon) {
    ASSERT_TRUE(Run({"pointer click " + At(MaximizeX(), CaptionY())})) << transcript.str();
    win16::UpdateScreen();
    const win16::Raster &screen = win16::ScreenRaster();
    int caption = 0;
    for (int x = 20; x < 620; ++x)
        caption += screen.At(x, 2) == kActiveCaption;
    EXPECT_GT(caption, 500) << "the caption bar along the top";
    ASSERT_TRUE(Run({"pointer click " + At(640 - 10, 10), "pointer click " + At(MinimizeX(), CaptionY())}))
        << transcript.str();
    win16::UpdateScreen();
    RECT icon;
    GetWindowRect(app, &icon);
    EXPECT_EQ(icon.left, 0);
    EXPECT_EQ(icon.bottom, 480 - 2);
    const DWORD desktop = win16::ToPixel(GetSysColor(COLOR_BACKGROUND));
    int other = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            bool inIcon = x >= icon.left && x < icon.right && y >= icon.top && y < icon.bottom;
            (inIcon ? other : outside) += screen.At(x, y) != desktop;
        }
    EXPECT_EQ(outside, 0) << "nothing of the window shows beside its icon";
    EXPECT_GT(other, 200) << "the icon and its title";
    EXPECT_EQ(win16::automation::WindowAt(start.left + 20, start.top + 40), HWND{})
        << "the buttons are not under the pointer where they stood";
}

// A press and a release on a caption in one step make a click: the window does not move,
// and the pointer's moves after it move nothing. (The dialog's loop takes both at once.)
TEST_P(HelpWindowFrame, AClickOnACaptionInOneStepMovesNothing) {
    RECT before{};
    bool movingAfter = true;
    std::vector<std::string> lines = {"click \"Printer Help\" 102"};
    size_t next = 0;
    viewer::ScriptRunner runner(*view, transcript);
    runner.SetLineSource([&](std::string &line) {
        if (next == 1) { // the Topics Found dialog is open: its caption is where it stands
            GetWindowRect(win16::automation::Find("Topics Found"), &before);
            int x = (before.left + before.right) / 2, y = before.top + 10;
            lines.push_back("pointer click " + At(x, y));
            lines.push_back("pointer move " + At(x + 50, y + 40));
            lines.push_back("where \"Topics Found\"");
            lines.push_back("key \"Topics Found\" esc");
        }
        if (next == 4)
            movingAfter = win16::MovingWindow();
        if (next >= lines.size())
            return false;
        line = lines[next++];
        return true;
    });
    ASSERT_TRUE(runner.Run()) << transcript.str();
    EXPECT_FALSE(movingAfter);
    EXPECT_TRUE(Has("at " + std::to_string(before.left) + "," + std::to_string(before.top) + " size"))
        << transcript.str();
    EXPECT_EQ(win16::automation::Find("Topics Found"), HWND{}) << "Esc reached the dialog: no move was under way";
}

INSTANTIATE_TEST_SUITE_P(BothVersions, HelpWindowFrame, ::testing::Values("3.10", "3.95"),
                         [](const auto &info) { return std::string(info.param[2] == '1' ? "Windows31" : "Windows95"); });

} // namespace
