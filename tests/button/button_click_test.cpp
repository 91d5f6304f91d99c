// Clicking a button in a topic: the macro reaches the viewer with an empty help file and
// runs there; press and release are taken wherever they happen.
#include "button_topic_fixture.h"

namespace buttontest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ButtonClickTest = ButtonTopicTest;

TEST_F(ButtonClickTest, AClickSendsTheMacroWithAnEmptyHelpFileAndTheJumpHappens) {
    ASSERT_NE(Open({"Next topic|JI(`', `second')"}), nullptr);
    ASSERT_EQ(Buttons().size(), 1u);
    // The library now knows the help file, and still the button sends an empty one.
    ASSERT_TRUE(instance->RunMacro("W95stat(hwndContext, lTopicNo, hwndApp, qchPath)"));
    viewer->log().Clear();

    win16::automation::ClickAt(Buttons()[0], 5, 5);

    EXPECT_THAT(MacrosAndJumps(), ElementsAre("macro [] JI(`', `second')", "jump second"));
    EXPECT_EQ(instance->topicNumber(), 1);
    EXPECT_TRUE(instance->embeddedWindows().empty()); // the button went with its topic
}

TEST_F(ButtonClickTest, EachButtonSendsItsOwnMacroAndADoubleClickSendsItTwice) {
    ASSERT_NE(Open({"One|Print()", "Two|CB(`two', `Two', `JC()')"}), nullptr);
    ASSERT_EQ(Buttons().size(), 2u);
    viewer->log().Clear();
    HWND one = Buttons()[0], two = Buttons()[1];

    win16::automation::ClickAt(two, 3, 3);
    win16::automation::ClickAt(one, 3, 3);
    win16::automation::ClickAt(one, 3, 3);

    EXPECT_THAT(Macros(), ElementsAre("CB(`two', `Two', `JC()')", "Print()", "Print()"));
    EXPECT_EQ(viewer->log().OfKind("print").size(), 2u);
}

TEST_F(ButtonClickTest, ReleasingOutsideSendsNothingAndLeavesTheFacePressed) {
    ASSERT_NE(Open({"Extra|CB(`extra', `Extra', `JC()')"}), nullptr);
    HWND button = Buttons()[0];
    viewer->log().Clear();

    Post(button, WM_LBUTTONDOWN, 4, 4);
    Post(instance->topicWindow(), WM_LBUTTONUP, 300, 300); // where the topic has no hotspot
    win16::UpdateScreen();

    EXPECT_THAT(Macros(), IsEmpty());
    win16::Raster face = Shown(button);
    EXPECT_EQ(ColourAt(face, 0, 0), kBlack) << "not drawn pressed";

    Post(button, WM_LBUTTONUP, 4, 4);
    win16::UpdateScreen();

    EXPECT_THAT(Macros(), ElementsAre("CB(`extra', `Extra', `JC()')"));
    EXPECT_NE(instance->bar().Find("extra"), nullptr) << "the macro did not run";
    EXPECT_EQ(ColourAt(Shown(button), 0, 0), kWhite) << "not drawn raised again";
}

TEST_F(ButtonClickTest, AReleaseWithoutAPressOverTheButtonStillSendsTheMacro) {
    ASSERT_NE(Open({"Extra|CB(`extra', `Extra', `JC()')"}), nullptr);
    HWND button = Buttons()[0];
    viewer->log().Clear();

    Post(instance->topicWindow(), WM_LBUTTONDOWN, 300, 300);
    Post(button, WM_LBUTTONUP, 4, 4);

    EXPECT_THAT(Macros(), ElementsAre("CB(`extra', `Extra', `JC()')"));
}

TEST_F(ButtonClickTest, ButtonsStayIndependentAfterTheFirstIsDestroyed) {
    ASSERT_NE(Open({"First|CB(`a', `A', `JC()')", "Second one|CB(`b', `B', `JC()')",
                    "Third|CB(`c', `C', `JC()')"}),
              nullptr);
    std::vector<HWND> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    const int secondWidth = instance->embeddedWindows()[1].width;
    const int thirdWidth = instance->embeddedWindows()[2].width;
    ASSERT_NE(secondWidth, thirdWidth);
    {
        win16::TaskScope scope(instance->task());
        ASSERT_TRUE(DestroyWindow(buttons[0]));
    }
    viewer->log().Clear();

    HDC screen = GetDC(HWND{});
    EXPECT_EQ(QuerySize(buttons[1], screen).width, secondWidth);
    EXPECT_EQ(QuerySize(buttons[2], screen).width, thirdWidth);
    ReleaseDC(HWND{}, screen);

    Post(buttons[2], WM_LBUTTONDOWN, 2, 2);
    win16::UpdateScreen();
    EXPECT_EQ(ColourAt(Shown(buttons[2]), 0, 0), kBlack) << "the third is not drawn pressed";
    EXPECT_EQ(ColourAt(Shown(buttons[1]), 0, 0), kWhite) << "the second is drawn pressed too";

    Post(buttons[1], WM_LBUTTONUP, 2, 2);
    Post(buttons[2], WM_LBUTTONUP, 2, 2);
    EXPECT_THAT(Macros(), ElementsAre("CB(`b', `B', `JC()')", "CB(`c', `C', `JC()')"));
}

} // namespace
} // namespace buttontest

namespace buttontest {
namespace {

// The list of live buttons holds 500; a button beyond them has no record: it takes no room
// in the topic and its clicks send nothing, while the others work on.
TEST_F(ButtonTopicTest, AButtonBeyondTheListsCapacityIsInert) {
    std::vector<std::string> data;
    for (int i = 0; i < 501; ++i)
        data.push_back("Button " + std::to_string(i) + "|CB(`b" + std::to_string(i) + "', `B', `JC()')");
    ASSERT_NE(Open(data), nullptr);
    const auto &windows = instance->embeddedWindows();
    ASSERT_EQ(windows.size(), 501u);
    EXPECT_GT(windows[499].width, 0);
    EXPECT_EQ(windows[500].width, 0);
    EXPECT_EQ(windows[500].height, 0);
    viewer->log().Clear();

    Post(windows[500].hwnd, WM_LBUTTONDOWN, 0, 0);
    Post(windows[500].hwnd, WM_LBUTTONUP, 0, 0);
    Post(windows[499].hwnd, WM_LBUTTONDOWN, 1, 1);
    Post(windows[499].hwnd, WM_LBUTTONUP, 1, 1);

    EXPECT_THAT(Macros(), ::testing::ElementsAre("CB(`b499', `B', `JC()')"));
}

} // namespace
} // namespace buttontest
