// The help project reader: project files and topic files on disk, good and bad.
#include <help_project.h>
#include <test_support.h>

#include <gtest/gtest.h>

#include <map>

namespace {

using helpproject::ReadHelpProject;

const char *const kTopics =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
    "#{\\footnote intro}${\\footnote Introduction}K{\\footnote paper; printing ;}"
    "A{\\footnote intro_a}!{\\footnote CreateButton(\"x\",\"X\",\"Print()\")}\n"
    "\\b Intro\\b0\\par\n"
    "Load {\\uldb paper}{\\v paper_tray} now.\\tab Tab\\line Next caf\\'e9 \\{braces\\} back\\\\slash\\par\n"
    "{\\*\\bkmkstart x}See {\\ul popup}{\\v note@other.hlp>win} and {\\strike run}{\\v !Print()}.\\par\n"
    "\\page\n"
    "#{\\footnote # paper_tray}${\\footnote $ Paper Tray}\n"
    "\\{ewl viewertest.dll, VTWIN, some data|x\\}\\par\n"
    "Text\\par\n"
    "\\page\n"
    "#{\\footnote note}#{\\footnote second_ctx}\n"
    "Only text\n"
    "}\n";

class ProjectReader : public ::testing::Test {
protected:
    std::string WriteProject(const std::string &hpj, const std::map<std::string, std::string> &files) {
        dir.Write("HELP.HPJ", hpj);
        for (const auto &[name, bytes] : files)
            dir.Write(name, bytes);
        return (dir / "HELP.HLP").string();
    }
    qvtest::TempDir dir;
};

TEST_F(ProjectReader, ReadsTopicsWithFootnotesTextHotspotsAndWindows) {
    auto r = ReadHelpProject(WriteProject("[FILES]\ntopics.rtf\n", {{"topics.rtf", kTopics}}));
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const auto &t = r.project->topics;
    ASSERT_EQ(t.size(), 3u);

    EXPECT_EQ(t[0].number, 0);
    EXPECT_EQ(t[0].contexts, std::vector<std::string>{"intro"});
    EXPECT_EQ(t[0].title, "Introduction");
    EXPECT_EQ(t[0].keywords, (std::vector<std::string>{"paper", "printing"}));
    EXPECT_EQ(t[0].associativeKeywords, std::vector<std::string>{"intro_a"});
    EXPECT_EQ(t[0].entryMacros, std::vector<std::string>{"CreateButton(\"x\",\"X\",\"Print()\")"});
    EXPECT_EQ(t[0].text, "Intro\nLoad paper now.\tTab\nNext caf\xe9 {braces} back\\slash\n"
                         "See popup and run.\n");
    ASSERT_EQ(t[0].hotspots.size(), 3u);
    EXPECT_EQ(t[0].hotspots[0].text, "paper");
    EXPECT_EQ(t[0].hotspots[0].target, "paper_tray");
    EXPECT_FALSE(t[0].hotspots[0].popup);
    EXPECT_EQ(t[0].hotspots[1].target, "note@other.hlp>win");
    EXPECT_TRUE(t[0].hotspots[1].popup);
    EXPECT_EQ(t[0].hotspots[2].text, "run");
    EXPECT_EQ(t[0].hotspots[2].target, "!Print()");

    EXPECT_EQ(t[1].number, 1);
    EXPECT_EQ(t[1].title, "Paper Tray"); // the mark repeated inside the footnote is dropped
    EXPECT_EQ(t[1].text, "Text\n");
    ASSERT_EQ(t[1].windows.size(), 1u);
    EXPECT_EQ(t[1].windows[0].align, 'l');
    EXPECT_EQ(t[1].windows[0].library, "viewertest.dll");
    EXPECT_EQ(t[1].windows[0].className, "VTWIN");
    EXPECT_EQ(t[1].windows[0].authorData, "some data|x");

    EXPECT_EQ(t[2].contexts, (std::vector<std::string>{"note", "second_ctx"}));
    EXPECT_EQ(t[2].text, "Only text\n");
    EXPECT_EQ(r.project->FindContext("PAPER_TRAY"), 1);
    EXPECT_EQ(r.project->FindContext("second_CTX"), 2);
    EXPECT_EQ(r.project->FindContext("nowhere"), -1);
}

// Windows referred to in the blank lines at a topic's end stand at the end of its text, in
// order, however many there are (the trimmed lines do not leave them past the text).
TEST_F(ProjectReader, WindowsAtTheEndOfATopicStandAtTheEndOfItsText) {
    const char *rtf = "{\\rtf1 #{\\footnote a}\n Top\\par\n \\{ewl L.DLL, A, 1\\}\\par\n"
                      "\\{ewr L.DLL, B, 2\\}\\par\n\\{ewc L.DLL, C, 3\\}\\par\n\\par\n\\page\n"
                      "#{\\footnote b} One \\{ewc L.DLL, D, 4\\} two\\par}";
    auto r = ReadHelpProject(WriteProject("[FILES]\nt.rtf\n", {{"t.rtf", rtf}}));
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const auto &end = r.project->topics[0];
    EXPECT_EQ(end.text, "Top\n");
    ASSERT_EQ(end.windows.size(), 3u);
    std::string classes;
    for (const auto &w : end.windows) {
        classes += w.className;
        EXPECT_EQ(w.textOffset, 3u) << w.className << " stands past the text's end";
    }
    EXPECT_EQ(classes, "ABC");
    const auto &middle = r.project->topics[1];
    EXPECT_EQ(middle.text, "One  two\n");
    ASSERT_EQ(middle.windows.size(), 1u);
    EXPECT_EQ(middle.windows[0].textOffset, 4u);
}

TEST_F(ProjectReader, ReadsTheSectionsOfTheProjectFile) {
    const char *one = "{\\rtf1 #{\\footnote first} One\\par}";
    const char *two = "{\\rtf1 #{\\footnote second} Two\\page #{\\footnote third} Three}";
    std::string help = WriteProject(
        "; a comment\n"
        "[OPTIONS]\r\n"
        "TITLE=Printer Help\r\n"
        "contents = third\r\n"
        "COMPRESS=0\r\n"
        "[CONFIG]\n"
        "RegisterRoutine(\"qvnav\", \"QVTOPICS\", \"u=u\")\n"
        "CreateButton(\"btn_contents\", \"&Contents\", \"QVTOPICS(0)\")\n"
        "[FILES]\n"
        "one.rtf\n"
        "PARTS\\TWO.RTF\n"
        "[WINDOWS]\n"
        "main = \"Printer Help\", (0,0,700,600), 0\n"
        "note=\"A Note\",(600,10,300,300)\n"
        "[MAP]\n"
        "first 10\n",
        {{"one.rtf", one}, {"parts/two.rtf", two}});
    auto r = ReadHelpProject(help);
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const auto &p = *r.project;
    EXPECT_EQ(p.title, "Printer Help");
    EXPECT_EQ(p.contents, "third");
    EXPECT_EQ(p.ContentsTopic(), 2);
    EXPECT_EQ(p.config, (std::vector<std::string>{"RegisterRoutine(\"qvnav\", \"QVTOPICS\", \"u=u\")",
                                                  "CreateButton(\"btn_contents\", \"&Contents\", \"QVTOPICS(0)\")"}));
    ASSERT_EQ(p.topics.size(), 3u);
    EXPECT_EQ(p.topics[1].contexts.front(), "second");
    EXPECT_EQ(p.topics[1].file, "PARTS\\TWO.RTF");
    EXPECT_EQ(p.topics[2].number, 2);
    ASSERT_EQ(p.windows.size(), 2u);
    EXPECT_EQ(p.windows[0].name, "main");
    EXPECT_EQ(p.windows[0].caption, "Printer Help");
    ASSERT_NE(p.FindWindow("NOTE"), nullptr);
    EXPECT_EQ(p.FindWindow("NOTE")->caption, "A Note");
}

TEST_F(ProjectReader, FindsTheProjectBesideTheHelpFileWhateverTheCase) {
    dir.Write("sub/printer.hpj", "[FILES]\nT.RTF\n");
    dir.Write("sub/t.rtf", "{\\rtf1 #{\\footnote a} A}");
    auto r = ReadHelpProject((dir / "sub" / "PRINTER.HLP").string());
    ASSERT_TRUE(r.ok()) << r.error.Text();
    EXPECT_EQ(r.project->topics.size(), 1u);
}

TEST_F(ProjectReader, RefusesAHelpFileWithoutAProjectSayingWhatItReads) {
    dir.Write("APP.HLP", std::string("?_\x03\0\0\0", 6)); // a compiled help file on its own
    auto r = ReadHelpProject((dir / "APP.HLP").string());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.file, "APP.HLP");
    EXPECT_NE(r.error.message.find("help project beside it (APP.HPJ)"), std::string::npos) << r.error.Text();
}

struct BadProject {
    const char *name;
    const char *hpj;
    const char *rtf; // written as t.rtf
    const char *file;
    int line;
    const char *message;
};

const BadProject kBadProjects[] = {
    {"UnterminatedGroup", "[FILES]\nt.rtf\n", "{\\rtf1\n#{\\footnote a} A\\par\n{\\b bold\\par\nmore\n",
     "t.rtf", 3, "unterminated group"},
    {"TopicWithoutContext", "[FILES]\nt.rtf\n", "{\\rtf1\n#{\\footnote a} A\\par\n\\page\n${\\footnote T} B\\par\n}",
     "t.rtf", 3, "topic has no context string"},
    {"MissingTopicFile", "[OPTIONS]\nTITLE=x\n[FILES]\nt.rtf\nmissing.rtf\n", "{\\rtf1 #{\\footnote a} A}",
     "HELP.HPJ", 5, "topic file 'missing.rtf' not found"},
    {"NotRtf", "[FILES]\nt.rtf\n", "Just some text", "t.rtf", 1, "not a topic file in RTF"},
    {"HotspotWithoutTarget", "[FILES]\nt.rtf\n", "{\\rtf1 #{\\footnote a}\nSee {\\uldb this} now}",
     "t.rtf", 2, "hotspot \"this\" has no hidden text"},
    {"DuplicateContext", "[FILES]\nt.rtf\n", "{\\rtf1 #{\\footnote a} A\\page\n#{\\footnote A} B}",
     "t.rtf", 1, "context string \"A\" is already used by topic 0"},
    {"UnknownContents", "[OPTIONS]\nCONTENTS=nowhere\n[FILES]\nt.rtf\n", "{\\rtf1 #{\\footnote a} A}",
     "HELP.HPJ", 2, "CONTENTS names \"nowhere\""},
    {"UnclosedSection", "[OPTIONS\nTITLE=x\n", "", "HELP.HPJ", 1, "is not closed with ']'"},
    {"LineOutsideSections", "TITLE=x\n[FILES]\nt.rtf\n", "", "HELP.HPJ", 1, "outside of any section"},
    {"NoFiles", "[OPTIONS]\nTITLE=x\n", "", "HELP.HPJ", 0, "lists no topic files"},
    {"BadEmbeddedWindow", "[FILES]\nt.rtf\n", "{\\rtf1 #{\\footnote a}\n\\{ewc lonely\\}}", "t.rtf", 2,
     "needs a library and a window class"},
    {"BadHexEscape", "[FILES]\nt.rtf\n", "{\\rtf1 #{\\footnote a} caf\\'zz}", "t.rtf", 1,
     "two hexadecimal digits"},
    {"ExtraClosingBrace", "[FILES]\nt.rtf\n", "{\\rtf1 #{\\footnote a} A}\n}", "t.rtf", 2,
     "text after the end of the document"},
};

void PrintTo(const BadProject &b, std::ostream *os) { *os << b.name; }

class BadProjects : public ProjectReader, public ::testing::WithParamInterface<BadProject> {};

TEST_P(BadProjects, GiveTheFileTheLineAndTheProblem) {
    const BadProject &b = GetParam();
    std::map<std::string, std::string> files;
    if (*b.rtf)
        files["t.rtf"] = b.rtf;
    auto r = ReadHelpProject(WriteProject(b.hpj, files));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.file, b.file);
    EXPECT_EQ(r.error.line, b.line);
    EXPECT_NE(r.error.message.find(b.message), std::string::npos) << r.error.Text();
    if (b.line > 0) {
        EXPECT_EQ(r.error.Text().rfind(std::string(b.file) + "(" + std::to_string(b.line) + "): ", 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadProjects, ::testing::ValuesIn(kBadProjects),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(JumpTargets, SplitContextFileWindowAndMacro) {
    struct Case {
        const char *text, *context, *file, *window, *macro;
    } cases[] = {
        {"intro", "intro", "", "", nullptr},
        {"intro@other.hlp", "intro", "other.hlp", "", nullptr},
        {"intro>note", "intro", "", "note", nullptr},
        {" intro@d:\\help\\x.hlp>main ", "intro", "d:\\help\\x.hlp", "main", nullptr},
        {"!JI(`', `a>b')", "", "", "", "JI(`', `a>b')"},
    };
    for (const auto &c : cases) {
        auto t = helpproject::ParseJumpTarget(c.text);
        EXPECT_EQ(t.isMacro, c.macro != nullptr) << c.text;
        if (c.macro) {
            EXPECT_EQ(t.macro, c.macro);
            continue;
        }
        EXPECT_EQ(t.context, c.context) << c.text;
        EXPECT_EQ(t.file, c.file) << c.text;
        EXPECT_EQ(t.window, c.window) << c.text;
    }
}

} // namespace
