// Laying out a topic: words fill lines to the width, hotspots keep their own runs, embedded
// windows stand on lines of their own, and a point finds the hotspot under it.
#include <topic_layout.h>

#include <gtest/gtest.h>

namespace {

using viewer::LayOutTopic;

viewer::LayoutMetrics Metrics(int width) {
    viewer::LayoutMetrics m;
    m.width = width;
    m.lineHeight = 10;
    m.margin = 4;
    m.tabWidth = 40;
    m.measure = [](std::string_view t) { return static_cast<int>(t.size()) * 6; };
    return m;
}

// "x,y:text" for each run, "[h]" after hotspot runs.
std::string Show(const viewer::TopicLayout &l) {
    std::string s;
    for (const auto &r : l.runs) {
        s += (s.empty() ? "" : " ") + std::to_string(r.x) + "," + std::to_string(r.y) + ":" + r.text;
        if (r.hotspot >= 0)
            s += "[" + std::to_string(r.hotspot) + "]";
    }
    return s;
}

TEST(TopicLayout, FillsLinesWordByWordAndBreaksAtLineEnds) {
    helpproject::Topic t;
    t.text = "aa bbb cc\nd\te\n";
    // Width 60: "aa bbb" is 4+12+6+18 = 40; "cc" would end at 64 > 56, so it wraps.
    EXPECT_EQ(Show(LayOutTopic(t, Metrics(60), {})), "4,4:aa 22,4:bbb 4,14:cc 4,24:d 44,24:e");
    // Wide enough, one line to the line end.
    EXPECT_EQ(Show(LayOutTopic(t, Metrics(400), {})), "4,4:aa 22,4:bbb 46,4:cc 4,14:d 44,14:e");
}

TEST(TopicLayout, HotspotsAreRunsOfTheirOwnThatPointsFind) {
    helpproject::Topic t;
    t.text = "See Paper Jam now, or Lights.\n";
    t.hotspots = {{"Paper Jam", "paper_jam", false}, {"Lights", "lights", true}};
    auto l = LayOutTopic(t, Metrics(400), {});
    EXPECT_EQ(Show(l), "4,4:See 28,4:Paper[0] 64,4:Jam[0] 88,4:now, 118,4:or 136,4:Lights[1] 172,4:.");
    EXPECT_EQ(l.HotspotAt(30, 8), 0);
    EXPECT_EQ(l.HotspotAt(70, 13), 0);
    EXPECT_EQ(l.HotspotAt(150, 5), 1);
    EXPECT_EQ(l.HotspotAt(5, 5), -1);   // plain text
    EXPECT_EQ(l.HotspotAt(150, 14), -1); // below the line
}

TEST(TopicLayout, EmbeddedWindowsStandOnLinesOfTheirOwn) {
    helpproject::Topic t;
    t.text = "Top\nBottom\n";
    helpproject::EmbeddedWindowRef left, centred;
    left.textOffset = 4;    // before "Bottom"
    centred.textOffset = 4;
    centred.align = 'c';
    t.windows = {left, centred};
    auto l = LayOutTopic(t, Metrics(200), {{50, 20}, {100, 30}});
    ASSERT_EQ(l.windows.size(), 2u);
    EXPECT_EQ(l.windows[0].x, 4);
    EXPECT_EQ(l.windows[0].y, 14);
    EXPECT_EQ(l.windows[1].x, 50); // (200 - 100) / 2
    EXPECT_EQ(l.windows[1].y, 38); // 14 + 20 + 4
    EXPECT_EQ(Show(l), "4,4:Top 4,72:Bottom");
}

} // namespace
