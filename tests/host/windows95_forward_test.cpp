// On Windows 95 the macro routines hand K keyword links, programs, shortcuts and the search
// to the native viewer as its own macros.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"

namespace {

using qvtest::SentMacro;

struct ForwardCase {
    const char *helpMacro; // as a help file runs it
    const char *sent;      // what reaches the viewer through HE_API
};
std::ostream &operator<<(std::ostream &out, const ForwardCase &k) { return out << k.helpMacro; }

class Windows95ForwardTest : public qvtest::HostTest,
                             public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(Windows95ForwardTest, SendsTheViewersOwnMacroAndNothingElse) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    viewer->log().Clear();
    ASSERT_TRUE(instance->RunMacro(GetParam().helpMacro));
    // Before any W95stat the help-file argument is the empty text.
    EXPECT_EQ(Macros(), (std::vector<SentMacro>{{"", GetParam().sent}}));
    EXPECT_TRUE(win16::ShellRequests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Routines, Windows95ForwardTest,
    ::testing::Values(
        ForwardCase{"KLINK(\"a;b\", 1, \"T\", \"W\")", "KL(\"a;b\",1,\"T\",\"W\")"},
        ForwardCase{"KLINK(\"k\", 65535, \"\", \"\")", "KL(\"k\",-1,\"\",\"\")"},
        ForwardCase{"EXECFILE(\"notepad.exe\", \"readme.txt\", 3, \"T\")",
                    "EF(\"notepad.exe\",\"readme.txt\",3,\"T\")"},
        ForwardCase{"EXECFILE(\"a.exe\", \"\", 65534, \"\")", "EF(\"a.exe\",\"\",-2,\"\")"},
        ForwardCase{"SHORTCUT(\"Cls\", \"prog.exe\", 65537, 4294967295, \"T\")",
                    "SH(\"Cls\",\"prog.exe\",65537,-1,\"T\")"},
        ForwardCase{"SHORTCUT(\"Cls\", \"p\", 2147483648, 2147483647, \"\")",
                    "SH(\"Cls\",\"p\",-2147483648,2147483647,\"\")"},
        ForwardCase{"QVFULLTEXTSEARCH(0, \"IDH_SEARCH\")", "Find()"}),
    [](const auto &info) {
        std::string macro = info.param.helpMacro;
        return macro.substr(0, macro.find('(')) + std::to_string(info.index);
    });

class Windows95Test : public qvtest::HostTest {};

TEST_F(Windows95Test, KeywordLinkReachesTheViewersKLinkWithItsFourValues) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->RunMacro("KLINK(\"a;b\", 1, \"T\", \"W\")"));
    auto links = viewer->log().OfKind("klink");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Get("keywords"), "a;b");
    EXPECT_EQ(links[0].Get("type"), "1");
    EXPECT_EQ(links[0].Get("topic"), "T");
    EXPECT_EQ(links[0].Get("window"), "W");
}

TEST_F(Windows95Test, TextsGoIntoTheMacroWithoutEscaping) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    // The forwarded text does not parse in the viewer, which says so in a message box.
    input.Add([] {
        if (HWND box = win16::automation::FindMessageBox())
            win16::automation::Answer(box, "OK");
    });
    viewer->log().Clear();
    instance->RunMacro("KLINK(`a\"b\\c', 1, `T', `W')");
    auto macros = Macros();
    ASSERT_FALSE(macros.empty());
    EXPECT_EQ(macros[0].text, "KL(\"a\"b\\c\",1,\"T\",\"W\")");
}

TEST_F(Windows95Test, AMacroThatWouldNotFitIsNotSent) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    // KL("<keywords>",1,"","") is 14 characters around the keywords; 799 fit with the zero.
    const std::string fits(785, 'k'), tooLong(786, 'k');
    viewer->log().Clear();
    ASSERT_TRUE(instance->RunMacro("KLINK(\"" + fits + "\", 1, \"\", \"\")"));
    ASSERT_TRUE(instance->RunMacro("KLINK(\"" + tooLong + "\", 1, \"\", \"\")"));
    auto macros = Macros();
    ASSERT_EQ(macros.size(), 1u);
    EXPECT_EQ(macros[0].text, "KL(\"" + fits + "\",1,\"\",\"\")");
    EXPECT_EQ(macros[0].text.size(), 799u);
}

// A keywords and the forced search have no Windows 95 form: they take the library's own
// dialogs, through W95stat. The help file has no index file, so the A keyword link's Topics
// Found dialog says so and, nothing being found, jumps to the topic the link names.
TEST_F(Windows95Test, ALinkAndForcedSearchUseTheLibrarysDispatch) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    struct Case {
        const char *macro;
        std::vector<std::string> sent;
        std::vector<std::string> messages;
    } cases[] = {
        {"ALINK(\"a\", 1, \"second\", \"W\")", {qvtest::kW95stat, "JI(qchPath, \"second\")"},
         {qvtest::kNoIndexFile}},
        {"QVFULLTEXTSEARCH(1, \"\")", {qvtest::kW95stat}, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.macro);
        for (size_t n = 0; n < k.messages.size(); ++n)
            AnswerMessageBox();
        if (std::string(k.macro).find("QVFULLTEXTSEARCH") == 0) // its dialog, closed by the person
            input.Add([] {
                HWND dialog = win16::automation::Find("Full Text Search");
                ASSERT_NE(dialog, HWND{}) << "the Full Text Search dialog is not shown";
                win16::automation::Click(dialog, IDCANCEL);
            });
        win16::MessageBoxes().clear();
        viewer->log().Clear();
        ASSERT_TRUE(instance->RunMacro(k.macro));
        std::vector<std::string> sent;
        for (const SentMacro &m : Macros())
            sent.push_back(m.text);
        EXPECT_EQ(sent, k.sent);
        EXPECT_EQ(MessageTexts(), k.messages);
        EXPECT_EQ(input.Remaining(), 0u);
        EXPECT_TRUE(viewer->log().OfKind("find").empty());
        EXPECT_TRUE(viewer->log().OfKind("klink").empty());
    }
}

TEST_F(Windows95Test, IsW95AnswersOne) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    auto isW95 = reinterpret_cast<WORD (*)()>(
        GetProcAddress(instance->libraries().at(0).module, "ISW95"));
    ASSERT_NE(isW95, nullptr);
    EXPECT_EQ(isW95(), 1);
}

} // namespace
