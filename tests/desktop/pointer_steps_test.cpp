// The script steps that act through the pointer, on the sample help project with both
// libraries: a click reaches only what a person could point at (a covered, hidden or
// outside control fails the step, naming why), windows inside windows are reached by a
// path, clickat and move act on any window, and a screenshot shows the screen as it stands.
#include "sample_screen_fixture.h"

#include <script.h>
#include <test_support.h>
#include <viewer.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <png.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class PointerSteps : public qvtest::SampleScreenTest {
protected:
    // Runs the lines (after opening the sample, the first time); false when a step failed.
    bool Run(std::vector<std::string> lines) {
        if (!opened) {
            lines.insert(lines.begin(), "open " + SampleHelpFile());
            opened = true;
        }
        viewer::ScriptRunner runner(*view, transcript);
        runner.SetLines(lines);
        bool ok = runner.Run();
        failure = runner.failure();
        return ok;
    }
    bool Has(const std::string &text) const { return transcript.str().find(text) != std::string::npos; }

    bool opened = false;
    std::ostringstream transcript;
    std::string failure;
    qvtest::TempDir files;
};

TEST_F(PointerSteps, AStepThatNoPersonCouldDoFailsSayingWhy) {
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        std::string why;
    } cases[] = {
        {"the OK button of the search dialog lies outside it",
         {"click \"Printer Help\" 91", "click \"Full Text Search\" 1"},
         "line 3: cannot click: Button 1 \"OK\" lies outside the"},
        {"a hidden control", {"click \"Printer Help\" 91", "type \"Full Text Search\" 102 jam", "click \"Full Text Search\" 160"},
         "line 4: cannot click: Button 160 is hidden"},
        {"a control of the help window under the dialog",
         {"click \"Printer Help\" 91", "click \"Printer Help\" 101"},
         "line 3: cannot click: Button 101 \"&Related\" is covered at ("},
        {"an operator while its term is empty", {"click \"Printer Help\" 91", "select \"Full Text Search\" 107 1"},
         "line 3: cannot select: ComboBox 107 \"AND\" is disabled: its list does not drop down"},
        {"a window path that leads nowhere", {"click \"Printer Help\"/MS_WINTOPIC/QVMCI"},
         "line 2: \"Printer Help\"/MS_WINTOPIC has no window \"QVMCI\" inside it"},
        {"a point beside the window", {"clickat \"Printer Help\"/MS_WINTOPIC/QVBTN 500 5"},
         "line 2: cannot click: the point 500, 5 lies outside the client area of QVBTN 512"},
        {"a point of the button under the dialog", {"click \"Printer Help\" 91", "clickat \"Printer Help\" 5 5"},
         "line 3: cannot click: the window \"Printer Help\" (MS_WINHELP) is covered at ("},
        {"a negative size", {"move \"Printer Help\" 10 10 -5 40"}, "line 2: a window's width and height cannot be negative"},
        {"an unknown key", {"key \"Printer Help\" f13"}, "line 2: key: no key is called \"f13\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        transcript.str("");
        opened = false;
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
        EXPECT_FALSE(Run(c.lines));
        EXPECT_EQ(failure.rfind(c.why, 0), 0u) << failure;
        // What is left open waits for input no more.
        win16::SetInputSource(nullptr);
        for (const auto &w : win16::automation::Windows())
            if (w.isDialog)
                win16::automation::Close(w.hwnd);
    }
}

TEST_F(PointerSteps, TheEmbeddedButtonIsClickedThroughItsPathAndAtAPointOfIt) {
    for (const std::string click : {"click \"Printer Help\"/MS_WINTOPIC/QVBTN", "click \"Printer Help\"/MS_WINTOPIC/QVBTN#1",
                                    "clickat \"Printer Help\"/MS_WINTOPIC/QVBTN 4 4"}) {
        SCOPED_TRACE(click);
        transcript.str("");
        ASSERT_TRUE(Run({click, "show active", "key active esc"})) << transcript.str();
        // The button of the contents topic runs QVTOPICS(0): the Contents dialog opens.
        EXPECT_TRUE(Has("log: macro file=")) << transcript.str();
        EXPECT_TRUE(Has("QVTOPICS(0)")) << transcript.str();
        EXPECT_TRUE(Has("class=#32770 visible enabled")) << transcript.str();
    }
}

TEST_F(PointerSteps, MoveTakesAWindowAndItsSize) {
    ASSERT_TRUE(Run({"move \"Printer Help\" 20 25", "move \"Printer Help\" 30 35 400 300",
                     "move \"Printer Help\"/MS_WINTOPIC/QVBTN 10 40"}))
        << transcript.str();
    EXPECT_TRUE(Has("at 20,25 size 440x400")) << transcript.str();
    EXPECT_TRUE(Has("at 30,35 size 400x300")) << transcript.str();
    HWND app = win16::automation::Find("Printer Help");
    ASSERT_NE(app, HWND{});
    RECT rc;
    GetWindowRect(app, &rc);
    EXPECT_EQ(rc.left, 30);
    EXPECT_EQ(rc.right - rc.left, 400);
}

// What waits to be painted is painted for the picture, and nothing else is: pixels that no
// window will paint again (stale ones) stay in it, as they stay on the screen.
TEST_F(PointerSteps, AScreenshotShowsTheScreenAsItStands) {
    ASSERT_TRUE(Run({"topic"})) << transcript.str();
    LeaveStalePixelsOnPurpose();
    win16::UpdateScreen();
    win16::Raster &screen = win16::ScreenRaster();
    for (int y = 200; y < 210; ++y)
        for (int x = 100; x < 120; ++x)
            screen.At(x, y) = 0xFF0000; // on the help window's topic, drawn by nobody
    std::string file = (files / "screen.png").string();
    ASSERT_TRUE(Run({"screenshot screen " + file})) << transcript.str();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr));
    size_t at = (size_t(205) * image.width + 110) * 3;
    EXPECT_EQ(bytes[at], 0xFF);
    EXPECT_EQ(bytes[at + 1], 0);
    EXPECT_EQ(bytes[at + 2], 0);
}

// A full-text search done with the pointer and the keys: the controls inside the three
// group boxes take their clicks, the operators are chosen in their dropped lists, and a
// found topic is double-clicked.
TEST_F(PointerSteps, AFullTextSearchWithTheMouse) {
    ASSERT_TRUE(Run({
        "click \"Printer Help\" 91",
        "type \"Full Text Search\" 102 paper",
        "select \"Full Text Search\" 106 1",        // OR, chosen in the dropped list
        "type \"Full Text Search\" 104 jam",
        "key \"Full Text Search\" tab",              // to the second operator
        "key \"Full Text Search\" alt+down",         // Alt+Down drops its list
        "key \"Full Text Search\" down",
        "key \"Full Text Search\" enter",            // chooses; it is not the dialog's Enter
        "click \"Full Text Search\" 115",            // Titles Only, inside Options
        "click \"Full Text Search\" 114",            // All Text again
        "click \"Full Text Search\" 109",            // Match Case
        "click \"Full Text Search\" 109",
        "show \"Full Text Search\"",
        "click \"Full Text Search\" 120",            // Find
        "show \"Full Text Search\"",
        "dblclick \"Full Text Search\" 103 1",       // a found topic
        "windows",
    })) << transcript.str();
    std::string t = transcript.str();
    EXPECT_TRUE(Has("106 ComboBox \"OR\" enabled visible")) << t;
    EXPECT_TRUE(Has("107 ComboBox \"OR\" enabled visible")) << t;
    EXPECT_TRUE(Has("114 Button \"A&ll Text\" enabled visible checked=1")) << t;
    EXPECT_TRUE(Has("109 Button \"&Match Case\" enabled visible checked=0")) << t;
    EXPECT_TRUE(Has("175 Static \"\" enabled visible")) << "Enter in the dropped list ran Find\n" << t;
    EXPECT_TRUE(Has("175 Static \"9 Topics Found\"")) << t;
    EXPECT_TRUE(Has("log: jump file=")) << t;
    EXPECT_FALSE(Has("\"Full Text Search\" class=#32770 visible dialog")) << "the dialog ended with the double click\n" << t;
}

} // namespace
