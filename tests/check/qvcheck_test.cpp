// qvcheck on a small help project with one fault a case, as an author runs it: each fault is
// reported with its file, line and kind; a project without faults checks clean; warnings can
// be silenced by kind; the exit status tells errors from warnings.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// The project every case starts from: three topics, a button, a keyword link, a contents file
// and the index qvindex builds. Each case adds lines at the marked places; the line numbers
// in the expected findings are those of the files below.
const char *kProject = R"x([OPTIONS]
TITLE=Test
[FILES]
t.rtf
[CONFIG]
RegisterRoutine("QVNAV.DLL", "W95STAT", "u=UUUS")
RegisterRoutine("QVNAV.DLL", "KLINK", "u=SuSS")
RegisterRoutine("QVNAV.DLL", "QVTOPICS", "u=u")
CreateButton("b1", "&Contents", "QVTOPICS(0)")
CreateButton("b2", "&Shared", "KLINK(`shared', 0, `', `')")
)x";                                                    // the case's [CONFIG] lines follow: line 11 on

const char *kTopics = R"x({\rtf1
#{\footnote # home}${\footnote $ Home}K{\footnote K home}
Home text {\uldb Other}{\v other}.\par
@HOME@\par
\page
#{\footnote # other}${\footnote $ Other}K{\footnote K other;shared}
Other text.\par
\page
#{\footnote # third}${\footnote $ Third}K{\footnote K shared}
Third.\par
@LAST@
}
)x";

const char *kContents = R"x(:Base T.HLP
:Title Test
1 Home=home
1 Book
2 Other=other
2 Third=third
)x";                                                    // the case's lines follow: line 7 on

struct Case {
    const char *name;
    const char *config = "";   // more [CONFIG] lines (from line 11)
    const char *home = "";     // text in the first topic (line 4)
    const char *last = "";     // more topics after the third (from line 11)
    const char *contents = ""; // more contents lines (from line 7)
    const char *expected;      // the finding, as printed
    bool error = true;         // an error (exit status 1), else a warning (0)
    const char *outside = "";  // a topic file outside.rtf in a folder beside the project's;
                               // "{outside}" in config and expected stands for its name
    const char *otherConfig = nullptr; // the [CONFIG] of OTHER.HPJ beside it (one topic, "o")
};

std::ostream &operator<<(std::ostream &out, const Case &c) { return out << c.name; }

std::string Replace(std::string text, const std::string &mark, const std::string &with) {
    text.replace(text.find(mark), mark.size(), with);
    return text;
}

class QvcheckTest : public ::testing::Test {
protected:
    // Writes the project with the case's additions, builds its index, and runs qvcheck.
    int Check(const Case &c, std::string &output, const std::string &options = "", bool index = true) {
        output.clear();
        std::string config = c.config;
        if (*c.outside) {
            elsewhere.Write("outside.rtf", c.outside);
            config = Replace(config, "{outside}", OutsideName());
        }
        dir.Write("T.HPJ", std::string(kProject) + config);
        if (c.otherConfig) {
            dir.Write("OTHER.HPJ", std::string("[OPTIONS]\nTITLE=Other\n[FILES]\no.rtf\n[CONFIG]\n") + c.otherConfig);
            dir.Write("o.rtf", "{\\rtf1 #{\\footnote o}${\\footnote O} O.\\par}");
        }
        dir.Write("t.rtf", Replace(Replace(kTopics, "@HOME@", c.home), "@LAST@", c.last));
        dir.Write("T.cnt", std::string(kContents) + c.contents);
        if (index) {
            std::string built;
            EXPECT_EQ(qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvindex") + " " +
                                             qvtest::ShellQuoted(dir / "T.HPJ"),
                                         built),
                      0)
                << built;
        }
        return qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck") + " " + options + " " +
                                      qvtest::ShellQuoted(dir / "T.HPJ"),
                                  output);
    }

    // The relative DOS name of outside.rtf from the project's folder.
    std::string OutsideName() const {
        std::string name = std::filesystem::relative(elsewhere / "outside.rtf", dir.path()).string();
        std::replace(name.begin(), name.end(), '/', '\\');
        return name;
    }

    qvtest::TempDir dir;
    qvtest::TempDir elsewhere;
};

TEST_F(QvcheckTest, TheProjectChecksClean) {
    std::string output;
    EXPECT_EQ(Check(Case{"clean", "", "", "", "", ""}, output), 0) << output;
    EXPECT_EQ(output, "qvcheck: 0 errors, 0 warnings\n");
}

class QvcheckCase : public QvcheckTest, public ::testing::WithParamInterface<Case> {};

TEST_P(QvcheckCase, ReportsTheFaultWhereItStands) {
    const Case &c = GetParam();
    std::string output;
    int status = Check(c, output);
    const std::string expected = *c.outside ? Replace(c.expected, "{outside}", OutsideName()) : c.expected;
    EXPECT_NE(output.find(expected), std::string::npos) << "expected: " << expected << "\n" << output;
    EXPECT_EQ(status, c.error ? 1 : 0) << output;
    // The one fault is the only finding.
    EXPECT_NE(output.find(c.error ? "qvcheck: 1 error, 0 warnings" : "qvcheck: 0 errors, 1 warning"), std::string::npos)
        << output;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, QvcheckCase,
    ::testing::Values(
        // Jumps.
        Case{"HotspotToNowhere", "", "{\\uldb Lost}{\\v nowhere}", "", "",
             "t.rtf(4): error: the hotspot \"Lost\" jumps to \"nowhere\", which no topic of T.HLP has"},
        Case{"JumpIdMacroToNowhere", "", "{\\uldb Go}{\\v !JI(`', `gone')}", "", "",
             "t.rtf(4): error: JumpID jumps to \"gone\", which no topic of T.HLP has"},
        Case{"JumpIntoAMissingHelpFile", "", "{\\uldb Far}{\\v home@FAR.HLP}", "", "",
             "t.rtf(4): error: the help file FAR.HLP is not there"},
        Case{"JumpToAnUndefinedWindow", "", "{\\uldb Win}{\\v other>side}", "", "",
             "t.rtf(4): error: the hotspot \"Win\" names the window \"side\", which [WINDOWS] of T.HPJ does not define"},
        // Macros.
        Case{"MacroThatDoesNotParse", "CreateButton(\"b3\", \"&Bad\", \"JI(`', `home'\")\n", "", "", "",
             "T.HPJ(11): error: the macro \"JI(`', `home'\" does not parse"},
        Case{"UnknownMacro", "CreateButton(\"b3\", \"&Odd\", \"Frobnicate()\")\n", "", "", "",
             "T.HPJ(11): error: unknown macro \"Frobnicate\": neither built in nor registered with RegisterRoutine"},
        Case{"RoutineGivenTooFewArguments", "CreateButton(\"b3\", \"&Few\", \"KLINK(`home')\")\n", "", "", "",
             "T.HPJ(11): error: KLINK takes 4 arguments as registered, and is given 1"},
        Case{"RoutineGivenATextForANumber", "CreateButton(\"b3\", \"&Kind\", \"QVTOPICS(`x')\")\n", "", "", "",
             "T.HPJ(11): error: QVTOPICS: argument 1 must be a number as registered"},
        Case{"RoutineTheLibraryLacks", "RegisterRoutine(\"QVNAV.DLL\", \"KLINKS\", \"u=SuSS\")\n", "", "", "",
             "T.HPJ(11): error: RegisterRoutine: QVNAV.DLL has no routine \"KLINKS\""},
        Case{"FormatThatDoesNotFit", "RegisterRoutine(\"QVNAV.DLL\", \"ALINK\", \"u=SuS\")\n", "", "", "",
             "T.HPJ(11): error: RegisterRoutine: the format \"u=SuS\" does not fit ALINK of QVNAV.DLL, which takes \"u=SuSS\""},
        Case{"LibraryByAnAbsolutePath", "RegisterRoutine(\"/lib/x86_64-linux-gnu/libc.so.6\", \"system\", \"i=s\")\n",
             "", "", "",
             "T.HPJ(11): error: RegisterRoutine: the library /lib/x86_64-linux-gnu/libc.so.6 is not loaded: a library "
             "is not taken by an absolute path"},
        Case{"LibraryOutsideTheFolder", "RegisterRoutine(\"..\\\\MINE.DLL\", \"Hello\", \"u=\")\n", "", "", "",
             "T.HPJ(11): error: RegisterRoutine: the library ..\\MINE.DLL is not loaded: a library is not taken from "
             "outside the help file's folder"},
        Case{"LibraryThatIsNotThere", "RegisterRoutine(\"NOPE.DLL\", \"Hello\", \"u=\")\n", "", "", "",
             "T.HPJ(11): error: RegisterRoutine: the library NOPE.DLL is not beside the help file"},
        Case{"RegisteringTheNotificationHandler", "RegisterRoutine(\"QVNAV.DLL\", \"LDLLHANDLER\", \"U=uUU\")\n",
             "", "", "",
             "T.HPJ(11): warning: RegisterRoutine: LDLLHANDLER of QVNAV.DLL is the library's notification handler, "
             "which the viewer calls itself; no topic needs it as a macro [not-for-topics]",
             false},
        Case{"RegisteringTheUnloadRoutine", "RegisterRoutine(\"qvm2.dll\", \"WEP\", \"u=u\")\n", "", "", "",
             "T.HPJ(11): warning: RegisterRoutine: WEP of qvm2.dll is called by Windows when the library is unloaded; "
             "no topic needs it as a macro [not-for-topics]",
             false},
        Case{"WindowsNinetyFiveMacro", "CreateButton(\"b3\", \"&Find\", \"Find()\")\n", "", "", "",
             "T.HPJ(11): warning: Find is known only to the Windows 95 viewer; on Windows 3.1 it is an unknown macro "
             "[windows95-only]",
             false},
        // Keyword links.
        Case{"KeywordNoTopicCarries", "CreateButton(\"b3\", \"&None\", \"KLINK(`absent', 0, `', `')\")\n", "", "", "",
             "T.HPJ(11): error: KLINK(\"absent\", 0, ...): no topic carries the K keywords; the reader would see "
             "\"No further information is available.\""},
        Case{"KeywordWithAFallbackTopic", "CreateButton(\"b3\", \"&Fall\", \"KLINK(`absent', 0, `home', `')\")\n", "", "",
             "", "T.HPJ(11): warning: KLINK(\"absent\", 0, ...): no topic carries the K keywords; the link jumps to "
                 "\"home\" [link-fallback]",
             false},
        Case{"LinkTypeOneFindingTwo", "CreateButton(\"b3\", \"&Two\", \"KLINK(`shared', 1, `', `')\")\n", "", "", "",
             "T.HPJ(11): warning: KLINK(\"shared\", 1, ...): with link type 1 one topic is shown at once, but 2 topics "
             "carry the keywords",
             false},
        Case{"KeywordCaseMatters", "CreateButton(\"b3\", \"&Case\", \"KLINK(`Shared', 0, `', `')\")\n", "", "", "",
             "T.HPJ(11): error: KLINK(\"Shared\", 0, ...): no topic carries the K keywords"},
        // The contents file.
        Case{"ContentsEntryToNowhere", "", "", "", "1 Lost=lost\n",
             "T.cnt(7): error: the contents entry \"Lost\" jumps to \"lost\", which no topic of T.HLP has"},
        Case{"ContentsMacroEntry", "", "", "", "1 Odd=!Frobnicate()\n",
             "T.cnt(7): error: unknown macro \"Frobnicate\""},
        Case{"EmptyBook", "", "", "", "1 Nothing Here\n",
             "T.cnt(7): warning: the book \"Nothing Here\" has no entries under it [empty-book]", false},
        Case{"LevelThatSkips", "", "", "", "1 Deep\n3 Deeper=home\n",
             "T.cnt(8): warning: the entry \"Deeper\" of level 3 follows one of level 1; no book opens onto it, so it "
             "never shows [level-skip]",
             false},
        Case{"LevelZero", "", "", "", "0 Never=home\n",
             "T.cnt(7): warning: the entry \"Never\" has the level 0 (1 to 16 show); it never shows [hidden-entry]",
             false},
        Case{"TitleCutInTheCaption", "", "", "", ":Title A title much longer than the caption shows it\n",
             "T.cnt(7): warning: the title \"A title much longer than the caption shows it\" shows cut", false},
        Case{"ContentsWindowAfterTheContext", "", "", "", "1 Aside=home>side\n",
             "T.cnt(7): warning: the contents entry \"Aside\" names the window \"side\" after its context; the Contents "
             "dialog drops it, a window is kept only after a help file (context@FILE.HLP>window) [dropped-window]",
             false},
        Case{"ContentsWindowAfterTheContextBeforeTheFile", "", "", "", "1 Aside=home>side@T.HLP\n",
             "T.cnt(7): warning: the contents entry \"Aside\" names the window \"side\" after its context",
             false},
        Case{"BaseWindowThatQvtopicsZeroDrops", "", "", "", ":Base T.HLP>side\n1 Again=home\n",
             "T.cnt(7): warning: :Base names the window \"side\", which the Contents dialog drops: the help file opens "
             "it with QVTOPICS(0), and only QVTOPICS(1) keeps the window [dropped-window]",
             false},
        Case{"BaseFileThatIsNotThere", "", "", "", ":Base ELSE.HLP\n1 Else=home\n",
             "T.cnt(7): error: :Base names ELSE.HLP, which is not beside the help file"},
        // Embedded windows.
        Case{"EmbeddedLibraryThatIsNotThere", "", "\\{ewl NOPE.DLL, THING, x\\}", "", "",
             "t.rtf(4): error: the embedded window's library NOPE.DLL is not beside the help file"},
        Case{"EmbeddedClassTheLibraryLacks", "", "\\{ewl QVNAV.DLL, QVBUTTON, Go|JI(`', `home')\\}", "", "",
             "t.rtf(4): error: QVNAV.DLL has no window class \"QVBUTTON\" (it has QVBTN)"},
        Case{"ButtonWithoutABar", "", "\\{ewl QVNAV.DLL, QVBTN, Go JI(`', `home')\\}", "", "",
             "t.rtf(4): error: the QVBTN window's author data \"Go JI(`', `home')\" has no '|'"},
        Case{"ButtonMacroToNowhere", "", "\\{ewl QVNAV.DLL, QVBTN, Go|JI(`'| `gone')\\}", "", "",
             "t.rtf(4): error: JumpID jumps to \"gone\""},
        Case{"MediaFileThatIsNotThere", "", "\\{ewc QVM2.DLL, QVMCI, PLAY|film.avi\\}", "", "",
             "t.rtf(4): error: the QVMCI window's media file \"film.avi\" is not there"},
        // Topics.
        Case{"TopicNothingReaches", "", "", "\\page\n#{\\footnote # alone}${\\footnote $ Alone}\nAlone.\\par\n", "",
             "t.rtf(12): warning: nothing reaches the topic \"alone\": no contents entry, keyword or jump leads to it "
             "[unreachable]",
             false},
        Case{"KeywordsWithoutATitle", "", "", "\\page\n#{\\footnote # untitled}K{\\footnote K home}\nNo title.\\par\n", "",
             "t.rtf(12): warning: the topic \"untitled\" carries keywords but has no title", false},
        // Macros that jump while a jump is under way, round in a loop.
        Case{.name = "EntryMacroThatJumpsToItsOwnTopic",
             .last = "\\page\n#{\\footnote # loop}${\\footnote $ Loop}K{\\footnote K shared}!{\\footnote JI(`', `loop')}\n"
                     "Loop.\\par\n",
             .expected = "t.rtf(12): warning: the entry macro of the topic \"loop\" jumps to the topic itself: the "
                         "viewer cuts the loop after 8 jumps, with a message [entry-loop]",
             .error = false},
        Case{.name = "EntryMacrosThatJumpToEachOther",
             .last = "\\page\n#{\\footnote # ping}${\\footnote $ Ping}K{\\footnote K shared}!{\\footnote JI(`', `pong')}\n"
                     "Ping.\\par\n\\page\n#{\\footnote # pong}${\\footnote $ Pong}!{\\footnote JumpID(`T.HLP', `ping')}\n"
                     "Pong.\\par\n",
             .expected = "t.rtf(12): warning: the entry macros of the topics \"ping\" and \"pong\" jump from one to "
                         "another and back: the viewer cuts the loop after 8 jumps, with a message [entry-loop]",
             .error = false},
        Case{.name = "ConfigThatSendsAnotherHelpFileBack", .config = "JI(`OTHER.HLP', `o')\n",
             .expected = "T.HPJ(11): warning: [CONFIG] jumps into OTHER.HLP, whose [CONFIG] jumps back into T.HLP: the "
                         "help files send the viewer back and forth until it cuts the loop after 8 jumps, with a "
                         "message [entry-loop]",
             .error = false, .otherConfig = "JI(`T.HLP', `home')\n"},
        // The project's files.
        Case{.name = "TopicFileOutsideTheProjectsFolder", .config = "[FILES]\n{outside}\n",
             .expected = "T.HPJ(12): warning: topic file '{outside}' lies outside the project's folder; its text goes "
                         "into the help file and its index [outside-file]",
             .error = false,
             .outside = "{\\rtf1 #{\\footnote # far}${\\footnote $ Far}K{\\footnote K shared}\nFrom elsewhere.\\par\n}"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QvcheckTest, AnIndexThatNoLongerMatchesTheProjectNamesTheCommandThatRebuildsIt) {
    std::string output;
    ASSERT_EQ(Check(Case{"built", "", "", "", "", ""}, output), 0) << output;
    // A topic added after the index was built.
    Case added{"added", "", "", "\\page\n#{\\footnote # fourth}${\\footnote $ Fourth}K{\\footnote K home}\nFour.\\par\n",
               "", ""};
    EXPECT_EQ(Check(added, output, "", false), 1) << output;
    EXPECT_NE(output.find("T.xqv: error: the index file does not match the project (it has 3 topics, the project 4)"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("rebuild it with: qvindex T.HPJ"), std::string::npos) << output;
    // A keyword link without any index file.
    std::filesystem::remove(dir / "T.xqv");
    EXPECT_EQ(Check(Case{"none", "", "", "", "", ""}, output, "", false), 1) << output;
    EXPECT_NE(output.find("T.HPJ: error: the keyword links and the full-text search read the index file T.xqv, "
                          "which is not there"),
              std::string::npos)
        << output;
}

// The viewer refuses to run a library's notification handler as a macro: a help file that
// calls it is told so where the call stands, beside the warning on its RegisterRoutine. With
// QVTOPICS(1) the window of ":Base" is kept, and checked as the file's own windows are.
TEST_F(QvcheckTest, WhatTheViewerRefusesOrDropsIsReportedWhereItStands) {
    std::string output;
    Case handler{"handler",
                 "RegisterRoutine(\"QVNAV.DLL\", \"LDLLHANDLER\", \"U=uUU\")\n"
                 "CreateButton(\"b3\", \"&Crash\", \"LDLLHANDLER(10, 4096, 0)\")\n",
                 "", "", "", ""};
    EXPECT_EQ(Check(handler, output), 1) << output;
    EXPECT_NE(output.find("T.HPJ(12): error: LDLLHANDLER is the notification handler of QVNAV.DLL; the viewer "
                          "refuses to run it as a macro\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("qvcheck: 1 error, 1 warning\n"), std::string::npos) << output;

    Case kept{"kept", "CreateButton(\"b3\", \"&Kept\", \"QVTOPICS(1)\")\n", "", "", ":Base T.HLP>side\n1 Again=home\n", ""};
    EXPECT_EQ(Check(kept, output), 1) << output;
    EXPECT_NE(output.find("T.cnt(8): error: the contents entry \"Again\" names the window \"side\", which [WINDOWS] "
                          "of T.HPJ does not define"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("[dropped-window]"), std::string::npos) << output;
}

TEST_F(QvcheckTest, WarningsAreSilencedByKind) {
    Case c{"two kinds", "", "", "\\page\n#{\\footnote # alone}${\\footnote $ Alone}\nAlone.\\par\n", "1 Empty\n", ""};
    std::string output;
    EXPECT_EQ(Check(c, output), 0) << output;
    EXPECT_NE(output.find("qvcheck: 0 errors, 2 warnings"), std::string::npos) << output;
    EXPECT_EQ(Check(c, output, "-Wno-unreachable"), 0) << output;
    EXPECT_EQ(output.find("[unreachable]"), std::string::npos) << output;
    EXPECT_NE(output.find("qvcheck: 0 errors, 1 warning\n"), std::string::npos) << output;
    EXPECT_EQ(Check(c, output, "-Wno-nonsense"), 2) << output;
    EXPECT_NE(output.find("no warning kind is called \"nonsense\""), std::string::npos) << output;
}

TEST(Qvcheck, TheSampleProjectChecksClean) {
    std::string output;
    int status = qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck") + " " +
                                        qvtest::ShellQuoted(qvtest::BinaryDir() / "examples/printer/PRINTER.HPJ"),
                                    output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "qvcheck: 0 errors, 0 warnings\n");
}

TEST(Qvcheck, AnswersHelpAndVersion) {
    std::string output;
    EXPECT_EQ(qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck") + " --help", output), 0);
    EXPECT_NE(output.find("usage: qvcheck"), std::string::npos) << output;
    EXPECT_NE(output.find("unreachable"), std::string::npos) << output;
    output.clear();
    EXPECT_EQ(qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck") + " --version", output), 0);
    EXPECT_EQ(output.rfind("qvcheck ", 0), 0u) << output;
}

} // namespace
