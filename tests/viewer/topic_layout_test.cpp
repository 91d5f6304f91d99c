// Laying out a topic: words fill lines to the width, hotspots keep their own runs, embedded
// windows stand where their references stand, and a point finds the hotspot under it.
#include <test_support.h>
#include <topic_builder.h>
#include <topic_layout.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using viewer::LayOutTopic;

viewer::LayoutMetrics Metrics(int width) {
    viewer::LayoutMetrics m;
    m.width = width;
    m.lineHeight = 10;
    m.margin = 4;
    m.tabWidth = 40;
    m.measure = [](std::string_view t, const helpproject::CharFormat &) { return static_cast<int>(t.size()) * 6; };
    return m;
}

// A topic of text in which '\n' ends a paragraph, with windows at offsets of the text (in
// order; one past the end stands after it).
helpproject::Topic FromText(std::string_view text, const std::vector<helpproject::EmbeddedWindowRef> &windows = {}) {
    helpproject::Topic t;
    helpproject::TopicBuilder b(t);
    size_t next = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        while (next < windows.size() && (windows[next].textOffset <= i || i == text.size()))
            b.AddWindow(windows[next++]);
        if (i == text.size())
            break;
        if (text[i] == '\n')
            b.EndParagraph();
        else
            b.AddText(text.substr(i, 1));
    }
    b.Finish();
    return t;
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
    helpproject::Topic t = FromText("aa bbb cc\nd\te\n");
    // Width 60: "aa bbb" is 4+12+6+18 = 40; "cc" would end at 64 > 56, so it wraps.
    EXPECT_EQ(Show(LayOutTopic(t, Metrics(60), {})), "4,4:aa 22,4:bbb 4,14:cc 4,24:d 44,24:e");
    // Wide enough, one line to the line end.
    EXPECT_EQ(Show(LayOutTopic(t, Metrics(400), {})), "4,4:aa 22,4:bbb 46,4:cc 4,14:d 44,14:e");
}

TEST(TopicLayout, HotspotsAreRunsOfTheirOwnThatPointsFind) {
    helpproject::Topic t;
    helpproject::TopicBuilder b(t);
    b.AddText("See ");
    b.AddText("Paper Jam", {}, 0);
    b.AddText(" now, or ");
    b.AddText("Lights", {}, 1);
    b.AddText(".");
    b.EndParagraph();
    b.Finish();
    t.hotspots = {{"Paper Jam", "paper_jam", false}, {"Lights", "lights", true}};
    auto l = LayOutTopic(t, Metrics(400), {});
    EXPECT_EQ(Show(l), "4,4:See 28,4:Paper[0] 64,4:Jam[0] 88,4:now, 118,4:or 136,4:Lights[1] 172,4:.");
    EXPECT_EQ(l.HotspotAt(30, 8), 0);
    EXPECT_EQ(l.HotspotAt(70, 13), 0);
    EXPECT_EQ(l.HotspotAt(150, 5), 1);
    EXPECT_EQ(l.HotspotAt(5, 5), -1);   // plain text
    EXPECT_EQ(l.HotspotAt(150, 14), -1); // below the line
}

// One embedded window reference of a layout case: its form, where it stands in the text, the
// size it answered, and where the layout must put it.
struct WindowCase {
    char align;
    size_t offset;
    int width, height;
    int x, y;
};

struct PlacementCase {
    const char *what;
    std::string text;
    int width;
    std::vector<WindowCase> windows;
    std::string runs; // as Show writes them
    int height;       // of everything laid out
};

std::ostream &operator<<(std::ostream &out, const PlacementCase &c) { return out << c.what; }

class EmbeddedWindowPlaces : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(EmbeddedWindowPlaces, EveryWindowStandsWhereItsReferenceStands) {
    const PlacementCase &c = GetParam();
    std::vector<helpproject::EmbeddedWindowRef> refs;
    std::vector<viewer::WindowSize> sizes;
    for (const WindowCase &w : c.windows) {
        helpproject::EmbeddedWindowRef ref;
        ref.align = w.align;
        ref.textOffset = w.offset;
        refs.push_back(ref);
        sizes.push_back({w.width, w.height});
    }
    helpproject::Topic t = FromText(c.text, refs);
    auto l = LayOutTopic(t, Metrics(c.width), sizes);
    ASSERT_EQ(l.windows.size(), c.windows.size());
    for (size_t i = 0; i < c.windows.size(); ++i) {
        EXPECT_EQ(l.windows[i].x, c.windows[i].x) << "window " << i;
        EXPECT_EQ(l.windows[i].y, c.windows[i].y) << "window " << i;
    }
    EXPECT_EQ(Show(l), c.runs);
    EXPECT_EQ(l.height, c.height);
}

// Metrics(width): lines 10 high, margin 4, 6 pixels a character; 4 pixels below a window that
// stands on lines of its own.
INSTANTIATE_TEST_SUITE_P(
    Forms, EmbeddedWindowPlaces,
    ::testing::Values(
        PlacementCase{"no window", "Top\nBottom\n", 200, {}, "4,4:Top 4,14:Bottom", 28},
        PlacementCase{"ewl between two lines", "Top\nBottom\n", 200, {{'l', 4, 50, 20, 4, 14}},
                      "4,4:Top 4,38:Bottom", 52},
        PlacementCase{"ewr at the right margin", "Top\nBottom\n", 200, {{'r', 4, 50, 20, 146, 14}},
                      "4,4:Top 4,38:Bottom", 52},
        PlacementCase{"ewl in the middle of a line breaks it", "Before After\n", 200,
                      {{'l', 7, 50, 20, 4, 14}}, "4,4:Before 4,38:After", 52},
        PlacementCase{"three windows at the end of the topic", "Top\n", 200,
                      {{'l', 4, 50, 20, 4, 14}, {'r', 4, 60, 30, 136, 38}, {'l', 4, 70, 10, 4, 72}},
                      "4,4:Top", 90},
        PlacementCase{"five windows one under the other", "Top\nEnd\n", 200,
                      {{'l', 4, 10, 10, 4, 14}, {'l', 4, 10, 10, 4, 28}, {'r', 4, 10, 10, 186, 42},
                       {'l', 4, 10, 10, 4, 56}, {'l', 4, 10, 10, 4, 70}},
                      "4,4:Top 4,84:End", 98},
        PlacementCase{"a paragraph of a window alone adds no blank line", "Top\n\n\nEnd\n", 200,
                      {{'l', 4, 50, 20, 4, 14}, {'r', 5, 50, 20, 146, 38}}, "4,4:Top 4,62:End", 76},
        PlacementCase{"a reference past the end of the text stands at its end", "Top\n", 200,
                      {{'l', 4, 50, 20, 4, 14}, {'l', 99, 50, 20, 4, 38}}, "4,4:Top", 66},
        PlacementCase{"ewc is a character of its line, which grows to its height", "Press  to go.\n", 200,
                      {{'c', 6, 50, 20, 40, 4}}, "4,14:Press 96,14:to 114,14:go.", 28},
        PlacementCase{"two ewc side by side", "Go \n", 200, {{'c', 3, 20, 12, 22, 8}, {'c', 3, 30, 16, 42, 4}},
                      "4,10:Go", 24},
        PlacementCase{"ewc that does not fit goes to the next line", "Press  to go.\n", 80,
                      {{'c', 6, 50, 20, 4, 14}}, "4,4:Press 60,24:to 4,34:go.", 48},
        PlacementCase{"a window that was not made takes no room", "Top\nBottom\n", 200,
                      {{'l', 4, 0, 0, 4, 14}, {'l', 4, 50, 20, 4, 14}}, "4,4:Top 4,38:Bottom", 52}),
    [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

// A paragraph of a format case: its format, its text ('\t' a tab, '~' a non-breaking space,
// '|' a line break; capitals are in a large font) and the format at its mark.
struct FormatParagraph {
    helpproject::ParagraphFormat format;
    std::string text;
    int16_t markSize = 24;
};

struct FormatCase {
    const char *what;
    int width;
    std::vector<FormatParagraph> paragraphs;
    std::string runs; // as Show writes them
};

std::ostream &operator<<(std::ostream &out, const FormatCase &c) { return out << c.what; }

helpproject::ParagraphFormat Indents(int left, int right, int first) {
    helpproject::ParagraphFormat f;
    f.leftIndent = left;
    f.rightIndent = right;
    f.firstIndent = first;
    return f;
}
helpproject::ParagraphFormat Aligned(helpproject::Alignment a) {
    helpproject::ParagraphFormat f;
    f.align = a;
    return f;
}
helpproject::ParagraphFormat Spaced(int before, int after, int line) {
    helpproject::ParagraphFormat f;
    f.spaceBefore = before;
    f.spaceAfter = after;
    f.lineSpacing = line;
    return f;
}
helpproject::ParagraphFormat Stops(std::vector<helpproject::TabStop> tabs, int left = 0, int first = 0) {
    helpproject::ParagraphFormat f = Indents(left, 0, first);
    f.tabs = std::move(tabs);
    return f;
}

class ParagraphFormats : public ::testing::TestWithParam<FormatCase> {};

// Metrics(width) at 144 dots an inch: 10 twips a pixel; small letters 8 above the baseline
// and 2 below, capitals (size 48) 20 and 5.
TEST_P(ParagraphFormats, LinesTakeTheParagraphsIndentsAlignmentSpacingAndTabStops) {
    const FormatCase &c = GetParam();
    helpproject::Topic t;
    helpproject::TopicBuilder b(t);
    helpproject::CharFormat large;
    large.size = 48;
    for (const FormatParagraph &p : c.paragraphs) {
        for (char ch : p.text) {
            if (ch == '~')
                b.AddNonBreakingSpace();
            else if (ch == '|')
                b.AddLineBreak();
            else
                b.AddText(std::string(1, ch), ch >= 'A' && ch <= 'Z' ? large : helpproject::CharFormat{});
        }
        helpproject::CharFormat mark;
        mark.size = p.markSize;
        b.EndParagraph(p.format, mark);
    }
    b.Finish();
    viewer::LayoutMetrics m = Metrics(c.width);
    m.dpi = 144;
    m.fontMetrics = [](const helpproject::CharFormat &f) {
        return f.size >= 40 ? viewer::FontMetrics{20, 5} : viewer::FontMetrics{8, 2};
    };
    EXPECT_EQ(Show(LayOutTopic(t, m, {})), c.runs);
}

using helpproject::Alignment;
using Tab = helpproject::TabStop;
INSTANTIATE_TEST_SUITE_P(
    Formats, ParagraphFormats,
    ::testing::Values(
        FormatCase{"a left indent moves every line", 200, {{Indents(200, 0, 0), "aa bb"}}, "24,4:aa 42,4:bb"},
        FormatCase{"a hanging indent starts the first line left of the others", 80,
                   {{Indents(200, 0, -200), "aaaa bbbb cccc"}}, "4,4:aaaa 34,4:bbbb 24,14:cccc"},
        FormatCase{"a right indent narrows the lines", 100, {{Indents(0, 300, 0), "aaaa bbbb cc"}},
                   "4,4:aaaa 34,4:bbbb 4,14:cc"},
        FormatCase{"without it the same words fit", 100, {{{}, "aaaa bbbb cc"}}, "4,4:aaaa 34,4:bbbb 64,4:cc"},
        FormatCase{"a centred line", 200, {{Aligned(Alignment::Centre), "ab"}}, "94,4:ab"},
        FormatCase{"a line to the right", 200, {{Aligned(Alignment::Right), "ab"}}, "184,4:ab"},
        FormatCase{"a justified line spreads its blanks, but the last line", 80,
                   {{Aligned(Alignment::Justify), "aa bb cc dd ee"}}, "4,4:aa 24,4:bb 44,4:cc 64,4:dd 4,14:ee"},
        FormatCase{"a line break ends a justified line unspread", 80,
                   {{Aligned(Alignment::Justify), "aa bb|cc"}}, "4,4:aa 22,4:bb 4,14:cc"},
        FormatCase{"space before and after a paragraph", 200, {{Spaced(100, 50, 0), "a"}, {{}, "b"}},
                   "4,14:a 4,29:b"},
        FormatCase{"an exact line height, text on its bottom", 200, {{Spaced(0, 0, -300), "a|b"}},
                   "4,24:a 4,54:b"},
        FormatCase{"an at-least line height lower than the text's", 200, {{Spaced(0, 0, 50), "a|b"}},
                   "4,4:a 4,14:b"},
        FormatCase{"a left tab stop", 200, {{Stops({{600, Tab::Kind::Left}}), "a\tb"}}, "4,4:a 64,4:b"},
        FormatCase{"a right tab stop: the text ends at it", 200, {{Stops({{600, Tab::Kind::Right}}), "a\tbbb"}},
                   "4,4:a 46,4:bbb"},
        FormatCase{"a centred tab stop", 200, {{Stops({{600, Tab::Kind::Centre}}), "a\tbbbb"}},
                   "4,4:a 52,4:bbbb"},
        FormatCase{"a decimal tab stop: the point stands at it", 200,
                   {{Stops({{600, Tab::Kind::Decimal}}), "a\t12.5"}}, "4,4:a 52,4:12.5"},
        FormatCase{"past the last stop the default stops follow", 200, {{Stops({{100, Tab::Kind::Left}}), "aaa\tb"}},
                   "4,4:aaa 44,4:b"},
        FormatCase{"a hanging indent is a stop of its first line", 200, {{Stops({}, 300, -300), "1.\tstep"}},
                   "4,4:1. 34,4:step"},
        FormatCase{"a non-breaking space keeps its words together", 60, {{{}, "aaa bb~cc"}},
                   "4,4:aaa 4,14:bb 16,14:  22,14:cc"},
        FormatCase{"a line stands on one baseline whatever its fonts", 200, {{{}, "aB c"}}, "4,16:a 10,4:B 22,16:c"},
        FormatCase{"an empty paragraph is a line of its mark's font", 200,
                   {{{}, "a"}, {{}, "", 48}, {{}, "b"}}, "4,4:a 4,39:b"}),
    [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

// Pictures stand where their references stand, as windows do: in the line ({bmc}), on lines of
// their own at the left or right ({bml}, {bmr}), or nowhere when they are not drawn.
TEST(TopicLayout, PicturesStandWhereTheirReferencesStand) {
    helpproject::Topic t;
    helpproject::TopicBuilder b(t);
    auto picture = [&](char align) {
        helpproject::PictureRef ref;
        ref.align = align;
        b.AddPicture(ref);
    };
    b.AddText("See ");
    picture('c');
    b.AddText(" here");
    b.EndParagraph();
    picture('l');
    b.EndParagraph();
    picture('r');
    b.AddText("Last");
    picture('c'); // not drawn
    b.EndParagraph();
    b.Finish();
    auto l = LayOutTopic(t, Metrics(200), {}, {{30, 20}, {40, 12}, {50, 8}, {0, 0}});
    ASSERT_EQ(l.pictures.size(), 4u);
    auto at = [&](size_t i) {
        return std::to_string(l.pictures[i].x) + "," + std::to_string(l.pictures[i].y) + " " +
               std::to_string(l.pictures[i].width) + "x" + std::to_string(l.pictures[i].height);
    };
    // The first line grows to the picture's 20; its words stand on its bottom.
    EXPECT_EQ(at(0), "28,4 30x20");
    EXPECT_EQ(Show(l), "4,14:See 64,14:here 4,52:Last");
    EXPECT_EQ(at(1), "4,24 40x12");  // below the first line, 4 below it
    EXPECT_EQ(at(2), "146,40 50x8"); // at the right margin
    EXPECT_EQ(at(3), "28,52 0x0");   // where it stands, taking no room
    EXPECT_EQ(l.height, 66);
    EXPECT_EQ(l.width, 92); // the widest line, "See", the picture and "here", with the margins
}

} // namespace
