// The help window's own buttons, used as a reader uses them, through the pointer and the keys,
// on Windows 3.1 and on Windows 95, and checked on the screen: Back through topics of two
// help files, History, the browse buttons to both ends of a browse sequence, and the Search
// dialog over the help file's K keywords (on Windows 95 the Search button opens the Windows 95
// viewer's Help Topics). A greyed button shows no black caption.
#include <test_support.h>
#include <viewer.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace au = win16::automation;

// The control ids of the viewer's own buttons.
constexpr int kContents = 90, kSearch = 91, kBack = 92, kHistory = 93, kPrevious = 94, kNext = 95;
// The Search dialog and the History window.
constexpr int kSearchField = 101, kKeywords = 102, kTopics = 103, kGoTo = 104, kHistoryList = 101;

// FIRST.HLP: a browse sequence a, b, c (written out of order, and sorted by the text after the
// ":"), a topic d outside it, K keywords, a jump into OTHER.HLP; a button of its own.
const char *kFirstProject = "[OPTIONS]\nTITLE=First Help\nCONTENTS=a\n[FILES]\nfirst.rtf\n[CONFIG]\n"
                            "BrowseButtons()\nCreateButton(\"btn_mine\", \"&Mine\", \"JI(`', `d')\")\n";
const char *kFirstTopics =
    "{\\rtf1\n"
    "#{\\footnote a}${\\footnote Alpha Topic}+{\\footnote walk:010}K{\\footnote alpha;shared}\n"
    "Alpha. {\\uldb To Beta}{\\v b}\\par\n\\page\n"
    "#{\\footnote c}${\\footnote Gamma Topic}+{\\footnote walk:030}K{\\footnote gamma}\n"
    "Gamma. {\\uldb Far Away}{\\v x@OTHER.HLP}\\par\n\\page\n"
    "#{\\footnote b}${\\footnote Beta Topic}+{\\footnote walk:020}K{\\footnote Shared}\nBeta.\\par\n\\page\n"
    "#{\\footnote d}${\\footnote Delta Topic}\nDelta, in no browse sequence.\\par\n"
    "}\n";
// OTHER.HLP: no keywords, a button of its own that goes to its second topic.
const char *kOtherProject = "[OPTIONS]\nTITLE=Other Help\nCONTENTS=x\n[FILES]\nother.rtf\n[CONFIG]\n"
                            "CreateButton(\"btn_other\", \"&Other\", \"JI(`', `y')\")\n";
const char *kOtherTopics = "{\\rtf1\n#{\\footnote x}${\\footnote Ex Topic}\nEx.\\par\n\\page\n"
                           "#{\\footnote y}${\\footnote Why Topic}\nWhy.\\par\n}\n";

class NavigationButtons : public qvtest::PlatformTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(win16::SetWindowsVersion(GetParam()));
        files.Write("FIRST.HPJ", kFirstProject);
        files.Write("first.rtf", kFirstTopics);
        files.Write("OTHER.HPJ", kOtherProject);
        files.Write("other.rtf", kOtherTopics);
        view = std::make_unique<viewer::Viewer>(noLibraries.path());
        in = view->Open((files / "FIRST.HLP").string());
        ASSERT_NE(in, nullptr);
    }
    void TearDown() override {
        view.reset();
        PlatformTest::TearDown();
    }

    // Where the instance stands: the help file's name and the topic's title.
    std::string Shown() const {
        return std::filesystem::path(in->helpFile()).filename().string() + " " + in->topic()->title;
    }
    void Press(int id) {
        std::string why;
        ASSERT_TRUE(au::Click(in->app(), id, &why)) << why;
    }
    // Clicks the middle of a hotspot of the topic shown, where it is painted.
    void ClickHotspot(const std::string &text) {
        const auto &hotspots = in->topic()->hotspots;
        for (const auto &run : in->layout().runs)
            if (run.hotspot >= 0 && hotspots[static_cast<size_t>(run.hotspot)].text == text) {
                std::string why;
                ASSERT_TRUE(au::ClickAt(in->topicWindow(), run.x + run.width / 2, run.y + run.height / 2, &why))
                    << why;
                return;
            }
        FAIL() << "no hotspot \"" << text << "\" is painted";
    }
    // The black pixels inside a button of the bar as the screen shows it (its caption; the
    // border and the bevel lie outside): none when the button is greyed.
    int CaptionInk(int id) {
        win16::UpdateScreen();
        HWND button = GetDlgItem(in->app(), id);
        EXPECT_NE(button, HWND{}) << "no button " << id;
        RECT r{};
        GetWindowRect(button, &r);
        const win16::Raster &screen = win16::ScreenRaster();
        int ink = 0;
        for (int y = r.top + 4; y < r.bottom - 4; ++y)
            for (int x = r.left + 4; x < r.right - 4; ++x)
                ink += screen.Contains(x, y) && screen.At(x, y) == 0x000000;
        return ink;
    }
    bool Greyed(int id) { return CaptionInk(id) == 0; }
    static bool Windows95() { return std::string(GetParam()) == "3.95"; }
    int IdOf(const std::string &buttonId) {
        const viewer::BarButton *b = in->bar().Find(buttonId);
        return b == nullptr ? -1 : b->controlId;
    }

    qvtest::TempDir files, noLibraries;
    std::unique_ptr<viewer::Viewer> view;
    viewer::Instance *in = nullptr;
};

TEST_P(NavigationButtons, TheViewersOwnButtonsComeFirstAndTheAuthorsCountFromAHundred) {
    std::vector<std::string> captions;
    std::vector<int> ids;
    for (const auto &b : in->buttons()) {
        captions.push_back(b.caption);
        ids.push_back(b.controlId);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"&Contents", "&Search", "&Back", "His&tory", "<<", ">>", "&Mine"}));
    EXPECT_EQ(ids, (std::vector<int>{kContents, kSearch, kBack, kHistory, kPrevious, kNext, 100}));
    // Each button stands on the screen where a click reaches it, the bar in two rows at this
    // width, the topic window below it.
    RECT mine{}, topic{};
    GetWindowRect(GetDlgItem(in->app(), 100), &mine);
    GetWindowRect(in->topicWindow(), &topic);
    EXPECT_LE(mine.bottom, topic.top);
    for (int id : ids) {
        RECT r{};
        GetWindowRect(GetDlgItem(in->app(), id), &r);
        EXPECT_EQ(au::WindowAt((r.left + r.right) / 2, (r.top + r.bottom) / 2), GetDlgItem(in->app(), id)) << id;
        EXPECT_LE(r.right, topic.right) << id << " lies beyond the window's right edge";
    }
    EXPECT_GT(mine.top, topic.top - 2 * viewer::ButtonBar::kRowHeight) << "Mine stands in the second row";
    EXPECT_EQ(win16::MessageBoxes().size(), 0u);
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

TEST_P(NavigationButtons, BackGoesThroughThreeTopicsAndTwoHelpFiles) {
    EXPECT_TRUE(Greyed(kBack)) << "nothing to go back to yet";
    ClickHotspot("To Beta");
    Press(kNext);                 // c, along the browse sequence
    ClickHotspot("Far Away");     // into OTHER.HLP
    EXPECT_EQ(Shown(), "OTHER.HLP Ex Topic");
    EXPECT_EQ(IdOf("btn_other"), 100) << "the other file's button counts from 100";
    EXPECT_EQ(IdOf("btn_mine"), -1);
    EXPECT_EQ(IdOf("btn_next"), -1) << "OTHER.HLP has no browse buttons";
    Press(100);                   // its own button: y
    EXPECT_EQ(Shown(), "OTHER.HLP Why Topic");
    EXPECT_FALSE(Greyed(kBack));

    const std::vector<std::string> back = {"OTHER.HLP Ex Topic", "FIRST.HLP Gamma Topic", "FIRST.HLP Beta Topic",
                                           "FIRST.HLP Alpha Topic"};
    for (const std::string &expected : back) {
        Press(kBack);
        EXPECT_EQ(Shown(), expected);
        char caption[64] = "";
        GetWindowText(in->app(), caption, sizeof caption);
        EXPECT_EQ(caption, std::string(expected.rfind("OTHER", 0) == 0 ? "Other Help" : "First Help"));
    }
    EXPECT_TRUE(Greyed(kBack)) << "Back is at the first topic shown";
    Press(kBack); // greyed: the click does nothing
    EXPECT_EQ(Shown(), "FIRST.HLP Alpha Topic");
    // Back in FIRST.HLP, its buttons are those of its [CONFIG] again, with the same ids.
    EXPECT_EQ(IdOf("btn_mine"), 100);
    EXPECT_EQ(IdOf("btn_next"), kNext);
    EXPECT_EQ(IdOf("btn_other"), -1);
    EXPECT_EQ(in->buttons().size(), 7u);
    EXPECT_EQ(win16::MessageBoxes().size(), 0u);
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

TEST_P(NavigationButtons, BackPastAHelpFileThatWentSaysSoAndGoesOn) {
    ASSERT_TRUE(in->RunMacro("JI(`OTHER.HLP', `x'):JI(`', `y'):JI(`FIRST.HLP', `c')"));
    std::filesystem::remove(files / "OTHER.HPJ");
    for (int box = 0; box < 2; ++box)
        input.Add([] { au::Answer(au::FindMessageBox(), "OK"); });
    Press(kBack); // Why: its file is gone
    EXPECT_EQ(Shown(), "FIRST.HLP Gamma Topic");
    Press(kBack); // Ex, the same
    EXPECT_EQ(Shown(), "FIRST.HLP Gamma Topic");
    ASSERT_EQ(win16::MessageBoxes().size(), 2u);
    EXPECT_EQ(win16::MessageBoxes()[0].text.rfind("OTHER.HLP: cannot open this help file", 0), 0u)
        << win16::MessageBoxes()[0].text;
    Press(kBack); // the steps that failed are gone: Alpha
    EXPECT_EQ(Shown(), "FIRST.HLP Alpha Topic");
    EXPECT_TRUE(Greyed(kBack));
    EXPECT_EQ(input.Remaining(), 0u);
}

TEST_P(NavigationButtons, HistoryListsTheTopicsShownAndGoesToTheOneChosen) {
    ClickHotspot("To Beta");
    Press(kNext);
    ClickHotspot("Far Away");
    Press(100);
    Press(kBack); // Ex again: History lists it twice
    Press(kHistory);
    HWND history = au::Find("Windows Help History");
    ASSERT_NE(history, HWND{});
    EXPECT_TRUE(au::Describe(history).visible);
    // The last first; topics of the other help file (FIRST.HLP, while OTHER.HLP is shown)
    // carry its name.
    EXPECT_EQ(au::Control(history, kHistoryList).items,
              (std::vector<std::string>{"Ex Topic", "Why Topic", "Ex Topic", "FIRST.HLP: Gamma Topic",
                                        "FIRST.HLP: Beta Topic", "FIRST.HLP: Alpha Topic"}));
    std::string why;
    ASSERT_TRUE(au::DoubleClick(history, kHistoryList, 4, &why)) << why;
    EXPECT_EQ(Shown(), "FIRST.HLP Beta Topic");
    // The window stays and follows: now OTHER.HLP's topics carry their file's name.
    EXPECT_EQ(au::Control(history, kHistoryList).items,
              (std::vector<std::string>{"Beta Topic", "OTHER.HLP: Ex Topic", "OTHER.HLP: Why Topic",
                                        "OTHER.HLP: Ex Topic", "Gamma Topic", "Beta Topic", "Alpha Topic"}));
    // The row chosen was a jump: Back returns from it.
    Press(kBack);
    EXPECT_EQ(Shown(), "OTHER.HLP Ex Topic");
    // Enter on a row shows it too; the window's list keeps the focus.
    ASSERT_TRUE(au::Select(history, kHistoryList, 2, &why)) << why;
    au::PressEnter(history);
    EXPECT_EQ(Shown(), "OTHER.HLP Ex Topic"); // row 2 was Ex itself: shown again, no new row
    ASSERT_TRUE(au::Select(history, kHistoryList, 5, &why)) << why;
    au::PressEnter(history);
    EXPECT_EQ(Shown(), "FIRST.HLP Gamma Topic");
    // Moved over the help window and back, nothing stale is left; Esc closes it.
    au::Move(history, 60, 80);
    EXPECT_EQ(qvtest::StalePixels(), 0);
    au::Move(history, 400, 20);
    EXPECT_EQ(qvtest::StalePixels(), 0);
    au::PressEscape(history);
    EXPECT_FALSE(IsWindow(history));
    EXPECT_EQ(qvtest::StalePixels(), 0);
    // A second History() while it is open brings the same window back to the top.
    Press(kHistory);
    HWND again = au::Find("Windows Help History");
    ASSERT_TRUE(in->RunMacro("History()"));
    EXPECT_EQ(au::Find("Windows Help History"), again);
    EXPECT_EQ(au::Windows().front().hwnd, again);
    EXPECT_EQ(win16::MessageBoxes().size(), 0u);
    // It goes with its help window.
    au::Close(in->app());
    EXPECT_FALSE(IsWindow(again));
}

TEST_P(NavigationButtons, BrowseGoesAlongTheSequenceAndGreysItsButtonsAtItsEnds) {
    struct Step {
        int press; // 0: none
        const char *shown;
        bool previousGreyed, nextGreyed;
    } steps[] = {
        {0, "FIRST.HLP Alpha Topic", true, false},
        {kNext, "FIRST.HLP Beta Topic", false, false},
        {kNext, "FIRST.HLP Gamma Topic", false, true},
        {kNext, "FIRST.HLP Gamma Topic", false, true}, // greyed: nothing happens
        {kPrevious, "FIRST.HLP Beta Topic", false, false},
        {kPrevious, "FIRST.HLP Alpha Topic", true, false},
        {kPrevious, "FIRST.HLP Alpha Topic", true, false},
        {100, "FIRST.HLP Delta Topic", true, true}, // in no sequence
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.shown);
        if (s.press != 0)
            Press(s.press);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(Greyed(kPrevious), s.previousGreyed);
        EXPECT_EQ(Greyed(kNext), s.nextGreyed);
    }
    // Next() and Prev() are the macros behind them.
    ASSERT_TRUE(in->RunMacro("JI(`', `b'):Next()"));
    EXPECT_EQ(Shown(), "FIRST.HLP Gamma Topic");
    ASSERT_TRUE(in->RunMacro("Prev():Prev():Prev()"));
    EXPECT_EQ(Shown(), "FIRST.HLP Alpha Topic");
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

TEST_P(NavigationButtons, EachButtonsKeyDoesWhatItsClickDoes) {
    // The letter its caption underlines, without Alt, and "<" and ">" for the browse buttons;
    // after a click on a button the keys still reach the help window.
    struct Stroke {
        const char *keys; // nullptr: a click on >>
        const char *shown;
    } strokes[] = {
        {"shift+period", "FIRST.HLP Beta Topic"}, {nullptr, "FIRST.HLP Gamma Topic"},
        {"b", "FIRST.HLP Beta Topic"},            {"shift+comma", "FIRST.HLP Alpha Topic"},
        {"shift+comma", "FIRST.HLP Alpha Topic"}, {"M", "FIRST.HLP Delta Topic"},
        {"B", "FIRST.HLP Alpha Topic"},           {"x", "FIRST.HLP Alpha Topic"},
    };
    for (const Stroke &p : strokes) {
        SCOPED_TRACE(p.keys ? p.keys : ">> clicked");
        if (p.keys == nullptr) {
            Press(kNext);
        } else {
            au::KeyChord chord;
            ASSERT_TRUE(au::ParseKeys(p.keys, chord));
            au::PressKeys(in->app(), chord);
        }
        EXPECT_EQ(Shown(), p.shown);
    }
    au::KeyChord t;
    ASSERT_TRUE(au::ParseKeys("t", t));
    au::PressKeys(in->app(), t);
    EXPECT_NE(au::Find("Windows Help History"), HWND{});
}

TEST_P(NavigationButtons, TheAuthorsButtonMacrosWorkOnTheViewersOwnButtons) {
    // DisableButton holds while the topics change, until EnableButton; the viewer's greying
    // at the sequence's end comes on top of it.
    ASSERT_TRUE(in->RunMacro("DB(\"btn_next\"):DisableButton(\"btn_history\")"));
    EXPECT_TRUE(Greyed(kNext));
    EXPECT_TRUE(Greyed(kHistory));
    Press(kHistory);
    EXPECT_EQ(au::Find("Windows Help History"), HWND{});
    ASSERT_TRUE(in->RunMacro("JI(`', `b')"));
    EXPECT_TRUE(Greyed(kNext));
    ASSERT_TRUE(in->RunMacro("EB(\"btn_next\"):EnableButton(\"BTN_HISTORY\")"));
    EXPECT_FALSE(Greyed(kNext));
    EXPECT_FALSE(Greyed(kHistory));
    // ChangeButtonBinding gives a button of the viewer another macro.
    ASSERT_TRUE(in->RunMacro("CBB(\"btn_contents\", \"JI(`', `d')\")"));
    Press(kContents);
    EXPECT_EQ(Shown(), "FIRST.HLP Delta Topic");
    // DestroyButton takes away the browse buttons, not the viewer's own four; CreateButton
    // of an id the bar has is refused.
    ASSERT_TRUE(in->RunMacro("DestroyButton(\"btn_previous\")"));
    EXPECT_EQ(GetDlgItem(in->app(), kPrevious), HWND{});
    ASSERT_TRUE(in->RunMacro("BrowseButtons()"));
    EXPECT_NE(GetDlgItem(in->app(), kPrevious), HWND{}) << "made again";
    EXPECT_EQ(IdOf("btn_previous"), kPrevious);
    input.Add([] { au::Answer(au::FindMessageBox(), "OK"); });
    input.Add([] { au::Answer(au::FindMessageBox(), "OK"); });
    EXPECT_FALSE(in->RunMacro("DestroyButton(\"btn_back\")"));
    EXPECT_FALSE(in->RunMacro("CreateButton(\"btn_search\", \"S\", \"Exit()\")"));
    ASSERT_EQ(win16::MessageBoxes().size(), 2u);
    EXPECT_EQ(win16::MessageBoxes()[0].text, "The button \"btn_back\" is one of the viewer's own and cannot be destroyed.");
    EXPECT_EQ(win16::MessageBoxes()[1].text, "A button with the id \"btn_search\" already exists.");
    EXPECT_NE(GetDlgItem(in->app(), kBack), HWND{});
    // A new help file gives the viewer's buttons their own macros back, enabled.
    ASSERT_TRUE(in->RunMacro("DB(\"btn_back\"):JI(`OTHER.HLP', `x'):JI(`FIRST.HLP', `a')"));
    Press(kContents); // Contents() again: the contents topic
    EXPECT_EQ(Shown(), "FIRST.HLP Alpha Topic");
    EXPECT_FALSE(Greyed(kBack));
}

TEST_P(NavigationButtons, SearchIsGreyedInAHelpFileWithoutKeywordsUnlessRebound) {
    EXPECT_FALSE(Greyed(kSearch));
    ASSERT_TRUE(in->RunMacro("JI(`OTHER.HLP', `x')"));
    // On Windows 95 Search() opens Help Topics, whose Find tab needs no keywords.
    EXPECT_EQ(Greyed(kSearch), !Windows95()) << "OTHER.HLP has no K keywords";
    ASSERT_TRUE(in->RunMacro("CBB(\"btn_search\", \"JI(`', `y')\")"));
    EXPECT_FALSE(Greyed(kSearch));
    Press(kSearch);
    EXPECT_EQ(Shown(), "OTHER.HLP Why Topic");
}

// The Search dialog's field picks a keyword as it is typed: the first that starts with the
// text (without regard to case), else the first after it, else the last.
struct Typed {
    const char *text;
    const char *picked;
};

TEST_P(NavigationButtons, TheSearchDialogPicksKeywordsAsTheyAreTypedAndGoesToATopic) {
    if (Windows95()) {
        // The Windows 95 viewer's Search() is Help Topics on its Index tab.
        bool helpTopics = false, search = true;
        input.Add([&] {
            helpTopics = au::Find("Help Topics: First Help") != HWND{};
            search = au::Find("Search") != HWND{};
            au::PressEscape(au::Find("Help Topics: First Help"));
        });
        Press(kSearch);
        EXPECT_TRUE(helpTopics);
        EXPECT_FALSE(search);
        EXPECT_EQ(input.Remaining(), 0u);
        return;
    }
    const Typed cases[] = {{"sh", "shared"}, {"ALPHA", "alpha"}, {"GAM", "gamma"}, {"b", "gamma"},
                           {"zz", "shared"}, {"alphabet", "gamma"}};
    std::vector<std::string> picked, seen;
    auto selected = [](int id) {
        const au::ControlInfo list = au::Control(au::Find("Search"), id);
        return list.selection < 0 ? std::string() : list.items[static_cast<size_t>(list.selection)];
    };
    // Inside the dialog's loop each step's input is taken after the step: what it did is read
    // at the next one.
    input.Add([&] {
        HWND dialog = au::Find("Search");
        ASSERT_NE(dialog, HWND{});
        // Each keyword once, sorted without regard to case, as the first topic writes it.
        EXPECT_EQ(au::Control(dialog, kKeywords).items, (std::vector<std::string>{"alpha", "gamma", "shared"}));
        EXPECT_EQ(selected(kKeywords), "alpha");
        EXPECT_FALSE(au::Control(dialog, kGoTo).enabled);
        au::Type(dialog, kSearchField, cases[0].text);
    });
    for (size_t i = 1; i <= std::size(cases); ++i)
        input.Add([&, i] {
            picked.push_back(selected(kKeywords));
            if (i < std::size(cases))
                au::Type(au::Find("Search"), kSearchField, cases[i].text);
            else // a keyword chosen in the list goes into the field
                au::Select(au::Find("Search"), kKeywords, 2);
        });
    input.Add([&] { seen.push_back(au::Control(au::Find("Search"), kSearchField).text); });
    input.Add([&] {
        HWND dialog = au::Find("Search");
        au::PressEnter(dialog); // Show Topics: the topics of "shared", in the file's order
    });
    input.Add([&] {
        HWND dialog = au::Find("Search");
        EXPECT_EQ(au::Control(dialog, kTopics).items, (std::vector<std::string>{"Alpha Topic", "Beta Topic"}));
        EXPECT_EQ(au::Control(dialog, kTopics).selection, 0);
        EXPECT_TRUE(au::Control(dialog, kGoTo).enabled);
        // The topics have the focus: Down moves there, and Enter is Go To.
        au::PressKey(dialog, VK_DOWN);
    });
    input.Add([&] { au::PressEnter(au::Find("Search")); });
    Press(kSearch);
    std::vector<std::string> expected;
    for (const Typed &t : cases)
        expected.push_back(t.picked);
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(seen, (std::vector<std::string>{"shared"}));
    EXPECT_EQ(au::Find("Search"), HWND{});
    EXPECT_EQ(Shown(), "FIRST.HLP Beta Topic");
    EXPECT_EQ(input.Remaining(), 0u);

    // Search() is the macro behind it: a double click on a keyword and on a topic, and Cancel.
    input.Add([&] {
        std::string why;
        EXPECT_TRUE(au::DoubleClick(au::Find("Search"), kKeywords, 1, &why)) << why;
    });
    input.Add([&] {
        std::string why;
        EXPECT_TRUE(au::DoubleClick(au::Find("Search"), kTopics, 0, &why)) << why;
    });
    ASSERT_TRUE(in->RunMacro("Search()"));
    EXPECT_EQ(Shown(), "FIRST.HLP Gamma Topic");
    input.Add([&] { au::PressEscape(au::Find("Search")); });
    ASSERT_TRUE(in->RunMacro("Search()"));
    EXPECT_EQ(Shown(), "FIRST.HLP Gamma Topic");
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, NavigationButtons, ::testing::Values("3.10", "3.95"),
                         [](const auto &info) { return std::string(info.param) == "3.10" ? "Windows31" : "Windows95"; });

} // namespace
