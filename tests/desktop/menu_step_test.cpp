// The menu step on the sample help project with both libraries, on Windows 3.1 and 95: it
// clicks the help window's menus as a person does, its pictures show the dropped menu in the
// version's colours and the check mark of Always on Top, the help window moved and sized
// shows its bar where it went and nothing stale, and a path that leads nowhere fails, naming
// what is there, with the menu closed again.
#include "png_read.h"
#include "sample_screen_fixture.h"

#include <script.h>
#include <win16/automation.h>

#include <sstream>

namespace {

namespace au = win16::automation;

int Count(const win16::Raster &r, const RECT &part, DWORD pixel) {
    int n = 0;
    for (int y = std::max<int>(part.top, 0); y < part.bottom && y < r.height; ++y)
        for (int x = std::max<int>(part.left, 0); x < part.right && x < r.width; ++x)
            n += r.At(x, y) == pixel;
    return n;
}

struct Version {
    const char *version;
    DWORD menu; // the menu's colour
};

class MenuStep : public qvtest::SampleScreenTest, public ::testing::WithParamInterface<Version> {
protected:
    bool Run(const std::vector<std::string> &lines) {
        viewer::ScriptRunner runner(*view, transcript);
        runner.SetLines(lines);
        bool ok = runner.Run();
        failure = runner.failure();
        return ok;
    }
    RECT Bar(const std::string &text) {
        for (const auto &item : au::MenuBar(au::Find("Printer Help")))
            if (item.text == text)
                return item.rect;
        ADD_FAILURE() << "no bar item " << text;
        return RECT{};
    }
    std::ostringstream transcript;
    std::string failure;
    qvtest::TempDir files;
};

TEST_P(MenuStep, ClicksTheMenusAndThePicturesShowThem) {
    const std::string fileMenu = (files / "file.png").string(), helpMenu = (files / "help.png").string();
    ASSERT_TRUE(Run({"version " + std::string(GetParam().version), "open " + SampleHelpFile(),
                     "move \"Printer Help\" 100 50 400 360", "menu \"Printer Help\" File",
                     "screenshot screen " + fileMenu, "key active esc", "key active esc",
                     "menu \"Printer Help\" Help>Always on Top", "menu \"Printer Help\" Help",
                     "screenshot screen " + helpMenu, "key active esc", "key active esc",
                     "menu \"Printer Help\" File>Print Topic", "expect log: print file="}))
        << failure << "\n" << transcript.str();
    RECT file = Bar("&File"), help = Bar("&Help");
    EXPECT_GE(file.left, 100) << "the bar moved with the window";
    EXPECT_GE(file.top, 50);

    // Dropped below File: the menu's colour with its black texts.
    win16::Raster open = qvtest::ReadPng(fileMenu);
    ASSERT_GT(open.width, 0);
    RECT below{file.left, int16_t(file.bottom + 2), int16_t(file.left + 90), int16_t(file.bottom + 60)};
    EXPECT_GT(Count(open, below, GetParam().menu), (below.right - below.left) * (below.bottom - below.top) / 2)
        << "no dropped menu below File";
    EXPECT_GT(Count(open, below, 0x000000), 60) << "its texts";
    // Always on Top checked: a mark at its left, where the closed File menu left nothing.
    win16::Raster checked = qvtest::ReadPng(helpMenu);
    RECT mark{int16_t(help.left + 1), int16_t(help.bottom + 1), int16_t(help.left + 14), int16_t(help.bottom + 18)};
    EXPECT_GT(Count(checked, mark, 0x000000), 6) << "no check mark";
    EXPECT_TRUE(au::Describe(au::Find("Printer Help")).topmost);
    std::string where;
    EXPECT_EQ(qvtest::StalePixels(&where), 0) << "stale pixels at " << where;
}

INSTANTIATE_TEST_SUITE_P(Versions, MenuStep,
                         ::testing::Values(Version{"3.10", 0xFFFFFF}, Version{"3.95", 0xC0C0C0}),
                         [](const auto &info) { return std::string(info.param.version[2] == '1' ? "Windows31" : "Windows95"); });

TEST_F(MenuStep, APathThatLeadsNowhereFailsNamingWhatIsThere) {
    struct Case {
        std::string line, why;
    } cases[] = {
        {"menu \"Printer Help\" Tools>Go", "line 2: \"Printer Help\" has no menu \"Tools\" (its bar: File, Edit, Bookmark, Help)"},
        {"menu \"Printer Help\" File>Nothing",
         "line 2: the menu \"File\" has no item \"Nothing\" (it has Open..., Print Topic, Exit)"},
        {"menu \"Printer Help\" File>Exit>Now", "line 2: the menu closed before \"File>Exit>Now\" was reached"},
        {"menu \"Printer Help\" File>>Exit", "line 2: menu takes a path of items"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
        transcript.str("");
        EXPECT_FALSE(Run({"open " + SampleHelpFile(), c.line}));
        EXPECT_EQ(failure.rfind(c.why, 0), 0u) << failure;
        EXPECT_TRUE(au::OpenMenus().empty()) << "the menu is left open";
    }
}

} // namespace
