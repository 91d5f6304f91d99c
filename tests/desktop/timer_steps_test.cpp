// Time in scripts, on the sample help project with both libraries: `wait` steps let virtual
// time pass inside the Full Text Search dialog, so the caret blinks in the field typed into,
// a held scroll arrow scrolls the found list row after row, and a drag held below the list
// scrolls it on its timer; the same script gives the same screen at every run.
#include "png_read.h"
#include "sample_screen_fixture.h"

#include <script.h>
#include <test_support.h>
#include <viewer.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::ReadPng;

// The found list of the dialog (id 103): 197 x 64 dialog units, whole rows of 13 pixels, so
// 7 rows show with a 17-pixel scroll bar at the right; its client area is 325 x 91 pixels.
constexpr int kListClientWidth = 325;
constexpr int kListClientHeight = 91;
const std::string kDownArrow = std::to_string(kListClientWidth + 8) + " " + std::to_string(kListClientHeight - 8);

// "the" in All Text finds 16 topics: 9 more than the list shows.
const std::vector<std::string> kSearch = {"click \"Printer Help\" 91", "type \"Full Text Search\" 102 the",
                                          "click \"Full Text Search\" 114", "key \"Full Text Search\" enter"};

class TimerSteps : public qvtest::SampleScreenTest {
protected:
    bool Run(std::vector<std::string> lines) {
        lines.insert(lines.begin(), "open " + SampleHelpFile());
        lines.push_back("key \"Full Text Search\" esc");
        viewer::ScriptRunner runner(*view, transcript);
        runner.SetLines(lines);
        return runner.Run();
    }
    std::string Png(const std::string &name) const { return (files / name).string(); }

    std::ostringstream transcript;
    qvtest::TempDir files;
};

TEST_F(TimerSteps, TheCaretBlinksInTheFieldAcrossWaitSteps) {
    std::vector<std::string> lines = {"click \"Printer Help\" 91", "type \"Full Text Search\" 102 paper",
                                      "key \"Full Text Search\" left"};
    const char *shots[] = {"at0.png", "at530.png", "at1060.png", "at1100.png"};
    const int waits[] = {0, 530, 530, 40};
    for (int i = 0; i < 4; ++i) {
        lines.push_back("wait " + std::to_string(waits[i]));
        lines.push_back("screenshot \"Full Text Search\"/102 " + Png(shots[i]));
    }
    ASSERT_TRUE(Run(lines)) << transcript.str();
    win16::Raster on = ReadPng(Png("at0.png")), off = ReadPng(Png("at530.png"));
    ASSERT_GT(on.width, 100);
    EXPECT_EQ(ReadPng(Png("at1060.png")).pixels, on.pixels) << "on again after a whole blink";
    EXPECT_EQ(ReadPng(Png("at1100.png")).pixels, on.pixels) << "still on 40 ms later";
    // Off, the field lacks one column of inverted pixels, before the "r" of "paper".
    int left = on.width, right = -1, rows = 0;
    for (int y = 0; y < on.height; ++y) {
        bool row = false;
        for (int x = 0; x < on.width; ++x)
            if (on.At(x, y) != off.At(x, y)) {
                EXPECT_EQ(on.At(x, y), ~off.At(x, y) & 0xFFFFFF) << "inverted at " << x << "," << y;
                left = std::min(left, x);
                right = std::max(right, x);
                row = true;
            }
        rows += row;
    }
    EXPECT_EQ(left, right) << "a caret one pixel wide";
    EXPECT_EQ(rows, 13) << "a line of MS Sans Serif 8 high";
    EXPECT_GT(left, 20);
    EXPECT_LT(left, 40) << "after \"pape\", near the start of the field";
}

struct HoldCase {
    const char *name;
    std::vector<std::string> steps; // after the search
    std::string expected;
};

TEST_F(TimerSteps, HeldTheMouseScrollsTheFoundListOverWaitSteps) {
    const std::string press = "press \"Full Text Search\"/103 ";
    const HoldCase cases[] = {
        {"a click on the arrow scrolls a row", {press + kDownArrow, "release"}, "selection=0 top=1"},
        {"held just under the first repeat, still one", {press + kDownArrow, "wait 399", "release"},
         "selection=0 top=1"},
        {"held 600 ms: again at 400, 500 and 600", {press + kDownArrow, "wait 300", "wait 300", "release"},
         "selection=0 top=4"},
        {"held long: down to the last page and no further", {press + kDownArrow, "wait 5000", "release"},
         "selection=0 top=9"},
        {"a drag below the list selects and scrolls on a timer",
         {press + "40 6", "drag \"Full Text Search\"/103 40 " + std::to_string(kListClientHeight + 5), "wait 300",
          "release"},
         "selection=10 top=4"},
    };
    for (const HoldCase &c : cases) {
        SCOPED_TRACE(c.name);
        transcript.str("");
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
        std::vector<std::string> lines = kSearch;
        lines.insert(lines.end(), c.steps.begin(), c.steps.end());
        lines.push_back("show \"Full Text Search\"");
        ASSERT_TRUE(Run(lines)) << transcript.str();
        std::string shown = transcript.str().substr(transcript.str().rfind("  103 ListBox"));
        EXPECT_NE(shown.find(c.expected), std::string::npos) << shown;
    }
}

TEST_F(TimerSteps, AWaitMustBeANumberOfMilliseconds) {
    for (const char *bad : {"wait", "wait soon", "wait -5"}) {
        SCOPED_TRACE(bad);
        transcript.str("");
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
        viewer::ScriptRunner runner(*view, transcript);
        runner.SetLines({bad});
        EXPECT_FALSE(runner.Run());
        EXPECT_NE(runner.failure().find("the time to wait"), std::string::npos) << runner.failure();
    }
}

} // namespace
