// The script step "screenshot WINDOW FILE": a picture of one window (by caption or
// "active") or of the whole screen ("screen"), as the screen shows it; here of the Topics
// Found dialog that the "Related" button opens, with its list and selection.
#include "png_read.h"
#include "sample_screen_fixture.h"

#include <script.h>
#include <test_support.h>
#include <viewer.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::ReadPng;

int Count(const win16::Raster &r, DWORD pixel) {
    int n = 0;
    for (DWORD p : r.pixels)
        n += p == pixel;
    return n;
}

class ScreenshotStepTest : public qvtest::SampleScreenTest {
protected:
    // Runs the lines after opening the sample; false when a step failed.
    bool Run(const std::vector<std::string> &lines) {
        std::vector<std::string> all = {"open " + SampleHelpFile()};
        all.insert(all.end(), lines.begin(), lines.end());
        viewer::ScriptRunner runner(*view, transcript);
        runner.SetLines(all);
        return runner.Run();
    }
    std::string Png(const std::string &name) { return (files / name).string(); }

    std::ostringstream transcript;
    qvtest::TempDir files;
};

TEST_F(ScreenshotStepTest, ADialogsPictureShowsItsControlsTextsAndSelection) {
    ASSERT_TRUE(Run({"click \"Printer Help\" 101", "screenshot \"Topics Found\" " + Png("dialog.png"),
                     "screenshot active " + Png("active.png"), "screenshot screen " + Png("screen.png"),
                     "key active esc"}))
        << transcript.str();
    EXPECT_NE(transcript.str().find("saved " + Png("dialog.png")), std::string::npos) << transcript.str();

    win16::Raster dialog = ReadPng(Png("dialog.png"));
    win16::Raster active = ReadPng(Png("active.png"));
    win16::Raster screen = ReadPng(Png("screen.png"));
    ASSERT_GT(dialog.width, 200);
    EXPECT_EQ(dialog.pixels, active.pixels) << "the dialog is the active window";
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 480);
    // Grey (the CTL3D look on Windows 3.1), the white list, the selected row in the
    // highlight colour with white text, black text of the rows and the buttons.
    int area = dialog.width * dialog.height;
    EXPECT_GT(Count(dialog, 0xC0C0C0), area / 4);
    EXPECT_GT(Count(dialog, 0xFFFFFF), area / 4);
    EXPECT_GT(Count(dialog, 0x000080), dialog.width * 10) << "caption and selected row";
    EXPECT_GT(Count(dialog, 0x000000), 500) << "texts and frames";
}

TEST_F(ScreenshotStepTest, AMissingWindowOrFileIsAFailedStep) {
    struct Case {
        std::string step, why;
    } cases[] = {
        {"screenshot " + Png("x.png"), "screenshot takes a window"},
        {"screenshot \"No Such Window\" " + Png("x.png"), "no window \"No Such Window\" is open"},
        {"screenshot screen /nonexistent-folder/x.png", "cannot write the picture"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        transcript.str("");
        EXPECT_FALSE(Run({c.step}));
        EXPECT_NE(transcript.str().find(c.why), std::string::npos) << transcript.str();
        view.reset(); // closes the instance
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
    }
}

} // namespace
