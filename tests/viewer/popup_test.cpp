// Popups as a reader uses them, through the pointer and the keys: a click on a popup hotspot
// shows its topic in a popup window under the hotspot (no caption, a border, as wide as its
// text needs up to the help window's width, kept on the screen), which a click anywhere or a
// key closes; its own hotspots work, also in and into another help file. On Windows 3.1 and
// Windows 95, and the screen is what a fresh repaint draws after each step.
#include <screen_ink.h>
#include <test_support.h>
#include <viewer.h>

#include <gtest/gtest.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>
#include <win16/host.h>

#include <memory>
#include <string>

namespace {

const char *kHelp = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\fs20\n"
                    "#{\\footnote home}${\\footnote Home}\n"
                    "Read the {\\ul glossary term}{\\v gloss} here, or {\\ul elsewhere}{\\v far@OTHER.HLP}.\\par\n"
                    "A {\\ul long one}{\\v long}.\\par\n"
                    "\\page\n#{\\footnote gloss}${\\footnote Glossary Term}\n"
                    "{\\b Glossary term}\\par\nWhat it means: {\\uldb more}{\\v more}, or {\\ul again}{\\v short}.\\par\n"
                    "\\page\n#{\\footnote more}${\\footnote More} More about it.\\par\n"
                    "\\page\n#{\\footnote short}${\\footnote Short} Short.\\par\n"
                    "\\page\n#{\\footnote long}${\\footnote Long} This popup holds a long paragraph of words, "
                    "more than one line of the help window can hold, so that it wraps at the help window's width "
                    "and is as wide as the help window itself.\\par\n"
                    "}\n";
const char *kOther = "{\\rtf1\\ansi\n#{\\footnote far}${\\footnote Far}\n{\\b Far away}\\par\n"
                     "{\\uldb Its own}{\\v near} topic.\\par\n\\page\n#{\\footnote near}${\\footnote Near} Near.\\par\n}\n";

class Popups : public qvtest::PlatformTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(win16::SetWindowsVersion(GetParam()));
        dir.Write("HELP.HPJ", "[OPTIONS]\nTITLE=Popups\n[FILES]\nhelp.rtf\n");
        dir.Write("help.rtf", kHelp);
        dir.Write("OTHER.HPJ", "[OPTIONS]\nTITLE=Other\n[FILES]\nother.rtf\n");
        dir.Write("other.rtf", kOther);
        viewer = std::make_unique<viewer::Viewer>(noLibraries.path());
        std::string error;
        instance = viewer->Open((dir / "HELP.HLP").string(), &error);
        ASSERT_NE(instance, nullptr) << error;
        win16::UpdateScreen();
    }
    void TearDown() override {
        viewer.reset();
        PlatformTest::TearDown();
    }

    // A run of a layout by its text.
    static const viewer::TextRun *RunOf(const viewer::TopicLayout &layout, const std::string &text) {
        for (const viewer::TextRun &r : layout.runs)
            if (r.text == text)
                return &r;
        return nullptr;
    }
    // Clicks a word of the topic window, or of the popup, as a person does.
    void ClickWord(HWND window, const viewer::TopicLayout &layout, const std::string &word) {
        const viewer::TextRun *r = RunOf(layout, word);
        ASSERT_NE(r, nullptr) << word;
        std::string why;
        ASSERT_TRUE(win16::automation::ClickAt(window, r->x + r->width / 2, r->y + r->height / 2, &why)) << why;
    }
    void ClickTopicWord(const std::string &word) { ClickWord(instance->topicWindow(), instance->layout(), word); }
    HWND Popup() const { return instance->popup().window(); }
    RECT ScreenRectOf(HWND hwnd) const {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
    // Where a run of the topic window stands on the screen.
    qvtest::ScreenBox OnScreen(const viewer::TextRun &r) const {
        return qvtest::ClientBoxOnScreen(instance->topicWindow(), r.x, r.y, r.width, r.height);
    }
    void ExpectFresh(const char *after) {
        std::string where;
        EXPECT_EQ(qvtest::StalePixels(&where), 0) << "stale pixels after " << after << " at " << where;
    }

    qvtest::TempDir dir, noLibraries;
    std::unique_ptr<viewer::Viewer> viewer;
    viewer::Instance *instance = nullptr;
};

TEST_P(Popups, APopupShowsItsTopicUnderTheHotspotAndAClickAnywhereClosesIt) {
    ClickTopicWord("glossary");
    ASSERT_NE(Popup(), HWND{}) << "no popup";
    const HWND popup = Popup();
    EXPECT_TRUE(IsWindowVisible(popup));
    char className[32] = "";
    GetClassName(popup, className, sizeof className);
    EXPECT_STREQ(className, "MS_POPUPTOPIC");
    const LONG style = GetWindowLong(popup, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_BORDER) << "a border and no caption";
    EXPECT_EQ(instance->topicNumber(), 0) << "the topic shown stays";
    EXPECT_NE(viewer->log().Text().find("popup file="), std::string::npos);

    // Under the hotspot's word, its left edge at the word's.
    const viewer::TextRun *word = RunOf(instance->layout(), "glossary");
    const qvtest::ScreenBox at = OnScreen(*word);
    const RECT box = ScreenRectOf(popup);
    EXPECT_EQ(box.left, at.left);
    EXPECT_EQ(box.top, at.bottom);
    // As wide as its text needs: its widest line and the margins, inside the border.
    RECT client;
    GetClientRect(popup, &client);
    EXPECT_EQ(client.right, instance->popup().layout().width);
    EXPECT_LT(box.right - box.left, ScreenRectOf(instance->app()).right - ScreenRectOf(instance->app()).left);

    // The reader reads it: its words in ink where they stand, the title bold, a black border.
    win16::UpdateScreen();
    const viewer::TopicLayout &shown = instance->popup().layout();
    for (const char *text : {"Glossary", "means:", "more"}) {
        const viewer::TextRun *r = RunOf(shown, text);
        ASSERT_NE(r, nullptr) << text;
        EXPECT_GT(qvtest::InkIn(qvtest::ClientBoxOnScreen(popup, r->x, r->y, r->width, r->height)), 5) << text;
    }
    EXPECT_TRUE(RunOf(shown, "Glossary")->format.bold);
    const qvtest::ScreenBox frame{box.left, box.top, box.right, box.top + 1};
    EXPECT_EQ(qvtest::CountColour(frame, win16::ToPixel(RGB(0, 0, 0))), frame.Width()) << "the border";
    ExpectFresh("the popup opened");

    // A click elsewhere, on the topic window away from the popup, closes it and does nothing else.
    RECT topic;
    GetClientRect(instance->topicWindow(), &topic);
    std::string why;
    ASSERT_TRUE(win16::automation::ClickAt(instance->topicWindow(), 10, topic.bottom - 10, &why)) << why;
    EXPECT_EQ(Popup(), HWND{});
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(instance->topicNumber(), 0);
    ExpectFresh("the popup closed");

    // A click inside it (not on a hotspot) closes it too.
    ClickTopicWord("term");
    ASSERT_NE(Popup(), HWND{});
    const viewer::TextRun *plain = RunOf(instance->popup().layout(), "means:");
    ASSERT_TRUE(win16::automation::ClickAt(Popup(), plain->x + 2, plain->y + 2, &why)) << why;
    EXPECT_EQ(Popup(), HWND{});
    EXPECT_EQ(instance->topicNumber(), 0);
    ExpectFresh("the popup closed by a click in it");
}

TEST_P(Popups, AKeyClosesThePopup) {
    for (const char *key : {"esc", "a", "space", "down"}) {
        SCOPED_TRACE(key);
        ClickTopicWord("glossary");
        ASSERT_NE(Popup(), HWND{});
        EXPECT_EQ(GetFocus(), Popup()) << "the popup takes the keys";
        win16::automation::KeyChord chord;
        ASSERT_TRUE(win16::automation::ParseKeys(key, chord));
        win16::automation::PressKeys(Popup(), chord);
        win16::UpdateScreen();
        EXPECT_EQ(Popup(), HWND{});
        EXPECT_EQ(instance->topicNumber(), 0);
        ExpectFresh("a key closed the popup");
    }
}

TEST_P(Popups, ThePopupsOwnHotspotsWork) {
    // Another popup from the popup: it takes the first one's place.
    ClickTopicWord("glossary");
    const HWND first = Popup();
    ClickWord(first, instance->popup().layout(), "again");
    ASSERT_NE(Popup(), HWND{});
    EXPECT_FALSE(IsWindow(first));
    EXPECT_NE(RunOf(instance->popup().layout(), "Short."), nullptr);
    win16::UpdateScreen();
    ExpectFresh("a popup opened from a popup");
    // A click on the topic window while a popup is open only closes the popup.
    ClickTopicWord("glossary");
    EXPECT_EQ(Popup(), HWND{});
    EXPECT_EQ(instance->topicNumber(), 0);
    // A jump from the popup: it closes, and the help window shows the topic.
    ClickTopicWord("glossary");
    ClickWord(Popup(), instance->popup().layout(), "more");
    EXPECT_EQ(Popup(), HWND{});
    EXPECT_EQ(instance->topicNumber(), 2);
    ExpectFresh("a jump from a popup");
}

TEST_P(Popups, APopupIntoAnotherHelpFileLeadsOnWithinThatFile) {
    ClickTopicWord("elsewhere");
    ASSERT_NE(Popup(), HWND{});
    char title[32] = "";
    GetWindowText(Popup(), title, sizeof title);
    EXPECT_STREQ(title, "Far");
    EXPECT_NE(RunOf(instance->popup().layout(), "away"), nullptr);
    EXPECT_NE(viewer->log().Text().find("OTHER.HLP\" context=\"far\" topic=0"), std::string::npos)
        << viewer->log().Text();
    // Its hotspot names no file: it is the other file's topic.
    ClickWord(Popup(), instance->popup().layout(), "Its");
    EXPECT_EQ(Popup(), HWND{});
    EXPECT_NE(instance->helpFile().find("OTHER.HLP"), std::string::npos) << instance->helpFile();
    ASSERT_NE(instance->topic(), nullptr);
    EXPECT_EQ(instance->topic()->contexts.front(), "near");
    ExpectFresh("a jump from another file's popup");
}

TEST_P(Popups, APopupIsNoWiderThanTheHelpWindowAndStaysOnTheScreen) {
    // A long text wraps at the help window's width, which the popup then has.
    ClickTopicWord("long");
    ASSERT_NE(Popup(), HWND{});
    RECT popup = ScreenRectOf(Popup()), help = ScreenRectOf(instance->app());
    EXPECT_LE(popup.right - popup.left, help.right - help.left);
    EXPECT_GT(popup.right - popup.left, (help.right - help.left) * 3 / 4);
    EXPECT_GT(instance->popup().layout().runs.back().line, 1) << "it wraps";
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_LE(popup.right, screenWidth);
    const int height = popup.bottom - popup.top;
    win16::automation::PressEscape(Popup());
    win16::UpdateScreen();
    ExpectFresh("the popup closed");

    // The help window partly off the screen to the right and low: the popup moves left to
    // stay on the screen, and stands above the hotspot where there is no room below it.
    win16::automation::Move(instance->app(), 100, 50);
    win16::UpdateScreen();
    ExpectFresh("the help window moved on the screen");
    win16::automation::Move(instance->app(), screenWidth - 300, screenHeight - 100);
    win16::UpdateScreen();
    ExpectFresh("the help window moved partly off the screen");
    ClickTopicWord("long");
    ASSERT_NE(Popup(), HWND{});
    popup = ScreenRectOf(Popup());
    EXPECT_EQ(popup.right, screenWidth) << "at the screen's right edge";
    EXPECT_GE(popup.left, 0);
    const qvtest::ScreenBox word = OnScreen(*RunOf(instance->layout(), "long"));
    ASSERT_GT(word.bottom + height, screenHeight) << "no room below the hotspot";
    EXPECT_EQ(popup.bottom, word.top) << "above the hotspot";
    EXPECT_EQ(popup.bottom - popup.top, height);
    win16::UpdateScreen();
    ExpectFresh("the popup opened above its hotspot");
    win16::automation::PressEscape(Popup());
    EXPECT_EQ(Popup(), HWND{});
    ExpectFresh("the popup above its hotspot closed");
}

INSTANTIATE_TEST_SUITE_P(BothVersions, Popups, ::testing::Values("3.10", "3.95"),
                         [](const auto &info) { return qvtest::TestNameOf(info.param); });

} // namespace
