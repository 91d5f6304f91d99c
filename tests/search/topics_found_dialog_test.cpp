// The Topics Found dialog as a help file's reader meets it: a keyword link runs in the
// viewer, the dialog lists what the index file holds, and the person picks a topic, cancels
// or reads a message. A dialog that would wait for the person with no step left makes the
// modal loop throw, so a case without steps also shows that nothing was shown.
#include "help_window_fixture.h"

#include <windows.h>

using namespace searchtest;
namespace automation = win16::automation;

namespace {

// The log holds the macro's text as it was run, with the names of the viewer's variables and not
// their values, so one string serves in all the tests. It stands before kW95stat, whose initial
// value is built from it.
const std::string kW95statText = "W95stat(hwndContext, lTopicNo, hwndApp, qchPath)";
const std::string kW95stat = "macro " + kW95statText;
const std::string kNoIndexFile = "Error: Unable to open index file.";
const std::string kNoFurtherInformation = "No further information is available.";

// Topic 0 is on screen after opening; it carries paper too.
const std::vector<HelpTopic> kTopics = {
    {"contents", "Contents", "paper;help;", "start;"},
    {"paper_sizes", "Paper Sizes", "paper;sizes;", ""},
    {"loading", "Loading Paper", "paper;loading;", ""},
    {"envelopes", "Envelopes", "envelopes;paper;", ""},
    {"jam", "Clearing a Jam", "jam;", "trouble;"},
    {"lights", "What the Lights Mean", "lights;", "trouble;"},
    {"spaced", "Spaced Context", "spaced;", "", "spaced   "},
};

// The log entry of the jump macro a link runs once a topic is settled. The quotes stand right
// against the context string, so a blank left at its end would make the comparison fail.
std::string Jump(const std::string &context) { return "macro JI(qchPath, \"" + context + "\")"; }

class TopicsFoundTest : public HelpWindowTest {
protected:
    // Clears the log once the file is open, so that the tests compare just what their own macro
    // caused. On failure it answers null and leaves the log alone, which is why callers assert on
    // the result before they go on.
    viewer::Instance *OpenSample(const char *version = "3.10", IndexFile index = IndexFile::Written) {
        instance = Open(version, kTopics, index);
        if (instance != nullptr)
            viewer->log().Clear();
        return instance;
    }
    // The steps (WithDialog, AnswerMessageBox) must be queued before this call, because the macro
    // does not return while a modal dialog is up. A step still queued afterwards means that a
    // dialog or message it was meant for never came. The ASSERT leaves just this function, not the
    // calling test.
    void Run(const std::string &macro) {
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->RunMacro(macro));
        EXPECT_EQ(input.Remaining(), 0u) << "steps were left: a dialog ended too early";
        EXPECT_EQ(automation::Find(kTopicsFound), HWND{}) << "the dialog is still open";
    }

    viewer::Instance *instance = nullptr;
    // Filled by the step given to WithDialog, with the list as it stood before the step's action:
    // the case that selects the third row still expects selection 0 here.
    automation::ControlInfo seen;
    std::vector<automation::MessageBoxInfo> boxes;
};

// ---- what the person chooses in the dialog ----

struct Choice {
    const char *macro;
    const char *what; // for the trace
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*act)(HWND dialog);
    std::vector<std::string> items;
    std::string jumpedTo;
    // The position of the topic in kTopics, counted from 0, which is also the number the viewer
    // gives it.
    int topic;
};
// Lets GoogleTest print a failing case by its macro and action.
std::ostream &operator<<(std::ostream &out, const Choice &c) { return out << c.macro << " " << c.what; }

class ChosenTopic : public TopicsFoundTest, public ::testing::WithParamInterface<Choice> {};

// The whole log is compared, so the order counts as well: W95STAT first, then the JI macro, then
// the jump it causes. An extra macro or a second jump fails the case too.
TEST_P(ChosenTopic, IsListedSortedWithTheFirstSelectedAndJumpedTo) {
    ASSERT_NE(OpenSample(), nullptr);
    const Choice &c = GetParam();
    WithDialog(seen, c.act);
    Run(c.macro);
    EXPECT_EQ(seen.items, c.items);
    EXPECT_EQ(seen.selection, 0);
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(MacrosAndJumps(), (std::vector<std::string>{kW95stat, Jump(c.jumpedTo),
                                                          "jump " + c.jumpedTo + " " + std::to_string(c.topic)}));
    EXPECT_EQ(instance->topicNumber(), c.topic);
    EXPECT_TRUE(win16::MessageBoxes().empty());
}

// Each row is title, tab, context string. The order is by title, not by topic number: the index
// holds these as topics 1 (Paper Sizes), 2 (Loading Paper) and 3 (Envelopes), and the list shows
// them as 3, 2, 1. A double click on row 1 therefore goes to topic 2.
const std::vector<std::string> kPaperTopics = {"Envelopes\tenvelopes", "Loading Paper\tloading",
                                               "Paper Sizes\tpaper_sizes"};

INSTANTIATE_TEST_SUITE_P(
    KeywordLinks, ChosenTopic,
    ::testing::Values(
        Choice{"KLINK(`jam', 0, `', `')", "Enter", [](HWND d) { automation::PressEnter(d); },
               {"Clearing a Jam\tjam"}, "jam", 4},
        Choice{"KLINK(`jam', 2, `', `')", "Display",
               [](HWND d) { automation::Click(d, kDisplayButton); }, {"Clearing a Jam\tjam"}, "jam", 4},
        Choice{"KLINK(`paper', 0, `', `')", "double click on the second",
               [](HWND d) { automation::DoubleClick(d, kTopicsList, 1); }, kPaperTopics, "loading", 2},
        Choice{"KLINK(`paper', 0, `', `')", "Enter on the first", [](HWND d) { automation::PressEnter(d); },
               kPaperTopics, "envelopes", 3},
        Choice{"KLINK(`paper', 0, `', `')", "the third, then Display",
               [](HWND d) {
                   // Selecting a row does not end the dialog; Display then takes the row selected
                   // at that moment, here row 2, paper_sizes.
                   automation::Select(d, kTopicsList, 2);
                   automation::Click(d, kDisplayButton);
               },
               kPaperTopics, "paper_sizes", 1},
        Choice{"KLINK(`sizes;loading', 0, `', `')", "a topic of each keyword",
               [](HWND d) { automation::DoubleClick(d, kTopicsList, 0); },
               {"Loading Paper\tloading", "Paper Sizes\tpaper_sizes"}, "loading", 2},
        Choice{"ALINK(`trouble', 0, `', `')", "double click on the second",
               [](HWND d) { automation::DoubleClick(d, kTopicsList, 1); },
               {"Clearing a Jam\tjam", "What the Lights Mean\tlights"}, "lights", 5}));

TEST_F(TopicsFoundTest, TheTopicOnScreenIsLeftOut) {
    ASSERT_NE(OpenSample(), nullptr);
    // Moves off topic 0 first, so Contents, missing from kPaperTopics, now appears and Loading
    // Paper drops out. The log is cleared after this jump, or the check for no jumps below would
    // count it.
    ASSERT_TRUE(instance->Jump("", "", "loading"));
    viewer->log().Clear();
    WithDialog(seen, [](HWND d) { automation::Click(d, kCancelButton); });
    Run("KLINK(`paper', 0, `', `')");
    EXPECT_EQ(seen.items, (std::vector<std::string>{"Contents\tcontents", "Envelopes\tenvelopes",
                                                    "Paper Sizes\tpaper_sizes"}));
    EXPECT_TRUE(Jumps().empty());
}

TEST_F(TopicsFoundTest, CancelEscAndCloseEndItWithoutAJump) {
    struct Case {
        const char *what;
        void (*act)(HWND);
    } cases[] = {
        {"Cancel", [](HWND d) { automation::Click(d, kCancelButton); }},
        {"Esc", [](HWND d) { automation::PressEscape(d); }},
        {"Close", [](HWND d) { automation::Close(d); }},
    };
    ASSERT_NE(OpenSample(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        viewer->log().Clear();
        // Without this, a case whose dialog never opened could pass on the list the case before it
        // left here.
        seen = {};
        WithDialog(seen, c.act);
        Run("KLINK(`paper', 0, `', `')");
        EXPECT_EQ(seen.items, kPaperTopics);
        EXPECT_EQ(MacrosAndJumps(), std::vector<std::string>{kW95stat});
        // The viewer stays on topic 0 throughout, so each round must list the same three topics.
        EXPECT_EQ(instance->topicNumber(), 0);
        // A modal dialog disables its owner while it is up, so each way of closing it has to
        // enable the help window again.
        EXPECT_TRUE(IsWindowEnabled(instance->app())) << "the help window stays disabled";
    }
}

// ---- jumps without the dialog ever shown ----

TEST_F(TopicsFoundTest, WithoutShowingTheDialogItJumpsToTheOnlyTopicOrTheNamedOne) {
    // Link type 1 goes straight to a single match, where types 0 and 2 list even one topic. In the
    // second case help matches topic 0 and lights topic 5; with topic 0 on screen, one match
    // remains. The expected contexts have no trailing blanks, though the index or the macro does.
    struct Case {
        const char *macro;
        std::string context;
        int topic;
    } cases[] = {
        {"KLINK(`jam', 1, `', `')", "jam", 4},              // link type 1, one topic
        {"KLINK(`help;lights', 1, `', `')", "lights", 5},  // topic 0 left out, one is left
        {"KLINK(`spaced', 1, `', `')", "spaced", 6},       // blanks after the context string
        {"KLINK(`absent', 0, `lights', `')", "lights", 5}, // nothing found, a topic named
        {"ALINK(`absent', 1, `jam  ', `')", "jam", 4},
    };
    ASSERT_NE(OpenSample(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.macro);
        // Each case ends on the topic it jumped to, so the next must return to topic 0; otherwise
        // `help;lights' would match two topics and open the dialog.
        ASSERT_TRUE(instance->Jump("", "", "contents"));
        viewer->log().Clear();
        Run(c.macro);
        EXPECT_EQ(MacrosAndJumps(), (std::vector<std::string>{kW95stat, Jump(c.context),
                                                              "jump " + c.context + " " + std::to_string(c.topic)}));
        EXPECT_TRUE(win16::MessageBoxes().empty());
    }
}

// ---- messages ----

struct Message {
    std::string text;
    UINT style;
};

// The messages are in the order they appear. The jumps are context strings, and they stay empty
// unless the macro names a topic to fall back on.
struct NothingToShow {
    const char *macro;
    IndexFile index;
    std::vector<Message> messages;
    std::vector<std::string> jumps;
};
std::ostream &operator<<(std::ostream &out, const NothingToShow &c) { return out << c.macro; }

class NothingToShowTest : public TopicsFoundTest, public ::testing::WithParamInterface<NothingToShow> {};

TEST_P(NothingToShowTest, ThePersonSeesOnlyTheMessages) {
    const NothingToShow &c = GetParam();
    ASSERT_NE(OpenSample("3.10", c.index), nullptr);
    // One answer for each expected message: if fewer appear, Run reports the steps left over.
    for (size_t n = 0; n < c.messages.size(); ++n)
        AnswerMessageBox(boxes);
    Run(c.macro);
    // Must stop the test on a mismatch, since the loop below indexes c.messages by the count of
    // boxes.
    ASSERT_EQ(boxes.size(), c.messages.size());
    for (size_t n = 0; n < boxes.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(boxes[n].text, c.messages[n].text);
        EXPECT_EQ(boxes[n].style, c.messages[n].style);
        EXPECT_EQ(boxes[n].caption, "Windows Help");
        EXPECT_EQ(win16::MessageBoxes().at(n).owner, instance->topicWindow());
        EXPECT_EQ(boxes[n].buttons, std::vector<std::string>{"OK"});
    }
    EXPECT_EQ(Jumps(), c.jumps);
}

// A missing index gives two messages when the link names no topic: the file cannot be opened, and
// then nothing was found. With `lights' named, the first still appears, but the jump to lights
// takes the place of the second.
INSTANTIATE_TEST_SUITE_P(
    KeywordLinks, NothingToShowTest,
    ::testing::Values(
        NothingToShow{"KLINK(`absent', 0, `', `')", IndexFile::Written, {{kNoFurtherInformation, MB_OK}}, {}},
        // The topic on screen is the only one: nothing is left to list.
        NothingToShow{"KLINK(`help', 1, `', `')", IndexFile::Written, {{kNoFurtherInformation, MB_OK}}, {}},
        NothingToShow{"KLINK(`paper', 0, `', `')",
                      IndexFile::Missing,
                      {{kNoIndexFile, MB_OK | MB_ICONEXCLAMATION}, {kNoFurtherInformation, MB_OK}},
                      {}},
        NothingToShow{"ALINK(`trouble', 1, `lights', `')",
                      IndexFile::Missing,
                      {{kNoIndexFile, MB_OK | MB_ICONEXCLAMATION}},
                      {"lights"}},
        // A FIFO or a folder named like the index file reads as the missing file it is.
        NothingToShow{"KLINK(`paper', 0, `', `')",
                      IndexFile::Fifo,
                      {{kNoIndexFile, MB_OK | MB_ICONEXCLAMATION}, {kNoFurtherInformation, MB_OK}},
                      {}},
        NothingToShow{"KLINK(`paper', 0, `', `')",
                      IndexFile::Folder,
                      {{kNoIndexFile, MB_OK | MB_ICONEXCLAMATION}, {kNoFurtherInformation, MB_OK}},
                      {}},
        NothingToShow{"KLINK(`paper', 0, `', `')",
                      IndexFile::WithoutKSection,
                      {{kNoIndexFile, MB_OK | MB_ICONEXCLAMATION}, {kNoFurtherInformation, MB_OK}},
                      {}}));

// The counterpart of the last case above: the same file that makes KLINK report an unreadable
// index still serves ALINK, which reads the A-keyword section.
TEST_F(TopicsFoundTest, WithoutAKSectionALinkStillWorks) {
    ASSERT_NE(OpenSample("3.10", IndexFile::WithoutKSection), nullptr);
    WithDialog(seen, [](HWND d) { automation::DoubleClick(d, kTopicsList, 0); });
    Run("ALINK(`trouble', 0, `', `')");
    EXPECT_EQ(seen.items, (std::vector<std::string>{"Clearing a Jam\tjam", "What the Lights Mean\tlights"}));
    EXPECT_EQ(Jumps(), std::vector<std::string>{"jam"});
    EXPECT_TRUE(win16::MessageBoxes().empty());
}

// ---- Windows 95 ----

class VersionTest : public TopicsFoundTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(VersionTest, OnWindows95ALinkGetsTheVariableFontAndKLinkIsTheViewersOwn) {
    const WORD varFont = static_cast<WORD>(GetStockObject(ANSI_VAR_FONT));
    // A control that uses the system font answers 0 to WM_GETFONT, so a zero handle here would
    // make the comparison below match by accident.
    ASSERT_NE(varFont, 0);
    const bool windows95 = std::string(GetParam()) == "3.95";
    ASSERT_NE(OpenSample(GetParam()), nullptr);
    std::vector<LRESULT> fonts;
    WithDialog(seen, [&fonts](HWND d) {
        // The fonts are asked for inside the step, while the controls still exist; the Cancel
        // click comes last because it ends the dialog.
        for (int id : {kTopicsList, kDisplayButton, kCancelButton})
            fonts.push_back(SendMessage(automation::Control(d, id).hwnd, WM_GETFONT, 0, 0));
        automation::Click(d, kCancelButton);
    });
    Run("ALINK(`trouble', 0, `', `')");
    EXPECT_EQ(seen.items.size(), 2u);
    ASSERT_EQ(fonts.size(), 3u);
    for (LRESULT font : fonts)
        EXPECT_EQ(font == varFont, windows95) << font;

    // Drops the ALINK's entries and list, so the checks below see the KLINK alone.
    viewer->log().Clear();
    seen = {};
    WithDialog(seen, [](HWND d) { automation::Click(d, kCancelButton); });
    Run("KLINK(`paper', 0, `', `')");
    if (windows95) {
        // On 3.95 the link reaches the log as KL, with no W95STAT before it, and the rows are
        // titles without context strings. Contents is among them although it is on screen, unlike
        // in the dialog on 3.10.
        EXPECT_EQ(Macros(), std::vector<std::string>{"KL(\"paper\",0,\"\",\"\")"});
        EXPECT_EQ(viewer->log().OfKind("klink").size(), 1u);
        // The viewer's own Topics Found: the titles of the topics whose K keywords (in the
        // help file itself) hold paper, the one on screen too.
        EXPECT_EQ(seen.items, (std::vector<std::string>{"Contents", "Envelopes", "Loading Paper", "Paper Sizes"}));
    } else {
        // W95STAT stands alone because Cancel ends the dialog before a JI macro is run.
        EXPECT_EQ(Macros(), std::vector<std::string>{kW95statText});
        EXPECT_TRUE(viewer->log().OfKind("klink").empty());
    }
}

// GoogleTest allows no dot in a test name, so the version strings cannot serve as names
// themselves.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTest, ::testing::Values("3.95", "3.10"),
                         [](const auto &info) { return std::string(info.param) == "3.95" ? "Windows95" : "Windows31"; });

} // namespace
