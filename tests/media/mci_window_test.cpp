// The MCI window of the stand-in as a reader of the topic sees it: a dark picture with the
// file name, and under it the play bar with its play triangle unless there is none.
#include "media_topic_fixture.h"

namespace mediatest {
namespace {

class MciWindowTest : public MediaTopicTest {
protected:
    // The colour the screen shows at a point of a window's client area.
    static COLORREF ClientColour(HWND window, int x, int y) {
        POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(window, &p);
        return win16::ToColor(win16::ScreenRaster().At(p.x, p.y));
    }
    // Client pixels of a row that are not the given colour. (The embedded window, as large as
    // the client area, clips the right and bottom edges of the MCI window inside its border.)
    static int Differing(HWND window, int y, int width, COLORREF colour) {
        int count = 0;
        for (int x = 0; x < width; ++x)
            count += ClientColour(window, x, y) != colour;
        return count;
    }
};

constexpr COLORREF kDark = RGB(32, 32, 32);
constexpr COLORREF kGrey = RGB(192, 192, 192);

TEST_F(MciWindowTest, ShowsTheFileNameOnTheDarkPictureAndAPlayBarBelow) {
    ASSERT_NE(Open({"|film.avi"}), nullptr);
    const win16::MciWindowRecord *mci = MciOf(MediaWindows()[0]);
    ASSERT_NE(mci, nullptr);
    HWND window = mci->window;
    RECT client;
    GetClientRect(window, &client);
    ASSERT_EQ(client.right, 160);
    ASSERT_EQ(client.bottom, 146);

    EXPECT_EQ(ClientColour(window, 2, 2), kDark);
    EXPECT_EQ(Differing(window, 10, 150, kDark), 0) << "the top of the picture is not plain";
    EXPECT_GT(Differing(window, 60, 150, kDark), 0) << "no file name across the picture";
    EXPECT_EQ(ClientColour(window, 80, 140), kGrey);
    EXPECT_EQ(ClientColour(window, 9, 133), RGB(0, 0, 0)) << "no play triangle";
}

TEST_F(MciWindowTest, WithoutPlayBarThePictureIsAllThereIs) {
    ASSERT_NE(Open({"noplaybar|film.avi"}), nullptr);
    const win16::MciWindowRecord *mci = MciOf(MediaWindows()[0]);
    ASSERT_NE(mci, nullptr);
    RECT client;
    GetClientRect(mci->window, &client);
    EXPECT_EQ(client.right, 160);
    EXPECT_EQ(client.bottom, 120);
    EXPECT_EQ(ClientColour(mci->window, 2, 118), kDark);
}

TEST_F(MciWindowTest, CloseStopsThePlaybackAndTakesTheWindowAway) {
    ASSERT_NE(Open({"play repeat|film.avi"}), nullptr);
    const win16::MciWindowRecord *mci = MciOf(MediaWindows()[0]);
    ASSERT_NE(mci, nullptr);
    ASSERT_TRUE(mci->playing);
    HWND window = mci->window;
    {
        win16::TaskScope scope(instance->task());
        SendMessage(window, WM_CLOSE, 0, 0);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(mci->closes, 1);
    EXPECT_FALSE(mci->opened);
    EXPECT_FALSE(mci->playing);
    EXPECT_TRUE(mci->destroyed);
    EXPECT_TRUE(mci->repeat);
}

TEST_F(MciWindowTest, ForgettingDestroyedWindowsKeepsTheLiveOnes) {
    ASSERT_NE(Open({"|film.avi", "|other.avi"}), nullptr);
    ASSERT_EQ(win16::MciWindows().size(), 2u);
    HWND first = MciOf(MediaWindows()[0])->window;
    HWND second = MciOf(MediaWindows()[1])->window;
    {
        win16::TaskScope scope(instance->task());
        SendMessage(first, WM_CLOSE, 0, 0);
    }
    win16::ForgetDestroyedMciWindows();
    ASSERT_EQ(win16::MciWindows().size(), 1u);
    EXPECT_EQ(win16::MciWindows()[0].window, second);
    EXPECT_EQ(win16::FindMciWindow(first), nullptr);
    ASSERT_NE(win16::FindMciWindow(second), nullptr);
    EXPECT_EQ(win16::FindMciWindow(second)->file.substr(win16::FindMciWindow(second)->file.size() - 9), "other.avi");
}

TEST_F(MciWindowTest, NoWindowIsMadeWithoutAParent) {
    EXPECT_EQ(MCIWndCreate(HWND{}, HINSTANCE{}, WS_CHILD, "film.avi"), HWND{});
    EXPECT_EQ(MCIWndCreate(static_cast<HWND>(0x7777), HINSTANCE{}, WS_CHILD, "film.avi"), HWND{});
    EXPECT_TRUE(win16::MciWindows().empty());
}

} // namespace
} // namespace mediatest
