// qvcheck on a small help project with one fault a case, as an author runs it: each fault is
// reported with its file, line and kind; a project without faults checks clean; warnings can
// be silenced by kind; the exit status tells errors from warnings.
#include "search/block_summary_format.h"
#include "search/writer/index_writer.h"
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

// An entry leads to each of the three topics, so none of them counts as unreachable, and the book
// has entries under it. Changing these lines would move the findings expected at T.cnt(7) and
// T.cnt(8).
const char *kContents = R"x(:Base T.HLP
:Title Test
1 Home=home
1 Book
2 Other=other
2 Third=third
)x";                                                    // the case's lines follow: line 7 on

// Works on its own copy, so the constants stay whole for the next case. Only the first occurrence
// of the mark is replaced. The mark must be in the text: otherwise find gives npos and replace
// throws std::out_of_range, so a misspelt mark ends the test instead of leaving the text
// unchanged.
std::string Replace(std::string text, const std::string &mark, const std::string &with) {
    text.replace(text.find(mark), mark.size(), with);
    return text;
}

// The project without W95STAT: its first dialog routine, KLINK, is registered on line 6.
const std::string kProjectWithoutW95stat =
    Replace(kProject, "RegisterRoutine(\"QVNAV.DLL\", \"W95STAT\", \"u=UUUS\")\n", "");

// One project to check and what qvcheck should say of it. It is an aggregate: most cases fill it
// by position, so a new field belongs at the end, or the strings of those cases land in the wrong
// places. Cases that set only a few fields name them, and must then keep the order of declaration.
// The text fields are bare pointers, so a string built at run time has to outlive its Case.
struct Case {
    const char *name;
    const char *config = "";   // more [CONFIG] lines (from line 11)
    // Must stay on one line: a line break in it would push @LAST@ down and shift the line numbers
    // expected for the added topics.
    const char *home = "";     // text in the first topic (line 4)
    const char *last = "";     // more topics after the third (from line 11)
    const char *contents = ""; // more contents lines (from line 7)
    // Searched for as a part of the output, so it may stop before the end of a long message. It
    // has no default; the tests that do not read it pass "".
    const char *expected;      // the finding, as printed
    bool error = true;         // an error (exit status 1), else a warning (0)
    std::string project = kProject; // the project file the case's [CONFIG] lines follow
    // False for a project that qvindex cannot read, such as one with an unclosed group. Building
    // would fail there before qvcheck had its turn.
    bool indexes = true;       // qvindex builds the index (the project reads)
    const char *outside = "";  // a topic file outside.rtf in a folder beside the project's;
                               // "{outside}" in config and expected stands for its name
    const char *otherConfig = nullptr; // the [CONFIG] of OTHER.HPJ beside it (one topic, "o")
};

// Lets googletest show a failing case by its name; without it the parameter would be printed as
// raw bytes. It has to stand in the namespace of Case to be found.
std::ostream &operator<<(std::ostream &out, const Case &c) { return out << c.name; }

// Gives each test a project folder of its own and a second folder outside it. Check can be called
// several times in one test: it writes the project's files anew but removes nothing, so an index
// from an earlier call stays unless it is rebuilt. The tests of outdated indexes are built on
// that.
class QvcheckTest : public ::testing::Test {
protected:
    // Writes the project with the case's additions, builds its index, and runs qvcheck.
    int Check(const Case &c, std::string &output, const std::string &options = "", bool index = true) {
        // Tests pass the same string to several calls. Starting empty makes a search for a text
        // that must be absent speak of this run alone.
        output.clear();
        std::string config = c.config;
        // Replaced only when an outside file is given, because Replace throws if the mark is not
        // there. A case that sets the outside file must therefore have "{outside}" in its config.
        if (*c.outside) {
            elsewhere.Write("outside.rtf", c.outside);
            config = Replace(config, "{outside}", OutsideName());
        }
        dir.Write("T.HPJ", c.project + config);
        // Its content is only four bytes: the cases need the name to be found, not a film that
        // plays. The case of a media file that is not there names film.avi instead.
        dir.Write("clip.avi", "RIFF"); // a media file beside the help file
        // Pictures beside it: a bitmap the viewer draws, a metafile it does not.
        dir.Write("art.bmp", qvtest::BitmapFileBytes(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
        // The zero bytes are made by count because a string built from a literal alone would end
        // at the first of them.
        dir.Write("chart.wmf", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'));
        // Null means that no second project is written, whereas "" would write one with an empty
        // [CONFIG].
        if (c.otherConfig) {
            dir.Write("OTHER.HPJ", std::string("[OPTIONS]\nTITLE=Other\n[FILES]\no.rtf\n[CONFIG]\n") + c.otherConfig);
            dir.Write("o.rtf", "{\\rtf1 #{\\footnote o}${\\footnote O} O.\\par}");
        }
        dir.Write("t.rtf", Replace(Replace(kTopics, "@HOME@", c.home), "@LAST@", c.last));
        dir.Write("T.cnt", std::string(kContents) + c.contents);
        // Built after all the files are written, so that the index matches the very project being
        // checked. With index false, whatever T.xqv an earlier call left is checked, or none.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; qvcheck
        // therefore still runs after a failed build, and its output may then show a second
        // failure.
        if (index) {
            std::string built;
            EXPECT_EQ(qvtest::RunQvindex(dir / "T.HPJ", built), 0) << built;
        }
        // The options go to the shell unquoted, so one string can hold several, as in "-Werror
        // -Wno-empty-book". The result is the exit status: 0 without errors, 1 with errors, 2 for
        // an option qvcheck does not accept. The output includes the standard error, where the
        // findings go.
        return qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck") + " " + options + " " +
                                      qvtest::ShellQuoted(dir / "T.HPJ"),
                                  output);
    }

    // The relative DOS name of outside.rtf from the project's folder.
    std::string OutsideName() const {
        // The slashes are turned because the project file writes paths in the DOS way:
        // "../x/outside.rtf" becomes "..\x\outside.rtf". The messages repeat the name in this
        // form, so the expected text is made from the same function.
        std::string name = std::filesystem::relative(elsewhere / "outside.rtf", dir.path()).string();
        std::replace(name.begin(), name.end(), '/', '\\');
        return name;
    }

    qvtest::TempDir dir;
    // Separate from dir, so that a file written here really lies outside the project's folder.
    qvtest::TempDir elsewhere;
};

// The ground the other cases stand on: since the bare project gives no finding, a finding in a
// case comes from what that case added.
TEST_F(QvcheckTest, TheProjectChecksClean) {
    std::string output;
    EXPECT_EQ(Check(Case{"clean", "", "", "", "", ""}, output), 0) << output;
    EXPECT_EQ(output, "qvcheck: 0 errors, 0 warnings\n");
}

// What authors write that works: none of it is a finding.
class QvcheckCleanCase : public QvcheckTest, public ::testing::WithParamInterface<Case> {};

// Compares the whole output, not only the status, because a warning alone also leaves the status
// at 0 and would go unnoticed.
TEST_P(QvcheckCleanCase, FindsNothing) {
    std::string output;
    EXPECT_EQ(Check(GetParam(), output), 0) << output;
    EXPECT_EQ(output, "qvcheck: 0 errors, 0 warnings\n");
}

// The lambda makes each case's name part of the test's name. Names must therefore be unique and
// hold only letters, digits and underscores. The expected text is left empty here, as this test
// does not read it.
INSTANTIATE_TEST_SUITE_P(
    Works, QvcheckCleanCase,
    ::testing::Values(
        // The link's own topic is left out: of the two topics with "home", one is found, and
        // link type 1 jumps to it at once.
        Case{"LinkTypeOneFindingTwoWithItsOwnTopic", "", "", "\\page\n#{\\footnote # fourth}${\\footnote $ Fourth}"
             "K{\\footnote K home}\n{\\uldb Back}{\\v !KLINK(`home', 1, `', `')}\\par\n", "", ""},
        // An empty keyword (a list ending in ";") looks for nothing and is no misspelt one.
        Case{"KeywordListEndingInASemicolon", "CreateButton(\"b3\", \"&List\", \"KLINK(`shared;', 0, `', `')\")\n",
             "", "", "", ""},
        // The media window finds its option words anywhere: in any case, between any
        // separators, inside a longer word.
        Case{"MediaOptionsAsAuthorsWriteThem", "", "\\{ewc QVM2.DLL, QVMCI, play, Repeat;NoPlayBar AUTOPLAY|clip.avi\\}",
             "", "", ""},
        Case{"SectionsAndOptionsTheViewerPassesOver", "[MAP]\nhome 1\n[OPTIONS]\nCOMPRESS=0\n", "", "", "", ""},
        Case{"FormattingControlWords", "", "{\\pard\\qc\\li120\\fs20\\cf1\\b\\i Centred\\plain\\par}", "", "",
             ""},
        Case{"APictureBesideTheHelpFile", "", "\\{bmc art.bmp\\} and \\{bml ART.BMP\\}", "", "", ""},
        // The help window's own buttons given other macros, the browse buttons, a browse
        // sequence, and the macros of the viewer's own buttons.
        Case{"TheViewersOwnButtons",
             "ChangeButtonBinding(\"btn_search\", \"KLINK(`shared', 0, `', `')\")\nCBB(\"btn_contents\", \"Contents()\")\n"
             "BrowseButtons()\nDB(\"btn_previous\")\nEB(\"btn_previous\")\nDestroyButton(\"btn_next\")\n"
             "CreateButton(\"b3\", \"&Own\", \"Back():History():Search():Prev():Next()\")\n",
             "", "", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

class QvcheckCase : public QvcheckTest, public ::testing::WithParamInterface<Case> {};

// Each case must cause exactly one finding, so additions avoid side effects. The topics "loop" and
// "ping", for instance, carry the keyword "shared" only so that they are reached; without it they
// could also be reported as unreachable, and the count at the end would not fit.
TEST_P(QvcheckCase, ReportsTheFaultWhereItStands) {
    const Case &c = GetParam();
    std::string output;
    // Without a readable project there is no index, and the case then expects the reading error to
    // be the one finding.
    int status = Check(c, output, "", c.indexes);
    // The folder's name is known only at run time, so the mark is filled in here with the same
    // name that Check wrote into the project.
    const std::string expected = *c.outside ? Replace(c.expected, "{outside}", OutsideName()) : c.expected;
    // A search, not a comparison, because the summary line follows the finding and some cases give
    // only the start of a message.
    EXPECT_NE(output.find(expected), std::string::npos) << "expected: " << expected << "\n" << output;
    // A warning leaves the status at 0, so the status also proves that the finding has the
    // expected severity.
    EXPECT_EQ(status, c.error ? 1 : 0) << output;
    // The one fault is the only finding.
    EXPECT_NE(output.find(c.error ? "qvcheck: 1 error, 0 warnings" : "qvcheck: 0 errors, 1 warning"), std::string::npos)
        << output;
}

// Some cases rest on details of the base project. "shared" is carried by "other" and "third", so
// link type 1 finds two topics. "home" is carried only by the first topic, where the home text
// stands, so a link to it from there finds nothing else. Under the misspelt [CONFIGS] the unknown
// macro Frobnicate is not reported, because nothing reads those lines; only the heading is.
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
        Case{"CreatingTheViewersOwnButton", "CreateButton(\"btn_back\", \"&Back\", \"Back()\")\n", "", "", "",
             "T.HPJ(11): error: CreateButton: the help window has its own Back button \"btn_back\"; "
             "ChangeButtonBinding(\"btn_back\", ...) gives it another macro"},
        Case{"DestroyingTheViewersOwnButton", "DestroyButton(\"BTN_HISTORY\")\n", "", "", "",
             "T.HPJ(11): error: DestroyButton: \"btn_history\" is the help window's own History button, which the "
             "viewer does not destroy"},
        Case{"BindingAButtonToAnUnknownMacro", "CBB(\"btn_search\", \"Frobnicate()\")\n", "", "", "",
             "T.HPJ(11): error: unknown macro \"Frobnicate\": neither built in nor registered with RegisterRoutine"},
        Case{"WindowsNinetyFiveMacro", "CreateButton(\"b3\", \"&Find\", \"Find()\")\n", "", "", "",
             "T.HPJ(11): warning: Find is known only to the Windows 95 viewer; on Windows 3.1 it is an unknown macro "
             "[windows95-only]",
             false},
        // A refused RegisterRoutine is the one finding: its routine's calls say nothing more
        // (no unknown macro, no Windows 95 macro of the same name).
        Case{"FormatThatDoesNotFitAndIsUsed",
             "RegisterRoutine(\"QVNAV.DLL\", \"EXECFILE\", \"u=SSu\")\n"
             "CreateButton(\"b3\", \"&Run\", \"EXECFILE(`notepad.exe', `', 1, `')\")\n",
             "{\\uldb Run}{\\v !EXECFILE(`notepad.exe', `', 1, `')}", "", "",
             "T.HPJ(11): error: RegisterRoutine: the format \"u=SSu\" does not fit EXECFILE of QVNAV.DLL"},
        Case{"FormatThatDoesNotParseAndIsUsed",
             "RegisterRoutine(\"QVNAV.DLL\", \"ALINK\", \"u=SuQ\")\n"
             "CreateButton(\"b3\", \"&See\", \"ALINK(`other', 0, `', `')\")\n",
             "", "", "", "T.HPJ(11): error: RegisterRoutine(\"QVNAV.DLL\", \"ALINK\"): the format \"u=SuQ\""},
        Case{"LibraryThatIsNotThereAndIsUsed",
             "RegisterRoutine(\"NOPE.DLL\", \"Hello\", \"u=\")\nCreateButton(\"b3\", \"&Hi\", \"Hello()\")\n", "", "",
             "", "T.HPJ(11): error: RegisterRoutine: the library NOPE.DLL is not beside the help file"},
        Case{"DialogsWithoutW95stat", "", "", "", "",
             "T.HPJ(6): error: KLINK opens its dialog through W95STAT, which the help file does not register: the "
             "reader gets \"Unknown help macro \"W95stat\".\" instead of the dialog",
             true, kProjectWithoutW95stat},
        // The project file.
        Case{"MisspeltSection", "[CONFIGS]\nCreateButton(\"b3\", \"&Odd\", \"Frobnicate()\")\n", "", "", "",
             "T.HPJ(11): warning: the help compiler knows no section [CONFIGS]: nothing reads the lines under it "
             "[unknown-section]",
             false},
        Case{"MisspeltOption", "[OPTIONS]\nTITEL=Other\n", "", "", "",
             "T.HPJ(12): warning: the help compiler knows no option TITEL in [OPTIONS]: nothing reads it "
             "[unknown-option]",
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
        Case{"OneKeywordOfTheListMisspelt",
             "CreateButton(\"b3\", \"&List\", \"KLINK(`shared; sahred;other', 0, `', `')\")\n", "", "", "",
             "T.HPJ(11): warning: KLINK(\"shared; sahred;other\", 0, ...): no topic carries the K keyword \"sahred\"; "
             "the other keywords of the list find topics [keyword-not-found]",
             false},
        Case{"KeywordOnlyTheLinksOwnTopicCarries", "", "{\\uldb Home}{\\v !KLINK(`home', 0, `', `')}", "", "",
             "t.rtf(4): error: KLINK(\"home\", 0, ...): no topic but the one it stands in carries the K keywords, and "
             "the lookup leaves that one out; the reader would see \"No further information is available.\""},
        Case{"KeywordOfTheListOnlyTheLinksOwnTopicCarries", "", "{\\uldb See}{\\v !KLINK(`other;home', 0, `', `')}",
             "", "",
             "t.rtf(4): warning: KLINK(\"other;home\", 0, ...): no topic but the one it stands in carries the K "
             "keyword \"home\"",
             false},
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
        Case{"MediaOptionMisspelt", "", "\\{ewc QVM2.DLL, QVMCI, play nomnu|clip.avi\\}", "", "",
             "t.rtf(4): warning: the QVMCI option \"nomnu\" is none of PLAY, REPEAT, NOPLAYBAR and NOMENU: the media "
             "window does nothing for it [unknown-option]",
             false},
        Case{"ButtonWithoutACaption", "", "\\{ewl QVNAV.DLL, QVBTN,  |JI(`', `other')\\}", "", "",
             "t.rtf(4): warning: the QVBTN button has no caption before its '|': it is a blank square of 12 by 12 "
             "pixels [empty-caption]",
             false},
        // The topic files.
        Case{"ControlWordTheViewerDoesNotKnow", "", "{\\uldbl Broken} and {\\uldbl again}", "", "",
             "t.rtf(4): warning: the viewer does not know the RTF control word \\uldbl and ignores it, here and "
             "wherever else this file uses it [unknown-rtf]",
             false},
        Case{"ControlWordTheViewerDoesNotDraw", "", "E = mc{\\super 2}, and again{\\super 3}", "", "",
             "t.rtf(4): warning: the viewer does not draw \\super (raised text): it shows the text without it, here "
             "and wherever else this file uses it [undrawn-rtf]",
             false},
        Case{"PictureFileThatIsNotThere", "", "\\{bmc missing.bmp\\}", "", "",
             "t.rtf(4): error: the picture file \"missing.bmp\" is not there (looked for beside the help file)"},
        Case{"PictureTheViewerDoesNotDraw", "", "\\{bmr chart.wmf\\}", "", "",
             "t.rtf(4): warning: the picture file \"chart.wmf\" is a metafile, which the viewer does not draw: the "
             "viewer shows nothing in its place [undrawn-picture]",
             false},
        Case{"GroupNeverClosed", "", "{\\b Home", "", "",
             "t.rtf(4): error: unterminated group: the '{' on this line is never closed", true, kProject, false},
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

// Goes through two states in one folder: an index older than the project, then no index at all.
// The order matters, as the first needs the file that the second deletes.
TEST_F(QvcheckTest, AnIndexThatNoLongerMatchesTheProjectNamesTheCommandThatRebuildsIt) {
    std::string output;
    ASSERT_EQ(Check(Case{"built", "", "", "", "", ""}, output), 0) << output;
    // A topic added after the index was built.
    Case added{"added", "", "", "\\page\n#{\\footnote # fourth}${\\footnote $ Fourth}K{\\footnote K home}\nFour.\\par\n",
               "", ""};
    // The false keeps Check from running qvindex. The project now has four topics, while T.xqv
    // still holds the three from the first call.
    EXPECT_EQ(Check(added, output, "", false), 1) << output;
    EXPECT_NE(output.find("T.xqv: error: the index file does not match the project (it has 3 topics, the project 4)"),
              std::string::npos)
        << output;
    // The author is told the command to type, with the name of the project at hand.
    EXPECT_NE(output.find("rebuild it with: qvindex T.HPJ"), std::string::npos) << output;
    // A keyword link without any index file.
    std::filesystem::remove(dir / "T.xqv");
    // The original project is written again, so the absent index is the only thing wrong. The
    // project's own "Shared" button is the keyword link that needs it.
    EXPECT_EQ(Check(Case{"none", "", "", "", "", ""}, output, "", false), 1) << output;
    EXPECT_NE(output.find("T.HPJ: error: the keyword links and the full-text search read the index file T.xqv, "
                          "which is not there"),
              std::string::npos)
        << output;
}

// The index qvcheck builds is compared with the file as both go, byte by byte: a byte more or
// less at the end, or one changed in a keyword section or a text, is a difference.
TEST_F(QvcheckTest, AnIndexThatDiffersInOneByteDoesNotMatch) {
    // The changed files are checked by running qvcheck directly. Going through Check with its
    // default would rebuild the index and wipe out the change.
    std::string output;
    ASSERT_EQ(Check(Case{"built", "", "", "", "", ""}, output), 0) << output;
    const std::string index = qvtest::ReadFile(dir / "T.xqv");
    // Makes sure that the header bytes read below, and the byte third from the end, exist.
    ASSERT_GT(index.size(), 20u);
    // Reads a 16-bit offset, low byte first, from bytes 4 and 5: the bytes 0x90 and 0x01 give
    // 0x0190, which is 400. The casts are needed where char is signed, as 0x90 would otherwise
    // become a negative number and the offset a huge one.
    const size_t keywordSection = static_cast<unsigned char>(index[4]) | static_cast<unsigned char>(index[5]) << 8;
    // Each entry holds a complete changed file, made from the untouched index, so the changes do
    // not add up.
    struct Change {
        const char *what;
        std::string bytes;
    } changes[] = {
        {"a byte more", index + "\x1F"},
        {"a byte less", index.substr(0, index.size() - 1)},
        {"a letter of the last text", [&] {
             std::string b = index;
             // Flipping the lowest bit always gives a different byte and keeps the length, so only
             // a comparison of the contents can notice it. A "d", for example, becomes an "e".
             b[b.size() - 3] ^= 1;
             return b;
         }()},
        {"a letter of a keyword line", [&] {
             std::string b = index;
             // One byte past the start of the section, so that the change falls within its first
             // line.
             b[keywordSection + 1] ^= 1;
             return b;
         }()},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        dir.Write("T.xqv", c.bytes);
        EXPECT_EQ(qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck") + " " +
                                         qvtest::ShellQuoted(dir / "T.HPJ"),
                                     output),
                  1);
        // The number of topics still agrees in these files, so the message is the one about
        // contents and not the one that gives two counts.
        EXPECT_NE(output.find("T.xqv: error: the index file does not match the project (the titles, keywords or text "
                              "of its topics differ)"),
                  std::string::npos)
            << output;
    }
    // With the original bytes back, the check passes again. This shows that the errors above came
    // from the changed bytes and not from something else in the folder.
    dir.Write("T.xqv", index);
    EXPECT_EQ(qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck") + " " +
                                     qvtest::ShellQuoted(dir / "T.HPJ"),
                                 output),
              0)
        << output;
}

// A long project's index holds a block summary in front of its sections, its head written
// once the full text is known: qvcheck finds the file matching, and tells a changed summary
// from a changed text.
TEST_F(QvcheckTest, ALongIndexWithItsBlockSummaryIsCheckedWhole) {
    // The phrase has 20 characters, so the loop stops at exactly 5000 after 250 rounds. With 300
    // topics this makes about 1.5 million characters of text, enough to pass the one-megabyte mark
    // asserted below.
    std::string last, words;
    while (words.size() < 5000)
        words += "paper tray envelope ";
    // Each topic gets a word of its own, so no two texts are equal. The topics carry no keywords
    // and nothing jumps to them, so qvcheck warns about them; the test therefore looks at the
    // status, which warnings leave at 0, and not for a clean summary.
    for (int i = 0; i < 300; ++i)
        last += "\\page\n#{\\footnote # t" + std::to_string(i) + "}${\\footnote $ T" + std::to_string(i) + "}\nWord" +
                std::to_string(i) + " " + words + "\\par\n";
    std::string output;
    // The Case keeps only the pointer from c_str(), so last must not change while the Case is in
    // use.
    ASSERT_EQ(Check(Case{"long", "", "", last.c_str(), "", ""}, output), 0) << output;
    const std::string index = qvtest::ReadFile(dir / "T.xqv");
    // 1 << 20 is 1,048,576 bytes. If the text above were shortened, the test would stop here
    // instead of quietly checking an index of another size.
    ASSERT_GT(index.size(), size_t{1} << 20);
    // Proves that the summary is really in the file before one of its bytes is changed. The
    // comparison goes by length, so it holds for bytes that are not text.
    ASSERT_EQ(index.compare(SummaryOffset, sizeof SummaryMagic, SummaryMagic, sizeof SummaryMagic), 0);
    const std::string differ = "(the titles, keywords or text of its topics differ)";
    // Has no closing bracket because the message goes on after these words.
    const std::string summaryDiffers = "(its sections match, but its block summary is missing or differs";
    // Pairs each changed byte with the verdict it must bring: damage inside the summary is told as
    // such, while damage in the first or last text counts as a difference in the topics.
    struct Change {
        const char *what;
        size_t at; // the byte changed
        // A reference to one of the two strings above, which live until the end of the test; a
        // temporary must not be put here.
        const std::string &told;
    } changes[] = {
        {"a byte of the summary's block table", SummaryOffset + SummaryHeaderSize + 4, summaryDiffers},
        {"a letter of the last text", index.size() - 3, differ},
        {"a letter of the first text", IndexHeaderField(index.data(), 2) + 10, differ},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        // A fresh copy each time, so that every file differs from the right one in a single byte.
        std::string bytes = index;
        bytes[c.at] ^= 1;
        dir.Write("T.xqv", bytes);
        EXPECT_EQ(qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck") + " " +
                                         qvtest::ShellQuoted(dir / "T.HPJ"),
                                     output),
                  1);
        EXPECT_NE(output.find("T.xqv: error: the index file does not match the project " + c.told), std::string::npos)
            << output;
    }
}

// An index whose sections are what qvindex writes but whose block summary is not (here one
// of small blocks added to a file too small for one) is told apart from one whose topics
// differ.
TEST_F(QvcheckTest, AnIndexThatDiffersOnlyInItsBlockSummaryIsToldApart) {
    std::string output;
    ASSERT_EQ(Check(Case{"built", "", "", "", "", ""}, output), 0) << output;
    // Blocks of 64 bytes and a minimum of one block let even this small index receive a summary,
    // which it would not get with the settings of qvindex.
    indexwriter::BlockSummaryOptions summary;
    summary.blockBytes = 64;
    summary.minBlocks = 1;
    std::string relaid, error;
    // Takes the file qvindex just wrote, so the sections are right by construction and only the
    // layout around them is new.
    ASSERT_TRUE(indexwriter::RelayIndexFile(qvtest::ReadFile(dir / "T.xqv"), summary, relaid, error)) << error;
    dir.Write("T.xqv", relaid);
    // The same project is written again, but the index is not rebuilt, since that would replace
    // the file just laid out anew.
    EXPECT_EQ(Check(Case{"built", "", "", "", "", ""}, output, "", false), 1) << output;
    EXPECT_NE(output.find("T.xqv: error: the index file does not match the project (its sections match, but its "
                          "block summary is missing or differs"),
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
    // The line break at the end of the expected text shows that an error carries no kind in
    // brackets, unlike the warning beside it.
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
    // The window must not be reported as dropped and as undefined at once.
    EXPECT_EQ(output.find("[dropped-window]"), std::string::npos) << output;
}

TEST_F(QvcheckTest, WarningsAreSilencedByKind) {
    // Brings two warnings of different kinds: a topic nothing leads to and a book without entries.
    // Silencing one kind must leave the other, so the count goes from two to one.
    Case c{"two kinds", "", "", "\\page\n#{\\footnote # alone}${\\footnote $ Alone}\nAlone.\\par\n", "1 Empty\n", ""};
    std::string output;
    EXPECT_EQ(Check(c, output), 0) << output;
    EXPECT_NE(output.find("qvcheck: 0 errors, 2 warnings"), std::string::npos) << output;
    EXPECT_EQ(Check(c, output, "-Wno-unreachable"), 0) << output;
    EXPECT_EQ(output.find("[unreachable]"), std::string::npos) << output;
    EXPECT_NE(output.find("qvcheck: 0 errors, 1 warning\n"), std::string::npos) << output;
    // A kind that does not exist is a mistake in the command line and not a finding, hence status
    // 2. Otherwise a misspelt option would seem to work while silencing nothing.
    EXPECT_EQ(Check(c, output, "-Wno-nonsense"), 2) << output;
    EXPECT_NE(output.find("no warning kind is called \"nonsense\""), std::string::npos) << output;
}

// Runs a command with its standard output and standard error apart; answers its exit status.
int RunApart(const std::string &command, const qvtest::TempDir &scratch, std::string &out, std::string &err) {
    out.clear();
    // The redirection is part of the shell command, so only the standard output comes back in out.
    // The file goes to a scratch folder to keep it out of the project being checked.
    int status = qvtest::RunCommand(command + " 2>" + qvtest::ShellQuoted(scratch / "stderr.txt"), out);
    // Read once the command has ended, when the file is complete. Each run overwrites the text of
    // the one before.
    err = qvtest::ReadFile(scratch / "stderr.txt");
    return status;
}

// Quoted already, so that callers can append options and a quoted project path to make a shell
// command.
std::string Qvcheck() { return qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck"); }

// The findings stand in the order of the files and of their lines, whatever check made them,
// all of them and the summary on the standard error, nothing on the standard output.
TEST_F(QvcheckTest, FindingsComeInSourceOrderOnTheStandardError) {
    Case c{"several", "CreateButton(\"b3\", \"&Odd\", \"Frobnicate()\")\n", "{\\uldb Lost}{\\v nowhere}",
           "\\page\n#{\\footnote # alone}${\\footnote $ Alone}!{\\footnote Frobnicate()}\nAlone.\\par\n",
           "1 Lost=lost\n", ""};
    std::string ignored;
    // Only the files matter here; the run that is tested follows, with the two outputs kept apart.
    Check(c, ignored); // writes the project and its index
    qvtest::TempDir scratch;
    std::string out, err;
    EXPECT_EQ(RunApart(Qvcheck() + " " + qvtest::ShellQuoted(dir / "T.HPJ"), scratch, out, err), 1);
    EXPECT_EQ(out, "");
    // Compared as a whole, because the order is what is tested: project file, topic file, contents
    // file, and within each the line numbers rising. The four errors are the two unknown macros,
    // the hotspot and the contents entry.
    EXPECT_EQ(err, "T.HPJ(11): error: unknown macro \"Frobnicate\": neither built in nor registered with RegisterRoutine\n"
                   "t.rtf(4): error: the hotspot \"Lost\" jumps to \"nowhere\", which no topic of T.HLP has\n"
                   "t.rtf(12): error: unknown macro \"Frobnicate\": neither built in nor registered with RegisterRoutine\n"
                   "t.rtf(12): warning: nothing reaches the topic \"alone\": no contents entry, keyword or jump leads to "
                   "it [unreachable]\n"
                   "T.cnt(7): error: the contents entry \"Lost\" jumps to \"lost\", which no topic of T.HLP has\n"
                   "qvcheck: 4 errors, 1 warning\n");
}

TEST_F(QvcheckTest, WerrorCountsTheWarningsForTheExitStatus) {
    // One project with a single warning is run under different options, so a change in the status
    // can come only from the options.
    Case warned{"warned", "", "", "", "1 Nothing Here\n", ""};
    std::string output;
    EXPECT_EQ(Check(warned, output), 0) << output;
    EXPECT_EQ(Check(warned, output, "-Werror"), 1) << output;
    // The finding is still called a warning under -Werror; only the exit status and the note in
    // the summary change.
    EXPECT_NE(output.find("warning: the book \"Nothing Here\" has no entries under it [empty-book]"), std::string::npos)
        << output;
    EXPECT_NE(output.find("qvcheck: 0 errors, 1 warning (-Werror: the warnings count as errors)\n"), std::string::npos)
        << output;
    // A silenced warning counts for nothing.
    EXPECT_EQ(Check(warned, output, "-Werror -Wno-empty-book"), 0) << output;
    // The option alone must not make a clean project fail.
    EXPECT_EQ(Check(Case{"clean", "", "", "", "", ""}, output, "-Werror"), 0) << output;
}

// Colour as compilers give it: on a terminal unless NO_COLOR says otherwise, or as --color
// says. A terminal is given by script(1), which runs the command on a pseudo-terminal.
TEST_F(QvcheckTest, ColoursTheFindingsOnATerminalOrWhenAsked) {
    std::string output;
    // Writes the project and its index for the runs on a terminal, which call qvcheck directly.
    Check(Case{"warned", "", "", "", "1 Nothing Here\n", ""}, output);
    const std::string project = qvtest::ShellQuoted(dir / "T.HPJ");
    // The escape sequences are those terminals commonly obey: 1 is bold, 1;35 bold magenta, and 0
    // goes back to normal. They stand between the place and the word "warning:", so the plain text
    // is not found in coloured output, nor the coloured text in plain output.
    const std::string coloured = "\033[1mT.cnt(7):\033[0m \033[1;35mwarning:\033[0m the book";
    const std::string plain = "T.cnt(7): warning: the book";
    // The environment goes in front of the command, either as an assignment or as "env -u
    // NO_COLOR", which removes a value inherited from whoever runs the tests.
    auto onTerminal = [&](const std::string &environment, const std::string &options) {
        const std::string command = environment + " " + Qvcheck() + " " + options + " " + project;
        std::string out;
        // The command is quoted a second time, around the quotes already in it, because two shells
        // read it: the one that starts script and the one script starts. The record script keeps
        // of the session goes to /dev/null.
        qvtest::RunCommand("script -qec " + qvtest::ShellQuoted(command) + " /dev/null", out);
        return out;
    };
    // The runs take place while this array is being filled. In the entries that call Check, the
    // comma runs it first and then copies output; since the entries are evaluated in order, each
    // copy is taken before the next run overwrites the string.
    struct Way {
        const char *name;
        std::string output;
        bool colour;
    } ways[] = {
        {"a pipe", (Check(Case{"w", "", "", "", "1 Nothing Here\n", ""}, output), output), false},
        {"a pipe, --color=always", (Check(Case{"w", "", "", "", "1 Nothing Here\n", ""}, output, "--color=always"), output),
         true},
        {"a terminal", onTerminal("env -u NO_COLOR", ""), true},
        {"a terminal, NO_COLOR=1", onTerminal("NO_COLOR=1", ""), false},
        {"a terminal, NO_COLOR empty", onTerminal("NO_COLOR=", ""), true},
        {"a terminal, --color=never", onTerminal("env -u NO_COLOR", "--color=never"), false},
        {"a terminal, NO_COLOR=1 --color=always", onTerminal("NO_COLOR=1", "--color=always"), true},
    };
    // The cases show the precedence: --color wins over NO_COLOR, NO_COLOR wins over the terminal,
    // and an empty NO_COLOR counts as not set.
    for (const Way &w : ways) {
        EXPECT_NE(w.output.find(w.colour ? coloured : plain), std::string::npos) << w.name << "\n" << w.output;
        // Looks for the escape character in the entire output, so colour left in the summary line
        // would be noticed as well.
        EXPECT_EQ(w.output.find('\033') != std::string::npos, w.colour) << w.name << "\n" << w.output;
    }
    // A value that --color does not know ends with status 2, like an unknown warning kind.
    EXPECT_EQ(Check(Case{"w", "", "", "", "", ""}, output, "--color=sometimes"), 2) << output;
}

// --build writes the index as qvindex does and then checks: one command for the project.
TEST_F(QvcheckTest, BuildWritesTheIndexThenChecks) {
    std::string output;
    Check(Case{"built", "", "", "", "", ""}, output);
    // Kept as the measure for both halves of the test: --build must first produce these same
    // bytes, and later must leave them alone when it fails.
    const std::string byQvindex = qvtest::ReadFile(dir / "T.xqv");
    // Without this, the comparison below would also pass if --build wrote nothing.
    std::filesystem::remove(dir / "T.xqv");
    qvtest::TempDir scratch;
    std::string out, err;
    EXPECT_EQ(RunApart(Qvcheck() + " --build " + qvtest::ShellQuoted(dir / "T.HPJ"), scratch, out, err), 0) << err;
    // What was written is told on the standard output, while the summary of the check stays on the
    // standard error.
    EXPECT_EQ(out, "qvcheck: wrote " + (dir / "T.xqv").string() + " (3 topics)\n");
    EXPECT_EQ(err, "qvcheck: 0 errors, 0 warnings\n");
    EXPECT_EQ(qvtest::ReadFile(dir / "T.xqv"), byQvindex);
    // What keeps the index from being built is reported once, where it stands, and the old
    // index stays.
    Case overlong{"overlong", "", "",
                  "\\page\n#{\\footnote # context_string_of_forty_characters_long_}${\\footnote $ Long}K{\\footnote "
                  "K home}\nLong.\\par\n",
                  "", ""};
    // The project is written without running qvindex, which could not build this one. The index of
    // the three-topic project therefore stays in place.
    Check(overlong, output, "", false);
    EXPECT_EQ(RunApart(Qvcheck() + " --build " + qvtest::ShellQuoted(dir / "T.HPJ"), scratch, out, err), 1) << err;
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("t.rtf(12): error: qvindex cannot build the index: topic 3 "
                       "(context_string_of_forty_characters_long_): the context string has 40 characters"),
              std::string::npos)
        << err;
    // The old index no longer fits the project, yet that is not counted as a second error, as it
    // only follows from the failed build.
    EXPECT_NE(err.find("qvcheck: 1 error, 0 warnings"), std::string::npos) << err;
    EXPECT_EQ(qvtest::ReadFile(dir / "T.xqv"), byQvindex);
}

// A file that cannot be opened is reported with the system's reason, by both tools.
TEST(QvcheckAndQvindex, GiveTheSystemsReasonForAFileTheyCannotOpen) {
    // Stays empty, so the project file is certain not to exist.
    qvtest::TempDir dir;
    for (const char *tool : {"qvcheck", "qvindex"}) {
        std::string output;
        EXPECT_EQ(qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / tool) + " " +
                                         qvtest::ShellQuoted(dir / "NOPE.HPJ"),
                                     output),
                  1)
            << tool;
        // With position 0, rfind looks only at the start of the output, so the message must come
        // first. It names the file without its folder, in the same words for both tools.
        EXPECT_EQ(output.rfind("NOPE.HPJ: error: the project file cannot be opened: No such file or directory\n", 0), 0u)
            << tool << ": " << output;
    }
}

TEST(Qvcheck, TheSampleProjectChecksClean) {
    std::string output;
    // The sample is checked where it stands under the binary folder, with no copy made, so
    // whatever it needs must already be there.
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
    // A warning kind stands for the list of kinds: the help has to name them for -Wno- to be
    // usable.
    EXPECT_NE(output.find("unreachable"), std::string::npos) << output;
    output.clear();
    EXPECT_EQ(qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck") + " --version", output), 0);
    // Only the beginning is compared, so the test does not have to change with the version number.
    EXPECT_EQ(output.rfind("qvcheck ", 0), 0u) << output;
}

} // namespace
