// The MCI window of the stand-in as a reader of the topic sees it: a dark picture with the
// file name, and under it the play bar with its play triangle unless there is none.
#include "media_topic_fixture.h"

#include <win16/automation.h>

#include <functional>

namespace mediatest {
namespace {

std::string Le32(DWORD v) {
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}
std::string Chunk(const std::string &id, const std::string &data) { return id + Le32(DWORD(data.size())) + data; }

// An AVI film's header: RIFF "AVI ", a LIST hdrl with the main header avih.
std::string Avi(DWORD microsecondsPerFrame, DWORD frames) {
    std::string avih = Le32(microsecondsPerFrame) + Le32(0) + Le32(0) + Le32(0x10) + Le32(frames) +
                       std::string(36, '\0');
    std::string list = "hdrl" + Chunk("avih", avih);
    return Chunk("RIFF", "AVI " + Chunk("LIST", list) + Chunk("JUNK", std::string(8, '\0')));
}
// A WAVE sound: its format (bytes a second at offset 8) and its data.
std::string Wave(DWORD bytesPerSecond, DWORD dataBytes) {
    std::string fmt = Le32(0x00010001) + Le32(bytesPerSecond) + Le32(bytesPerSecond) + Le32(0x00080001);
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", fmt) + Chunk("data", std::string(dataBytes, '\0')));
}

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

// The trackbar's thumb in the play bar: its right edge, the first black pixel of a row just
// above the groove, from the left; -1 when there is none.
int ThumbRight(HWND window) {
    win16::UpdateScreen();
    for (int x = 30; x < 160; ++x) {
        POINT p{int16_t(x), int16_t(120 + 13 - 5)};
        ClientToScreen(window, &p);
        if (win16::ScreenRaster().At(p.x, p.y) == 0)
            return x;
    }
    return -1;
}

struct PlayCase {
    const char *name;
    std::string file;    // the bytes of clip.avi
    std::string options;
    std::vector<std::function<void(HWND)>> acts; // then each step in turn
    DWORD length;
    DWORD position;
    bool playing;
};

TEST_F(MciWindowTest, WhileItPlaysThePositionMovesWithTheClockAlongThePlayBar) {
    auto wait = [](DWORD ms) { return [ms](HWND) { win16::Wait(ms); }; };
    auto clickButton = [](HWND w) { // the play button: a triangle, or the square that stops
        POINT p{13, 133};
        ClientToScreen(w, &p);
        win16::automation::PointerClick(p.x, p.y);
    };
    const std::string tenSeconds = Avi(100000, 100);
    const PlayCase cases[] = {
        {"a quarter of a ten-second film", tenSeconds, "play", {wait(2500)}, 10000, 2500, true},
        {"at the end it stops", tenSeconds, "play", {wait(10000)}, 10000, 10000, false},
        {"repeating, it starts again", tenSeconds, "play repeat", {wait(12500)}, 10000, 2500, true},
        {"a sound's length from its data", Wave(8000, 24000), "play", {wait(1500)}, 3000, 1500, true},
        {"a file of no known kind lasts ten seconds", "RIFF", "play", {wait(4000)}, 10000, 4000, true},
        {"not played, it stays at the start", tenSeconds, "", {wait(3000)}, 10000, 0, false},
        {"a stop keeps the position and a play goes on from it", tenSeconds, "play",
         {wait(1000), clickButton, wait(2000), clickButton, wait(500)}, 10000, 1500, true},
        {"a play at the end starts from the start", Avi(100000, 10), "play", {wait(1500), clickButton, wait(300)},
         1000, 300, true},
    };
    for (const PlayCase &c : cases) {
        SCOPED_TRACE(c.name);
        win16::Reset();
        TearDown();
        SetUp();
        helpDir.Write("clip.avi", c.file);
        ASSERT_NE(Open({c.options + "|clip.avi"}), nullptr);
        const win16::MciWindowRecord *mci = MciOf(MediaWindows()[0]);
        ASSERT_NE(mci, nullptr);
        HWND window = mci->window;
        int start = ThumbRight(window);
        ASSERT_GT(start, 0) << "no trackbar in the play bar";
        for (const auto &act : c.acts)
            act(window);
        EXPECT_EQ(mci->length, c.length);
        EXPECT_EQ(mci->position, c.position);
        EXPECT_EQ(mci->playing, c.playing);
        // The thumb stands where the position puts it along the bar (99 pixels from its start
        // to its end, the menu button after it).
        EXPECT_EQ(ThumbRight(window) - start, int(99 * c.position / c.length));
        EXPECT_EQ(ClientColour(window, 18, 128) == RGB(0, 0, 0), c.playing)
            << "the play button shows the square while the film plays, else the triangle";
    }
}

TEST_F(MciWindowTest, NoWindowIsMadeWithoutAParent) {
    EXPECT_EQ(MCIWndCreate(HWND{}, HINSTANCE{}, WS_CHILD, "film.avi"), HWND{});
    EXPECT_EQ(MCIWndCreate(static_cast<HWND>(0x7777), HINSTANCE{}, WS_CHILD, "film.avi"), HWND{});
    EXPECT_TRUE(win16::MciWindows().empty());
}

} // namespace
} // namespace mediatest
