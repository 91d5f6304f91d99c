// On Windows 3.1 the routines that need a dialog ask the viewer for W95stat, and W95STAT
// records the help window, topic and help file that the viewer fills in.
#include <gtest/gtest.h>

#include <string>

#include "host_fixture.h"

namespace {

using qvtest::kW95stat;
using qvtest::SentMacro;

// A request and, for a keyword link, the jump that its Topics Found dialog sends: the help
// file has no index file, so the dialog reports it and then, nothing being found, jumps to
// the topic that the link names.
struct Request {
    const char *macro;
    const char *jump; // nullptr: the Full Text Search dialog opens, and the person closes it
};
std::ostream &operator<<(std::ostream &out, const Request &r) { return out << r.macro; }

class DeferredRequestTest : public qvtest::HostTest,
                            public ::testing::WithParamInterface<Request> {};

TEST_P(DeferredRequestTest, RoundTripsThroughW95stat) {
    viewer::Instance *instance = Open("3.10");
    ASSERT_NE(instance, nullptr);
    const Request &request = GetParam();
    if (request.jump != nullptr) {
        AnswerMessageBox(); // the first request's dialog
        AnswerMessageBox(); // the second's
    } else {
        for (int n = 0; n < 2; ++n)
            input.Add([] {
                HWND dialog = win16::automation::Find("Full Text Search");
                ASSERT_NE(dialog, HWND{}) << "the Full Text Search dialog is not shown";
                win16::automation::Click(dialog, IDCANCEL);
            });
    }
    viewer->log().Clear();
    ASSERT_TRUE(instance->RunMacro(request.macro));
    ASSERT_TRUE(instance->RunMacro(request.macro));
    // The first request goes out before any W95STAT, with the empty help file; the viewer's
    // W95STAT call recorded the help file, which the second request carries.
    std::vector<SentMacro> expected = {{"", kW95stat}, {instance->helpFile(), kW95stat}};
    if (request.jump != nullptr)
        expected = {{"", kW95stat},
                    {instance->helpFile(), request.jump},
                    {instance->helpFile(), kW95stat},
                    {instance->helpFile(), request.jump}};
    EXPECT_EQ(Macros(), expected);
    std::vector<std::string> messages;
    if (request.jump != nullptr)
        messages = {qvtest::kNoIndexFile, qvtest::kNoIndexFile};
    EXPECT_EQ(MessageTexts(), messages);
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_TRUE(viewer->log().OfKind("klink").empty());
    EXPECT_TRUE(viewer->log().OfKind("find").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DeferredRequestTest,
    ::testing::Values(Request{"KLINK(\"a;b\", 1, \"second\", \"W\")", "JI(qchPath, \"second\")"},
                      Request{"ALINK(\"a\", 0, \"second \", \"\")", "JI(qchPath, \"second\")"},
                      Request{"QVFULLTEXTSEARCH(0, \"\")", nullptr},
                      Request{"QVFULLTEXTSEARCH(1, \"IDH_SEARCH\")", nullptr}),
    [](const auto &info) {
        std::string macro = info.param.macro;
        return macro.substr(0, macro.find('(')) + std::to_string(info.index);
    });

class W95statTest : public qvtest::HostTest {
protected:
    typedef WORD (*W95statRoutine)(DWORD, DWORD, DWORD, LPCSTR);
    W95statRoutine W95stat(viewer::Instance *instance) {
        return reinterpret_cast<W95statRoutine>(
            GetProcAddress(instance->libraries().at(0).module, "W95STAT"));
    }
};

TEST_F(W95statTest, BeforeAnyRequestItOnlyRecordsTheHelpContext) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    auto windowsBefore = win16::TopLevelWindows();
    ASSERT_TRUE(instance->RunMacro(kW95stat));
    EXPECT_EQ(win16::TopLevelWindows(), windowsBefore);
    viewer->log().Clear();
    AnswerMessageBox(); // the viewer's own keyword link finds no topic
    ASSERT_TRUE(instance->RunMacro("KLINK(\"k\", 0, \"\", \"\")"));
    EXPECT_EQ(Macros(), (std::vector<SentMacro>{{instance->helpFile(), "KL(\"k\",0,\"\",\"\")"}}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"There is no topic with the keyword \"k\"."});
}

TEST_F(W95statTest, AnswersZeroAndOpensNothingWhileNothingIsPending) {
    viewer::Instance *instance = Open("3.10");
    ASSERT_NE(instance, nullptr);
    W95statRoutine w95stat = W95stat(instance);
    ASSERT_NE(w95stat, nullptr);
    auto windowsBefore = win16::TopLevelWindows();
    EXPECT_EQ(w95stat(0x10001, 5, 0, "C:\\HELP\\A.HLP"), 0); // nothing pending
    EXPECT_EQ(win16::TopLevelWindows(), windowsBefore);
    EXPECT_TRUE(win16::MessageBoxes().empty());
}

TEST_F(W95statTest, EachCallReplacesTheHelpFileCuttingALongOneToItsBuffer) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    W95statRoutine w95stat = W95stat(instance);
    ASSERT_NE(w95stat, nullptr);
    struct Case {
        std::string path;
        std::string kept;
    };
    const std::string longPath = "C:\\" + std::string(300, 'p') + ".HLP";
    const Case cases[] = {
        {"C:\\HELP\\A.HLP", "C:\\HELP\\A.HLP"},
        {"", ""},
        {longPath, longPath.substr(0, 169)},
        {std::string(169, 'x'), std::string(169, 'x')},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.path.size());
        {
            win16::TaskScope asTheViewer(instance->task()); // as the viewer calls it
            w95stat(1, 2, 3, k.path.c_str());
        }
        viewer->log().Clear();
        CloseHelpTopics();
        ASSERT_TRUE(instance->RunMacro("QVFULLTEXTSEARCH(0, \"\")"));
        EXPECT_EQ(input.Remaining(), 0u);
        EXPECT_EQ(Macros(), (std::vector<SentMacro>{{k.kept, "Find()"}}));
    }
}

} // namespace
