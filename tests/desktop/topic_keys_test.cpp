// The keyboard among a topic's hotspots, on the sample, on Windows 3.1 and Windows 95: Tab and
// Shift+Tab move an inverted highlight from hotspot to hotspot in reading order and wrap at
// the ends, Enter follows the highlighted one, and while Ctrl+Tab is held every hotspot shows
// inverted (qvview's keyboard holds the keys down). In the long topic a hotspot out of view is
// scrolled into it. After each key the screen equals a fresh repaint.
#include "desktop_input.h"
#include "sample_version_fixture.h"

#include <string>
#include <vector>

namespace {

class TopicKeys : public qvtest::SampleOnVersion {
protected:
    bool Key(const std::string &key) { return Run({"key \"Printer Help\" " + key}); }
    const helpproject::Topic &Topic() const { return *instance->topic(); }
    int HotspotNamed(const std::string &target) const {
        for (size_t h = 0; h < Topic().hotspots.size(); ++h)
            if (Topic().hotspots[h].target == target)
                return static_cast<int>(h);
        return -1;
    }
    // How much of a hotspot's words shows inverted: the share of its pixels that are black
    // (the window's white behind the text, inverted). Plain, a hotspot has almost none.
    double Inverted(int hotspot) const {
        int black = 0, all = 0;
        POINT corner{0, 0};
        ClientToScreen(instance->topicWindow(), &corner);
        const int top = instance->view().scroll().y();
        for (const auto &run : instance->layout().runs) {
            if (run.hotspot != hotspot)
                continue;
            for (int y = run.y - top; y < run.y - top + run.height; ++y)
                for (int x = run.x; x < run.x + run.width; ++x) {
                    ++all;
                    black += win16::ScreenRaster().At(corner.x + x, corner.y + y) == 0x000000;
                }
        }
        return all == 0 ? 0.0 : static_cast<double>(black) / all;
    }
    // The hotspots that show inverted, in order.
    std::vector<int> Highlighted() const {
        std::vector<int> out;
        for (size_t h = 0; h < Topic().hotspots.size(); ++h)
            if (Inverted(static_cast<int>(h)) > 0.5)
                out.push_back(static_cast<int>(h));
        return out;
    }
    void ExpectAFreshScreen() {
        std::string where;
        EXPECT_EQ(qvtest::StalePixels(&where), 0) << where;
    }

};

TEST_P(TopicKeys, TabAndShiftTabMoveTheHighlightAndEnterFollowsIt) {
    const int count = static_cast<int>(Topic().hotspots.size());
    ASSERT_GE(count, 3);
    EXPECT_TRUE(Highlighted().empty());
    struct Step {
        const char *key;
        int highlighted; // the hotspot after it, in the contents topic's order
    } steps[] = {
        {"tab", 0}, {"tab", 1}, {"tab", 2}, {"shift+tab", 1}, {"shift+tab", 0},
        {"shift+tab", count - 1}, // wraps to the last
        {"tab", 0},               // and back to the first
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.key) + " to " + std::to_string(s.highlighted));
        ASSERT_TRUE(Key(s.key)) << transcript.str();
        EXPECT_EQ(instance->view().highlighted(), s.highlighted);
        EXPECT_EQ(Highlighted(), std::vector<int>{s.highlighted});
        ExpectAFreshScreen();
    }
    ASSERT_TRUE(Key("tab")) << transcript.str();
    transcript.str("");
    ASSERT_TRUE(Key("enter")) << transcript.str();
    EXPECT_NE(transcript.str().find("context=\"connecting\""), std::string::npos) << transcript.str();
    EXPECT_EQ(instance->topicNumber(), 2) << "Enter followed the second hotspot, Connecting to the Computer";
    EXPECT_EQ(instance->view().highlighted(), -1) << "a new topic starts without a highlight";
    ExpectAFreshScreen();
}

TEST_P(TopicKeys, WhileCtrlTabIsHeldEveryHotspotShowsHighlighted) {
    qvview::DesktopInput keyboard;
    ASSERT_TRUE(Key("tab")) << transcript.str();
    std::vector<int> all;
    for (int h = 0; h < static_cast<int>(Topic().hotspots.size()); ++h)
        all.push_back(h);
    keyboard.Key(VK_CONTROL, true, false);
    keyboard.Key(VK_TAB, true, false);
    EXPECT_EQ(Highlighted(), all);
    ExpectAFreshScreen();
    keyboard.Key(VK_TAB, true, false); // the key repeats while held
    EXPECT_EQ(Highlighted(), all);
    keyboard.Key(VK_TAB, false, false);
    EXPECT_EQ(Highlighted(), std::vector<int>{0}) << "let go, the highlight Tab gave is left";
    ExpectAFreshScreen();
    keyboard.Key(VK_TAB, true, false);
    EXPECT_EQ(Highlighted(), all);
    keyboard.Key(VK_CONTROL, false, false); // Ctrl let go first
    EXPECT_EQ(Highlighted(), std::vector<int>{0});
    keyboard.Key(VK_TAB, false, false);
    EXPECT_EQ(instance->view().highlighted(), 0);
    ExpectAFreshScreen();
}

TEST_P(TopicKeys, AHotspotOutOfViewIsScrolledIntoIt) {
    ASSERT_TRUE(Run({"jump yearly_check", "key \"Printer Help\" ctrl+end"})) << transcript.str();
    const int bottom = instance->view().scroll().y();
    ASSERT_GT(bottom, 0);
    const int lights = HotspotNamed("lights"), cleaning = HotspotNamed("cleaning");
    ASSERT_GE(lights, 0);
    // Nothing ends in the view: Shift+Tab takes the last hotspot above it, scrolled to.
    ASSERT_TRUE(Key("shift+tab")) << transcript.str();
    EXPECT_EQ(instance->view().highlighted(), lights);
    EXPECT_LT(instance->view().scroll().y(), bottom);
    EXPECT_EQ(Highlighted(), std::vector<int>{lights});
    ExpectAFreshScreen();
    ASSERT_TRUE(Key("shift+tab")) << transcript.str();
    EXPECT_EQ(Highlighted(), std::vector<int>{cleaning});
    ASSERT_TRUE(Key("tab")) << transcript.str();
    ASSERT_TRUE(Key("tab")) << transcript.str();
    EXPECT_EQ(Highlighted(), std::vector<int>{cleaning}) << "past the last, back to the first";
    ASSERT_TRUE(Key("enter")) << transcript.str();
    EXPECT_NE(transcript.str().find("context=\"cleaning\""), std::string::npos) << transcript.str();
    ExpectAFreshScreen();
}

QV_ON_BOTH_WINDOWS_VERSIONS(TopicKeys);

} // namespace
