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

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr DWORD kActiveCaption = 0x000080;

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

POINT Middle(const RECT &r) { return POINT{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)}; }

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
    // A point of the screen as the steps name it: "Printer Help" and the point counted from
    // its client area's corner, where the window stands now.
    std::string OnApp(POINT screen) const {
        ScreenToClient(app, &screen);
        return "\"Printer Help\" " + At(screen.x, screen.y);
    }
    // A drag by the pointer from one point of the screen to another, a step each.
    std::vector<std::string> Drag(POINT from, POINT to) const {
        return {"press " + OnApp(from), "drag " + OnApp(POINT{int16_t((from.x + to.x) / 2), int16_t((from.y + to.y) / 2)}),
                "drag " + OnApp(to), "release"};
    }
    std::vector<std::string> Click(POINT at) const { return {"press " + OnApp(at), "release"}; }
    // Where the pointer takes the caption: its middle, 12 pixels below the window's top.
    POINT Caption() const {
        RECT r;
        GetWindowRect(app, &r);
        return POINT{int16_t((r.left + r.right) / 2), int16_t(r.top + 12)};
    }

    HWND app{};
    RECT start{};
    std::vector<DWORD> first;
    std::ostringstream transcript;
};

TEST_P(HelpWindowFrame, MovedSizedMaximizedMinimizedAndRestoredItShowsWhatAFreshRepaintShows) {
    namespace au = win16::automation;
    const std::string place = "at " + std::to_string(start.left) + "," + std::to_string(start.top) + " size " +
                              std::to_string(start.right - start.left) + "x" + std::to_string(start.bottom - start.top);
    const POINT corner{int16_t(start.right - 2), int16_t(start.bottom - 2)};
    const POINT smaller{int16_t(corner.x - 68), int16_t(corner.y - 48)};
    auto join = [](std::vector<std::string> a, const std::vector<std::string> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char *what;
        std::function<std::vector<std::string>()> lines; // made when the case comes
        std::string seen; // in the output of the last line, a where step
        bool backAtTheStart;
    } cases[] = {
        {"dragged down by its caption",
         [&] { return Drag(Caption(), POINT{int16_t(Caption().x + 40), int16_t(Caption().y + 18)}); },
         "at " + std::to_string(start.left + 40) + "," + std::to_string(start.top + 18) + " size", false},
        {"dragged back: the second move",
         [&] { return Drag(Caption(), POINT{int16_t(Caption().x - 40), int16_t(Caption().y - 18)}); }, place, true},
        {"moved away and back by two move steps",
         [&] { return std::vector<std::string>{"move \"Printer Help\" 100 60", "move \"Printer Help\" " + At(start.left, start.top)}; },
         place, true},
        {"sized smaller by its corner", [&] { return Drag(corner, smaller); },
         "size " + std::to_string(start.right - start.left - 68) + "x" + std::to_string(start.bottom - start.top - 48), false},
        {"sized back", [&] { return Drag(smaller, corner); }, place, true},
        {"maximized by its box", [&] { return Click(Middle(au::MaximizeBox(app))); }, "at -4,-4 size 648x488 maximized", false},
        {"restored by the same box", [&] { return Click(Middle(au::MaximizeBox(app))); }, place, true},
        {"maximized by a double click on the caption", [&] { return std::vector<std::string>{"dblclickat " + OnApp(Caption())}; },
         "maximized", false},
        {"restored by a double click on the caption", [&] { return std::vector<std::string>{"dblclickat " + OnApp(Caption())}; },
         place, true},
        {"minimized by its box", [&] { return Click(Middle(au::MinimizeBox(app))); }, "size 75x50 minimized", false},
        {"restored by a double click on its icon", [&] { return std::vector<std::string>{"dblclickat \"Printer Help\" 37 16"}; },
         place, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        transcript.str("");
        ASSERT_TRUE(Run(join(c.lines(), {"where \"Printer Help\""}))) << transcript.str();
        std::string last = transcript.str().substr(transcript.str().rfind("> where"));
        EXPECT_NE(last.find(c.seen), std::string::npos) << transcript.str();
        if (c.backAtTheStart) {
            EXPECT_TRUE(ShowsTheFirstPicture());
        }
        if (HasFailure())
            return;
    }
}

// While the corner is held the window stays and an outline follows the pointer; maximized, the
// caption bar runs along the whole top of the screen; minimized, the icon and its title stand
// at the bottom left and nothing else of the window shows.
TEST_P(HelpWindowFrame, TheOutlineFollowsThePointerMaximizedItFillsTheScreenAndMinimizedItIsAnIcon) {
    namespace au = win16::automation;
    const POINT corner{int16_t(start.right - 2), int16_t(start.bottom - 2)};
    int outline = -1;
    std::vector<DWORD> during;
    std::vector<std::string> lines = {"press " + OnApp(corner), "drag " + OnApp(POINT{int16_t(corner.x + 30), int16_t(corner.y + 20)})};
    size_t next = 0;
    viewer::ScriptRunner runner(*view, transcript);
    runner.SetLineSource([&](std::string &line) {
        if (next == 2) { // the outline stands 30 right and 20 below the window's corner
            win16::UpdateScreen();
            const win16::Raster &screen = win16::ScreenRaster();
            outline = 0;
            for (int x = start.left + 10; x < start.right; ++x)
                outline += screen.At(x, start.bottom + 18) != first[size_t(start.bottom + 18) * 640 + size_t(x)];
            lines.push_back("release");
        }
        if (next >= lines.size())
            return false;
        line = lines[next++];
        return true;
    });
    ASSERT_TRUE(runner.Run()) << transcript.str();
    EXPECT_EQ(outline, (start.right - start.left - 10) / 2) << "every other pixel of the outline's bottom edge inverted";
    RECT r;
    GetWindowRect(app, &r);
    EXPECT_EQ(r.right, start.right + 30) << "the release puts the window there";

    ASSERT_TRUE(Run(Click(Middle(au::MaximizeBox(app))))) << transcript.str();
    win16::UpdateScreen();
    const win16::Raster &screen = win16::ScreenRaster();
    int caption = 0;
    for (int x = 20; x < 620; ++x)
        caption += screen.At(x, 2) == kActiveCaption;
    EXPECT_GT(caption, 500) << "the caption bar along the top";
    ASSERT_TRUE(Run(Click(Middle(au::MaximizeBox(app))))) << transcript.str();
    ASSERT_TRUE(Run(Click(Middle(au::MinimizeBox(app))))) << transcript.str();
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
    std::vector<std::string> lines = {"click \"Printer Help\" 101"};
    size_t next = 0;
    viewer::ScriptRunner runner(*view, transcript);
    runner.SetLineSource([&](std::string &line) {
        if (next == 1) { // the Topics Found dialog is open: one step clicks its caption
            HWND dialog = win16::automation::Find("Topics Found");
            GetWindowRect(dialog, &before);
            POINT at{int16_t((before.left + before.right) / 2), int16_t(before.top + 10)};
            win16::automation::PointerClick(at.x, at.y);
            POINT away{int16_t(at.x + 50), int16_t(at.y + 40)};
            ScreenToClient(dialog, &away);
            lines.push_back("where \"Topics Found\"");
            lines.push_back("drag \"Topics Found\" " + At(away.x, away.y)); // the pointer moves on
            lines.push_back("where \"Topics Found\"");
            lines.push_back("key \"Topics Found\" esc");
        }
        if (next == 2)
            movingAfter = win16::MovingWindow();
        if (next >= lines.size())
            return false;
        line = lines[next++];
        return true;
    });
    ASSERT_TRUE(runner.Run()) << transcript.str();
    EXPECT_FALSE(movingAfter);
    std::string at = "at " + std::to_string(before.left) + "," + std::to_string(before.top) + " size";
    size_t first = transcript.str().find(at);
    EXPECT_NE(first, std::string::npos) << transcript.str();
    EXPECT_NE(transcript.str().find(at, first + 1), std::string::npos) << "the pointer's move moved it\n" << transcript.str();
    EXPECT_EQ(win16::automation::Find("Topics Found"), HWND{}) << "Esc reached the dialog: no move was under way";
}

INSTANTIATE_TEST_SUITE_P(BothVersions, HelpWindowFrame, ::testing::Values("3.10", "3.95"),
                         [](const auto &info) { return std::string(info.param[2] == '1' ? "Windows31" : "Windows95"); });

} // namespace
