// A Topics Found list of 1,500 entries scrolled to its last row with the mouse alone, by the
// scroll bar's thumb and page area, as a person does: the last topic is then drawn at the
// bottom of the list, the screen shows what a fresh repaint shows, and a double click on that
// row jumps to it.
#include "help_window_fixture.h"

#include <windows.h>
#include <win16/gdi_host.h>

#include <cstdio>

using namespace searchtest;
namespace automation = win16::automation;

namespace {

constexpr int kEntries = 1500;
constexpr int kBar = 17; // SM_CXVSCROLL

std::string Numbered(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04d", n);
    return buffer;
}

std::vector<HelpTopic> ManyTopics() {
    std::vector<HelpTopic> topics = {{"contents", "Contents", "start;", ""}};
    for (int n = 1; n <= kEntries; ++n)
        topics.push_back({"t" + Numbered(n), "Topic " + Numbered(n), "many;", ""});
    return topics;
}

HWND List() { return GetDlgItem(automation::Find(kTopicsFound), kTopicsList); }

RECT Bar(HWND list) {
    RECT w;
    GetWindowRect(list, &w);
    return RECT{int16_t(w.right - 1 - kBar), int16_t(w.top + 1), int16_t(w.right - 1), int16_t(w.bottom - 1)};
}

int Top(HWND list) { return int(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }

int Shown(HWND list) {
    RECT c;
    GetClientRect(list, &c);
    return c.bottom / int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
}

// The thumb's middle, found on the screen: the box between two black lines a thumb apart
// (the first may be the top arrow's bottom line).
POINT Thumb(HWND list) {
    win16::UpdateScreen();
    RECT bar = Bar(list);
    int x = bar.left + kBar / 2;
    auto black = [x](int y) { return win16::ScreenRaster().At(x, y) == 0; };
    for (int y = bar.top + kBar - 1; y < bar.bottom - kBar; ++y)
        if (black(y) && !black(y + 1) && black(y + kBar - 1))
            return POINT{int16_t(x), int16_t(y + kBar / 2)};
    return POINT{int16_t(x), int16_t(bar.top + kBar + kBar / 2)};
}

struct Way {
    const char *name;
    // The steps that bring the list to its end; each runs in a step of its own.
    std::vector<void (*)()> steps;
};

void DragThumbFarBelow() {
    POINT at = Thumb(List());
    automation::PointerDown(at.x, at.y);
}
void MoveFarBelow() {
    RECT bar = Bar(List());
    automation::PointerMove(bar.left + 3, bar.bottom + 60);
}
void ReleaseFarBelow() {
    RECT bar = Bar(List());
    automation::PointerUp(bar.left + 3, bar.bottom + 60);
}
void DragThumbHalfway() {
    HWND list = List();
    POINT at = Thumb(list);
    RECT bar = Bar(list);
    int middle = (bar.top + bar.bottom) / 2;
    automation::PointerDown(at.x, at.y);
    automation::PointerMove(at.x, middle);
}
void ReleaseHalfway() {
    RECT bar = Bar(List());
    automation::PointerUp(bar.left + kBar / 2, (bar.top + bar.bottom) / 2);
}
// One click on the page area below the thumb (on the down arrow once the thumb leaves no
// page area below it), unless the list is at its end.
void ClickBelowTheThumb() {
    HWND list = List();
    if (Top(list) + Shown(list) >= kEntries)
        return;
    RECT bar = Bar(list);
    POINT thumb = Thumb(list);
    int y = thumb.y + kBar;
    if (y >= bar.bottom - kBar)
        y = bar.bottom - kBar / 2 - 1;
    automation::PointerClick(thumb.x, y);
}

class TopicsFoundScrollTest : public HelpWindowTest, public ::testing::WithParamInterface<Way> {};

TEST_P(TopicsFoundScrollTest, TheLastEntryIsReachedWithTheMouseAndChosen) {
    const Way &way = GetParam();
    viewer::Instance *instance = Open("3.10", ManyTopics());
    ASSERT_NE(instance, nullptr);
    viewer->log().Clear();
    int count = -1, top = -1, stale = -1;
    for (auto step : way.steps)
        input.Add([step] { step(); });
    input.Add([&] {
        HWND list = List();
        count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
        top = Top(list);
        stale = qvtest::StalePixels();
        // A double click on the last row shown.
        RECT c;
        GetClientRect(list, &c);
        int height = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
        POINT p{int16_t(c.right / 2), int16_t((Shown(list) - 1) * height + height / 2)};
        ClientToScreen(list, &p);
        automation::PointerDoubleClick(p.x, p.y);
    });
    EXPECT_TRUE(instance->RunMacro("KLINK(`many', 0, `', `')"));
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_EQ(automation::Find(kTopicsFound), HWND{}) << "the dialog is still open";
    EXPECT_EQ(count, kEntries);
    EXPECT_GT(top, 0);
    EXPECT_EQ(stale, 0) << "the screen differs from a fresh repaint";
    EXPECT_EQ(instance->topicNumber(), kEntries) << "the double click did not choose the last topic";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TopicsFoundScrollTest,
    ::testing::Values(Way{"ThumbDraggedToTheEnd", {DragThumbFarBelow, MoveFarBelow, ReleaseFarBelow}},
                      Way{"ThumbHalfwayThenPageClicks",
                          [] {
                              std::vector<void (*)()> steps{DragThumbHalfway, ReleaseHalfway};
                              // Halfway leaves some 750 rows: far fewer clicks than this.
                              for (int i = 0; i < kEntries / 2; ++i)
                                  steps.push_back(ClickBelowTheThumb);
                              return steps;
                          }()}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
