// On Windows 95 the macro routines hand K keyword links, programs, shortcuts and the search
// to the native viewer as its own macros.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"

namespace {

using qvtest::SentMacro;

// What the Windows 95 viewer does with the macro it is sent: a message box with this text,
// Help Topics (closed with Esc), or nothing, and the program its own start asks the shell for.
enum class Shows { Nothing, MessageBox, HelpTopics };

struct ForwardCase {
    const char *helpMacro; // as a help file runs it
    const char *sent;      // what reaches the viewer through HE_API
    Shows shows = Shows::Nothing;
    const char *message = "";
    const char *started = ""; // the file of the viewer's shell request, "" for none
};
std::ostream &operator<<(std::ostream &out, const ForwardCase &k) { return out << k.helpMacro; }

// The files the shell was asked to start, in order.
std::vector<std::string> StartedFiles() {
    std::vector<std::string> files;
    for (const auto &r : win16::ShellRequests())
        files.push_back(r.file);
    return files;
}

class Windows95ForwardTest : public qvtest::HostTest,
                             public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(Windows95ForwardTest, SendsTheViewersOwnMacroAndNothingElse) {
    const ForwardCase &c = GetParam();
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    viewer->log().Clear();
    if (c.shows == Shows::MessageBox)
        AnswerMessageBox();
    else if (c.shows == Shows::HelpTopics)
        CloseHelpTopics();
    ASSERT_TRUE(instance->RunMacro(c.helpMacro));
    EXPECT_EQ(input.Remaining(), 0u);
    // Before any W95stat the help-file argument is the empty text.
    EXPECT_EQ(Macros(), (std::vector<SentMacro>{{"", c.sent}}));
    EXPECT_EQ(MessageTexts(), c.shows == Shows::MessageBox ? std::vector<std::string>{c.message}
                                                           : std::vector<std::string>{});
    // The library itself starts nothing; what the shell was asked is the viewer's own start.
    EXPECT_EQ(StartedFiles(), *c.started ? std::vector<std::string>{c.started} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Routines, Windows95ForwardTest,
    ::testing::Values(
        ForwardCase{"KLINK(\"a;b\", 1, \"T\", \"W\")", "KL(\"a;b\",1,\"T\",\"W\")", Shows::MessageBox,
                    "The topic \"T\" does not exist in HOST.HLP."},
        // Type -1 holds 4, a test only: the viewer shows nothing.
        ForwardCase{"KLINK(\"k\", 65535, \"\", \"\")", "KL(\"k\",-1,\"\",\"\")"},
        ForwardCase{"EXECFILE(\"notepad.exe\", \"readme.txt\", 3, \"T\")",
                    "EF(\"notepad.exe\",\"readme.txt\",3,\"T\")", Shows::Nothing, "", "notepad.exe"},
        ForwardCase{"EXECFILE(\"a.exe\", \"\", 65534, \"\")", "EF(\"a.exe\",\"\",-2,\"\")", Shows::Nothing, "",
                    "a.exe"},
        ForwardCase{"SHORTCUT(\"Cls\", \"prog.exe\", 65537, 4294967295, \"T\")",
                    "SH(\"Cls\",\"prog.exe\",65537,-1,\"T\")", Shows::Nothing, "", "prog.exe"},
        ForwardCase{"SHORTCUT(\"Cls\", \"p\", 2147483648, 2147483647, \"\")",
                    "SH(\"Cls\",\"p\",-2147483648,2147483647,\"\")", Shows::Nothing, "", "p"},
        ForwardCase{"QVFULLTEXTSEARCH(0, \"IDH_SEARCH\")", "Find()", Shows::HelpTopics}),
    [](const auto &info) {
        std::string macro = info.param.helpMacro;
        return macro.substr(0, macro.find('(')) + std::to_string(info.index);
    });

class Windows95Test : public qvtest::HostTest {};

TEST_F(Windows95Test, KeywordLinkReachesTheViewersKLinkWithItsFourValues) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    AnswerMessageBox(); // no topic has the keywords, and topic T is not there either
    ASSERT_TRUE(instance->RunMacro("KLINK(\"a;b\", 1, \"T\", \"W\")"));
    auto links = viewer->log().OfKind("klink");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Get("keywords"), "a;b");
    EXPECT_EQ(links[0].Get("type"), "1");
    EXPECT_EQ(links[0].Get("topic"), "T");
    EXPECT_EQ(links[0].Get("window"), "W");
}

// Texts with quotes and backslashes reach the viewer's own macro exactly as the help file
// gave them, each call as one macro of the viewer: a quote never ends a text early.
struct EscapeCase {
    const char *helpMacro;
    const char *kind;                          // the viewer's log record of its macro
    std::vector<std::pair<const char *, const char *>> fields;
    const char *message = ""; // what the viewer then says, with the texts in it as given
    const char *started = ""; // the file its own start asks the shell for
};
std::ostream &operator<<(std::ostream &out, const EscapeCase &k) { return out << k.helpMacro; }

class Windows95EscapeTest : public qvtest::HostTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(Windows95EscapeTest, TheViewerReadsBackEveryTextAsItWasGiven) {
    const EscapeCase &c = GetParam();
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    viewer->log().Clear();
    if (*c.message)
        AnswerMessageBox();
    ASSERT_TRUE(instance->RunMacro(c.helpMacro));
    EXPECT_EQ(MessageTexts(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    size_t records = 0;
    for (const char *kind : {"klink", "execfile", "shortcut", "jump"})
        records += viewer->log().OfKind(kind).size();
    EXPECT_EQ(records, 1u) << "one macro of the viewer ran, and nothing else";
    auto ran = viewer->log().OfKind(c.kind);
    ASSERT_EQ(ran.size(), 1u);
    for (const auto &[field, value] : c.fields)
        EXPECT_EQ(ran[0].Get(field), value) << field;
    EXPECT_EQ(StartedFiles(), *c.started ? std::vector<std::string>{c.started} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Windows95EscapeTest,
    ::testing::Values(
        EscapeCase{"KLINK(`a\"b\\c', 1, `T\"', `W\\')", "klink",
                   {{"keywords", "a\"b\\c"}, {"type", "1"}, {"topic", "T\""}, {"window", "W\\"}},
                   "The topic \"T\"\" does not exist in HOST.HLP."},
        EscapeCase{"KLINK(`k\");JI(\"\",\"second', 1, `', `')", "klink",
                   {{"keywords", "k\");JI(\"\",\"second"}, {"topic", ""}},
                   "There is no topic with the keywords \"k\");JI(\"\",\"second\"."},
        EscapeCase{"EXECFILE(`notepad.exe', `x\",1,\"\"):EF(\"calc.exe', 1, `t')", "execfile",
                   {{"program", "notepad.exe"}, {"arguments", "x\",1,\"\"):EF(\"calc.exe"},
                    {"show", "1"}, {"topic", "t"}},
                   "", "notepad.exe"},
        EscapeCase{"EXECFILE(`C:\\TOOLS\\', `\\\"', 2, `')", "execfile",
                   {{"program", "C:\\TOOLS\\"}, {"arguments", "\\\""}}, "", "C:\\TOOLS\\"},
        EscapeCase{"SHORTCUT(`C\"ls', `p\\q.exe', 1, 2, `t\"\\')", "shortcut",
                   {{"class", "C\"ls"}, {"program", "p\\q.exe"}, {"wparam", "1"}, {"lparam", "2"},
                    {"topic", "t\"\\"}},
                   "", "p\\q.exe"}),
    [](const auto &info) {
        std::string macro = info.param.helpMacro;
        return macro.substr(0, macro.find('(')) + std::to_string(info.index);
    });

// A macro that would not fit its 800 bytes whole is not sent, and the reader is told.
TEST_F(Windows95Test, AMacroThatWouldNotFitIsNotSentAndTheReaderIsTold) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    // KL("<keywords>",1,"","") is 14 characters around the keywords; 799 fit with the zero.
    // Quotes take two characters each once escaped.
    const std::string fits(785, 'k'), tooLong(786, 'k');
    const std::string quotesThatFit(392, '"'), quotesTooLong(393, '"');
    viewer->log().Clear();
    for (const std::string *keywords : {&fits, &tooLong, &quotesThatFit, &quotesTooLong}) {
        AnswerMessageBox(); // the library's, or the viewer's own keyword link that finds nothing
        ASSERT_TRUE(instance->RunMacro("KLINK(`" + *keywords + "', 1, `', `')"));
    }
    EXPECT_EQ(input.Remaining(), 0u);
    auto macros = Macros();
    ASSERT_EQ(macros.size(), 2u);
    EXPECT_EQ(macros[0].text, "KL(\"" + fits + "\",1,\"\",\"\")");
    EXPECT_EQ(macros[0].text.size(), 799u);
    auto links = viewer->log().OfKind("klink");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[1].Get("keywords"), quotesThatFit);
    ASSERT_EQ(win16::MessageBoxes().size(), 4u);
    EXPECT_EQ(win16::MessageBoxes()[0].text, "There is no topic with the keyword \"" + fits + "\".");
    EXPECT_EQ(win16::MessageBoxes()[2].text, "There is no topic with the keyword \"" + quotesThatFit + "\".");
    for (const auto &box : {win16::MessageBoxes()[1], win16::MessageBoxes()[3]}) {
        EXPECT_EQ(box.text, "This command is too long for Windows Help and was not run.");
        EXPECT_EQ(box.caption, "Windows Help");
        EXPECT_EQ(box.style, UINT(MB_ICONEXCLAMATION | MB_OK));
    }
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
