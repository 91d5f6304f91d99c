// The sample's long topic (62 numbered steps, its title in the non-scrolling region) read to
// its last line as a person reads it, on Windows 3.1 and Windows 95: by the scroll bar's
// arrow (clicked and held), its page area and its thumb, and by the keys (Down, Up, Page Down,
// Page Up, Ctrl+End, Ctrl+Home); after each way the screen equals a fresh repaint (the pixels
// that scrolling moved are those a painting there gives), the title above stays as it was,
// and the button after the last step stands where its text is. The button is out of reach
// until it is scrolled into view, and then a click runs it; a jump shows the next topic from
// its top.
#include "desktop_input.h"
#include "sample_version_fixture.h"

#include <win16/automation.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace au = win16::automation;

constexpr const char *kTopicWindow = "\"Printer Help\"/MS_WINTOPIC";

POINT Middle(const RECT &r) { return POINT{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)}; }

class LongTopic : public qvtest::SampleOnVersion {
protected:
    void SetUp() override {
        SampleOnVersion::SetUp();
        ASSERT_TRUE(Run({"jump yearly_check"})) << transcript.str();
        topicWindow = instance->topicWindow();
        region = instance->view().nonScrollingWindow();
        ASSERT_TRUE(IsWindowVisible(region)) << "the title stands in the non-scrolling region";
        win16::UpdateScreen();
        regionPicture = Pixels(region);
    }

    // The screen's pixels of a window's client area, row by row.
    static std::vector<DWORD> Pixels(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        POINT corner{0, 0};
        ClientToScreen(window, &corner);
        std::vector<DWORD> out;
        const win16::Raster &screen = win16::ScreenRaster();
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                out.push_back(screen.At(corner.x + x, corner.y + y));
        return out;
    }
    int ClientHeight() const {
        RECT client;
        GetClientRect(topicWindow, &client);
        return client.bottom;
    }
    int Position() const { return instance->view().scroll().y(); }
    int Line() const { return instance->view().scroll().line(); }
    int Page() const { return instance->view().scroll().page(); }
    int Last() const { return instance->layout().height - ClientHeight(); }
    // A point of the screen as the pointer steps name it: in the topic window's client area.
    std::string OnTopic(POINT screen) const {
        ScreenToClient(topicWindow, &screen);
        return std::string(kTopicWindow) + " " + std::to_string(screen.x) + " " + std::to_string(screen.y);
    }
    au::ScrollBarParts Bar() const { return au::ScrollBarPartsOf(topicWindow, SB_VERT); }

    // What a person sees after a way of scrolling: the pixels that a fresh repaint gives, the
    // title unmoved, the bar's thumb where the position puts it, and the button after the
    // last step beside its text.
    void ExpectTheViewAtItsPlace() {
        std::string where;
        EXPECT_EQ(qvtest::StalePixels(&where), 0) << "stale pixels " << where;
        EXPECT_EQ(Pixels(region), regionPicture) << "the non-scrolling region moved or changed";
        ASSERT_EQ(instance->embeddedWindows().size(), 1u);
        RECT button;
        GetWindowRect(instance->embeddedWindows()[0].hwnd, &button);
        POINT corner{0, 0};
        ClientToScreen(topicWindow, &corner);
        EXPECT_EQ(button.top - corner.y, instance->layout().windows[0].y - Position())
            << "the button does not stand beside its text";
        ASSERT_TRUE(Run({std::string("show ") + kTopicWindow})) << transcript.str();
        int low = 0, high = 0;
        GetScrollRange(topicWindow, SB_VERT, &low, &high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, Last()) << "the bar's range is the pixels the topic is taller than the window";
        EXPECT_TRUE(Has("vertical scroll bar 0.." + std::to_string(Last()) + " at " + std::to_string(Position())))
            << transcript.str();
    }
    // The last line of the topic, its text, shows whole in the window, and is drawn.
    bool TheLastLineShows() const {
        const viewer::TextRun &last = instance->layout().runs.back();
        const int top = last.y - Position();
        if (top < 0 || top + last.height > ClientHeight())
            return false;
        POINT corner{static_cast<int16_t>(last.x), static_cast<int16_t>(top)};
        ClientToScreen(topicWindow, &corner);
        int ink = 0;
        for (int y = 0; y < last.height; ++y)
            for (int x = 0; x < last.width; ++x)
                ink += win16::ScreenRaster().At(corner.x + x, corner.y + y) == 0x000000;
        return ink > 0;
    }

    HWND topicWindow{}, region{};
    std::vector<DWORD> regionPicture;
};

TEST_P(LongTopic, EveryWayOfScrollingMovesTheViewAndTheButtonWithIt) {
    ASSERT_GT(Last(), 2 * ClientHeight()) << "the topic is several windows tall";
    ASSERT_FALSE(TheLastLineShows());
    struct Case {
        const char *what;
        std::function<std::vector<std::string>()> lines; // made when the case comes: the bar's parts are where they are then
        std::function<int()> expected;                 // the position after them, from the top
        bool toTheEnd;
    } cases[] = {
        {"a click on the down arrow", [&] { return std::vector<std::string>{"press " + OnTopic(Middle(Bar().lineDown)), "release"}; },
         [&] { return Line(); }, false},
        {"the down arrow held for a second: a line at the press, then after 400 ms one every 100 ms",
         [&] { return std::vector<std::string>{"press " + OnTopic(Middle(Bar().lineDown)), "wait 1000", "release"}; },
         [&] { return 8 * Line(); }, false},
        {"a click on the page area below the thumb",
         [&] { return std::vector<std::string>{"press " + OnTopic(Middle(Bar().pageDown)), "release"}; },
         [&] { return Page(); }, false},
        {"the thumb dragged to the bottom of the bar",
         [&] {
             const POINT thumb = Middle(Bar().thumb), end = Middle(Bar().lineDown);
             return std::vector<std::string>{"press " + OnTopic(thumb),
                                             "drag " + OnTopic(POINT{thumb.x, int16_t((thumb.y + end.y) / 2)}),
                                             "drag " + OnTopic(end), "release"};
         },
         [&] { return Last(); }, true},
        {"Down", [] { return std::vector<std::string>{"key \"Printer Help\" down"}; }, [&] { return Line(); }, false},
        {"Page Down, then Up",
         [] { return std::vector<std::string>{"key \"Printer Help\" pagedown", "key \"Printer Help\" up"}; },
         [&] { return Page() - Line(); }, false},
        {"Page Down until the end, and once more",
         [&] {
             std::vector<std::string> keys;
             for (int i = 0; i <= Last() / Page() + 1; ++i)
                 keys.push_back("key \"Printer Help\" pagedown");
             return keys;
         },
         [&] { return Last(); }, true},
        {"Ctrl+End", [] { return std::vector<std::string>{"key \"Printer Help\" ctrl+end"}; }, [&] { return Last(); }, true},
        {"Ctrl+End, then Page Up and Ctrl+Home",
         [] { return std::vector<std::string>{"key \"Printer Help\" ctrl+end", "key \"Printer Help\" pageup", "key \"Printer Help\" ctrl+home"}; },
         [] { return 0; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        transcript.str("");
        ASSERT_TRUE(Run({"key \"Printer Help\" ctrl+home"})) << transcript.str();
        ASSERT_EQ(Position(), 0);
        ASSERT_TRUE(Run(c.lines())) << transcript.str();
        EXPECT_EQ(Position(), c.expected());
        EXPECT_EQ(TheLastLineShows(), c.toTheEnd);
        ExpectTheViewAtItsPlace();
        if (HasFailure())
            return;
    }
}

TEST_P(LongTopic, TheButtonAfterTheLastStepIsClickedOnceItIsScrolledIntoView) {
    const std::string click = std::string("click ") + kTopicWindow + "/QVBTN";
    EXPECT_FALSE(Run({click})) << transcript.str();
    EXPECT_TRUE(Has("lies outside the visible part")) << transcript.str();
    ASSERT_TRUE(Run({"key \"Printer Help\" ctrl+end", click})) << transcript.str();
    EXPECT_TRUE(Has("context=\"contents\" topic=0")) << transcript.str();
    // The contents topic fits the window: no bar, and the long topic shows from its top again.
    EXPECT_FALSE(GetWindowLong(topicWindow, GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(IsWindowVisible(region)) << "the contents topic has no non-scrolling region";
    ASSERT_TRUE(Run({"jump yearly_check"})) << transcript.str();
    EXPECT_EQ(Position(), 0);
    EXPECT_TRUE(GetWindowLong(topicWindow, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

// qvview's mouse wheel: three lines a notch, over the text or over the button inside it.
TEST_P(LongTopic, TheWheelScrollsThreeLinesANotch) {
    qvview::DesktopInput desk;
    RECT text;
    GetWindowRect(topicWindow, &text);
    desk.Wheel(text.left + 40, text.top + 40, false, false, false);
    EXPECT_EQ(Position(), 3 * Line());
    desk.Wheel(text.left + 40, text.top + 40, false, false, false);
    EXPECT_EQ(Position(), 6 * Line());
    ExpectTheViewAtItsPlace();
    ASSERT_TRUE(Run({"key \"Printer Help\" ctrl+end"})) << transcript.str();
    RECT button;
    GetWindowRect(instance->embeddedWindows()[0].hwnd, &button);
    desk.Wheel(button.left + 5, button.top + 5, true, false, false);
    EXPECT_EQ(Position(), Last() - 3 * Line());
    desk.Wheel(text.left + 40, text.top + 40, false, true, false);
    EXPECT_EQ(Position(), Last() - 3 * Line()) << "the topic is not wider than the window: no sideways wheel";
    ExpectTheViewAtItsPlace();
}

QV_ON_BOTH_WINDOWS_VERSIONS(LongTopic);

} // namespace
