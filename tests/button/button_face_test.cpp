// What the button looks like on the screen, raised and pressed, and that painting leaves no
// GDI object behind.
#include "button_topic_fixture.h"

namespace buttontest {
namespace {

class ButtonFaceTest : public ButtonTopicTest {
protected:
    void SetUp() override {
        ButtonTopicTest::SetUp();
        ASSERT_NE(Open({"Paper|CB(`p', `P', `JC()')"}), nullptr);
        button = Buttons().at(0);
        w = instance->embeddedWindows()[0].width;
        h = instance->embeddedWindows()[0].height;
        ASSERT_EQ(h, 20);
    }

    // The pixels of the face that are not the grey, inside the given box.
    static int NonGrey(const win16::Raster &face, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += ColourAt(face, x, y) != kGrey;
        return n;
    }

    HWND button{};
    int w = 0, h = 0;
};

TEST_F(ButtonFaceTest, RaisedFaceHasWhiteTopLeftAndBlackBottomRightEdges) {
    win16::Raster face = Shown(button);
    ASSERT_EQ(face.width, w);
    ASSERT_EQ(face.height, h);

    EXPECT_EQ(ColourAt(face, 0, 0), kWhite);
    EXPECT_EQ(ColourAt(face, w / 2, 0), kWhite);
    EXPECT_EQ(ColourAt(face, 0, h / 2), kWhite);
    EXPECT_EQ(ColourAt(face, 0, h - 1), kWhite) << "the bottom-left pixel takes the second pen";
    EXPECT_EQ(ColourAt(face, w - 1, 0), kGrey) << "the top-right pixel keeps the face colour";
    EXPECT_EQ(ColourAt(face, w / 2, h - 1), kBlack);
    EXPECT_EQ(ColourAt(face, w - 1, h / 2), kBlack);
    EXPECT_EQ(ColourAt(face, w - 1, h - 1), kBlack);
    EXPECT_EQ(ColourAt(face, 1, 1), kGrey);
    EXPECT_EQ(ColourAt(face, w - 2, h - 2), kGrey);
    EXPECT_EQ(NonGrey(face, 1, 1, 9, 3), 0) << "no focus rectangle on a raised face";
    EXPECT_GT(NonGrey(face, 2, 2, w - 2, h - 2), 0) << "no caption written";
}

TEST_F(ButtonFaceTest, PressedFaceIsSunkenWithTheCaptionMovedAndAFocusRectangle) {
    win16::Raster raised = Shown(button);
    Post(button, WM_LBUTTONDOWN, 5, 5);
    win16::Raster pressed = Shown(button);

    EXPECT_EQ(ColourAt(pressed, 0, 0), kBlack);
    EXPECT_EQ(ColourAt(pressed, w / 2, 0), kBlack);
    EXPECT_EQ(ColourAt(pressed, 0, h - 1), kBlack);
    EXPECT_EQ(ColourAt(pressed, w - 1, 0), kGrey);
    EXPECT_EQ(ColourAt(pressed, w / 2, h - 1), kWhite);
    EXPECT_EQ(ColourAt(pressed, w - 1, h / 2), kWhite);
    EXPECT_EQ(ColourAt(pressed, w - 1, h - 1), kWhite);
    // The dotted rectangle (3, 3)-(w-2, h-2) on its top row, left of the caption; nothing
    // outside it.
    EXPECT_GT(NonGrey(pressed, 3, 3, 9, 4), 0);
    EXPECT_EQ(NonGrey(pressed, 1, 1, w - 1, 3), 0);
    EXPECT_EQ(NonGrey(pressed, w - 2, 1, w - 1, h - 1), 0);

    // The caption, away from the dotted lines, moved one pixel right and down.
    int compared = 0;
    for (int y = 4; y < h - 5; ++y)
        for (int x = 4; x < w - 6; ++x) {
            ++compared;
            EXPECT_EQ(pressed.At(x + 1, y + 1), raised.At(x, y)) << "at " << x << "," << y;
        }
    ASSERT_GT(compared, 0);
    EXPECT_GT(NonGrey(raised, 4, 4, w - 6, h - 5), 0) << "the comparison saw no caption";
}

TEST_F(ButtonFaceTest, PaintingLeavesNoGdiObjectBehind) {
    const int objects = win16::LiveGdiObjects();
    const int contexts = win16::LiveDeviceContexts();
    for (int i = 0; i < 5; ++i) {
        Post(button, WM_LBUTTONDOWN, 5, 5);
        win16::TaskScope scope(instance->task());
        InvalidateRect(button, nullptr, TRUE);
        UpdateWindow(button);
    }
    win16::UpdateScreen();
    EXPECT_EQ(win16::LiveGdiObjects(), objects);
    EXPECT_EQ(win16::LiveDeviceContexts(), contexts);
}

} // namespace
} // namespace buttontest
