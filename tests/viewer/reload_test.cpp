// A help file read again while it is shown: the topic nearest to the one shown, and the
// instance made afresh on the new reading (viewer/reload.h).
#include "viewer_fixture.h"

#include <help_file.h>
#include <win16/automation.h>

#include <windows.h>

#include <string>
#include <vector>

namespace viewertest {
namespace {

namespace au = win16::automation;
using viewer::Instance;

// A topic as the tests write it: its context strings (none for a topic without one) and title.
struct T {
    std::vector<std::string> contexts;
    std::string title;
};

std::string TopicFile(const std::vector<T> &topics) {
    std::string rtf = "{\\rtf1\n";
    for (size_t i = 0; i < topics.size(); ++i) {
        for (const std::string &c : topics[i].contexts)
            rtf += "#{\\footnote " + c + "}";
        rtf += "${\\footnote " + topics[i].title + "}\n" + topics[i].title + " text.\\par\n";
        if (i + 1 < topics.size())
            rtf += "\\page\n";
    }
    return rtf + "}\n";
}

helpproject::HelpProject ReadProject(const qvtest::TempDir &dir, const std::string &name, const std::vector<T> &topics,
                                     const std::string &contents) {
    dir.Write(name + "/N.HPJ", "[OPTIONS]\nTITLE=N\n" + (contents.empty() ? "" : "CONTENTS=" + contents + "\n") +
                                   "[FILES]\nt.rtf\n");
    dir.Write(name + "/t.rtf", TopicFile(topics));
    helpproject::ProjectResult r = helpproject::ReadHelpFile((dir / name / "N.HLP").string());
    EXPECT_TRUE(r.ok()) << r.error.Text();
    return r.ok() ? std::move(*r.project) : helpproject::HelpProject{};
}

TEST(NearestTopic, IsTheOneWithAContextStringItHadElseTheSameNumberElseTheLast) {
    const std::vector<T> abc = {{{"a"}, "A"}, {{"b"}, "B"}, {{"c"}, "C"}};
    struct Case {
        const char *what;
        std::vector<T> before;
        int shown;
        std::vector<T> now;
        std::string contents; // CONTENTS= of the project now
        int topic;
        bool byContext;
        std::string context;
    } cases[] = {
        {"nothing changed", abc, 1, abc, "", 1, true, "b"},
        {"the topic moved", abc, 1, {{{"a"}, "A"}, {{"c"}, "C"}, {{"b"}, "B"}}, "", 2, true, "b"},
        {"its first context string went, another stayed", {{{"a"}, "A"}, {{"b1", "b2"}, "B"}, {{"c"}, "C"}}, 1,
         {{{"b2"}, "B"}, {{"a"}, "A"}, {{"c"}, "C"}}, "", 0, true, "b2"},
        {"the context string written in another case", abc, 2, {{{"a"}, "A"}, {{"C"}, "C"}}, "", 1, true, "c"},
        {"the topic removed: the one now of its number", abc, 1, {{{"a"}, "A"}, {{"c"}, "C"}}, "", 1, false, ""},
        {"the last topic removed: the last one", abc, 2, {{{"a"}, "A"}, {{"b"}, "B"}}, "", 1, false, ""},
        {"a topic without context string: its number", {{{"a"}, "A"}, {{}, "Plain"}, {{"c"}, "C"}}, 1,
         {{{"a"}, "A"}, {{}, "Plain, changed"}, {{"c"}, "C"}}, "", 1, false, ""},
        {"no topic shown: the contents topic", abc, -1, abc, "c", 2, false, ""},
    };
    qvtest::TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        helpproject::HelpProject before = ReadProject(dir, "before", c.before, "");
        helpproject::HelpProject now = ReadProject(dir, "now", c.now, c.contents);
        viewer::NearestTopic n = viewer::FindNearestTopic(before, c.shown, now);
        EXPECT_EQ(n.topic, c.topic);
        EXPECT_EQ(n.byContext, c.byContext);
        EXPECT_EQ(n.context, c.context);
    }
}

// Topics of the fixture's project with "third" moved to the front and its text changed.
const char kThirdFirst[] = "{\\rtf1\n"
                           "#{\\footnote third}${\\footnote Third, moved}!{\\footnote TESTS(\"entered third\")}\nMoved.\\par\n\\page\n"
                           "#{\\footnote start}${\\footnote Start}\nThe first topic.\\par\n"
                           "}\n";

const char *const kRegister = "RegisterRoutine(\"viewertest.dll\", \"TESTS\", \"u=S\")";

// Reopening makes the instance afresh on the new reading: the same number and place among the
// instances, the window where it was, the nearest topic shown with its entry macros, and its
// libraries given up (freed, their last user gone) and loaded anew.
TEST_F(ViewerTest, AnInstanceReopenedShowsTheNearestTopicOfTheNewReadingInItsPlace) {
    SetAnswer(0x17);
    const std::string help = WriteProject({kRegister});
    Instance *first = view->Open(help);
    Instance *second = view->Open(WriteProject({}, "other"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->Jump("", "", "third"));
    HWND oldApp = first->app();
    au::Move(oldApp, 60, 50);
    const HINSTANCE oldModule = first->libraries().at(0).module;
    ClearRecords();

    files.Write("help/topics.rtf", kThirdFirst);
    std::vector<viewer::Reopening> list(1);
    list[0].instance = first;
    std::string error;
    ASSERT_TRUE(viewer::ReadHelpFileAt(first->helpFile(), list[0].file, error)) << error;
    viewer::NearestTopic nearest = viewer::FindNearestTopic(first->project(), first->topicNumber(), *list[0].file.project);
    EXPECT_EQ(nearest.topic, 0);
    list[0].topic = nearest.topic;
    ASSERT_TRUE(view->Reopen(list));

    Instance *fresh = list[0].fresh;
    ASSERT_NE(fresh, nullptr) << list[0].error;
    std::vector<Instance *> open = view->Instances();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0], fresh);
    EXPECT_EQ(open[1], second);
    EXPECT_EQ(fresh->number(), 1);
    EXPECT_EQ(fresh->helpFile(), help);
    EXPECT_FALSE(IsWindow(oldApp));
    EXPECT_EQ(au::Describe(fresh->app()).rect.left, 60);
    EXPECT_EQ(au::Describe(fresh->app()).rect.top, 50);
    EXPECT_EQ(fresh->topicNumber(), 0);
    char title[64] = "";
    GetWindowText(fresh->topicWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Third, moved");
    // The old instance's library heard its end; the fresh one loaded it anew and ran the
    // topic's entry macro; [CONFIG] ran, no contents topic was shown first.
    std::vector<std::string> records = Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front(), "notify TERM");
    EXPECT_EQ(std::count(records.begin(), records.end(), "notify WHATMSG"), 1);
    EXPECT_EQ(records.back(), "call TESTS entered third");
    EXPECT_EQ(std::count(records.begin(), records.end(), "notify ENDJUMP p1=0"), 1);
    ASSERT_EQ(fresh->libraries().size(), 1u);
    EXPECT_NE(fresh->libraries()[0].module, oldModule) << "the library was not freed and loaded again";
}

// While a modal loop runs (a message box of the viewer here) nothing is reopened: the code
// that opened it is on the stack.
TEST_F(ViewerTest, NothingIsReopenedWhileAModalLoopRuns) {
    Instance *i = view->Open(WriteProject({}));
    ASSERT_NE(i, nullptr);
    HWND app = i->app();
    std::vector<viewer::Reopening> list(1);
    list[0].instance = i;
    std::string error;
    ASSERT_TRUE(viewer::ReadHelpFileAt(i->helpFile(), list[0].file, error)) << error;
    bool reopened = true;
    input.Add([&] {
        EXPECT_TRUE(view->CallOrLoopRunning());
        reopened = view->Reopen(list);
        au::Answer(au::FindMessageBox(), "OK");
    });
    i->Report("a box");
    EXPECT_FALSE(reopened);
    EXPECT_EQ(list[0].fresh, nullptr);
    EXPECT_TRUE(IsWindow(app));
    EXPECT_EQ(view->Instances(), std::vector<Instance *>{i});
    EXPECT_FALSE(view->CallOrLoopRunning());
}

} // namespace
} // namespace viewertest
