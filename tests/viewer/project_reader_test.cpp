// The help project reader: project files and topic files on disk, good and bad.
#include <help_file.h>
#include <help_project.h>
#include <test_support.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace helpproject {
void PrintTo(const NamedLine &n, std::ostream *os) { *os << n.file << "(" << n.line << ") " << n.name; }
} // namespace helpproject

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

// Each test runs on a fresh fixture object and so in a folder of its own; project files of the
// same name don't meet between tests.
class ProjectReader : public ::testing::Test {
protected:
    // Returns the path of a help file that is not itself written: the reader is given HELP.HLP and
    // has to find HELP.HPJ beside it. Names in files may hold a folder, as in "parts/two.rtf".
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
    // The footnote "paper; printing ;" is split at the semicolons and the spaces around the pieces
    // are dropped, as is the empty piece after the last semicolon.
    EXPECT_EQ(t[0].keywords, (std::vector<std::string>{"paper", "printing"}));
    EXPECT_EQ(t[0].associativeKeywords, std::vector<std::string>{"intro_a"});
    EXPECT_EQ(t[0].entryMacros, std::vector<std::string>{"CreateButton(\"x\",\"X\",\"Print()\")"});
    // Hidden text, which carries the hotspot targets, is left out of the topic's text. \line ends
    // a line just as \par does, and \'e9 becomes the single byte 0xE9, not a UTF-8 sequence.
    EXPECT_EQ(t[0].text, "Intro\nLoad paper now.\tTab\nNext caf\xe9 {braces} back\\slash\n"
                         "See popup and run.\n");
    ASSERT_EQ(t[0].hotspots.size(), 3u);
    EXPECT_EQ(t[0].hotspots[0].text, "paper");
    EXPECT_EQ(t[0].hotspots[0].target, "paper_tray");
    EXPECT_FALSE(t[0].hotspots[0].popup);
    EXPECT_EQ(t[0].hotspots[0].line, 4);
    EXPECT_EQ(t[0].hotspots[1].line, 5);
    // The reader keeps the target whole; taking it apart into context, file and window is the work
    // of ParseJumpTarget, tested at the end.
    EXPECT_EQ(t[0].hotspots[1].target, "note@other.hlp>win");
    EXPECT_TRUE(t[0].hotspots[1].popup);
    EXPECT_EQ(t[0].hotspots[2].text, "run");
    // The leading "!" stays in the target, as it is what marks a macro for ParseJumpTarget.
    EXPECT_EQ(t[0].hotspots[2].target, "!Print()");

    EXPECT_EQ(t[1].number, 1);
    EXPECT_EQ(t[1].title, "Paper Tray"); // the mark repeated inside the footnote is dropped
    // The window reference adds no characters, and the blank line left where it stood is trimmed
    // from the start of the text.
    EXPECT_EQ(t[1].text, "Text\n");
    ASSERT_EQ(t[1].windows.size(), 1u);
    EXPECT_EQ(t[1].windows[0].align, 'l');
    EXPECT_EQ(t[1].windows[0].library, "viewertest.dll");
    EXPECT_EQ(t[1].windows[0].className, "VTWIN");
    // Everything after the second comma belongs to the author's data, including the "|".
    EXPECT_EQ(t[1].windows[0].authorData, "some data|x");
    EXPECT_EQ(t[1].windows[0].line, 8);
    EXPECT_EQ(t[0].line, 2);
    EXPECT_EQ(t[1].line, 7);
    ASSERT_EQ(t[1].footnotes.size(), 2u);
    EXPECT_EQ(t[1].footnotes[0].mark, '#');
    EXPECT_EQ(t[1].footnotes[0].text, "paper_tray");
    EXPECT_EQ(t[1].footnotes[1].mark, '$');
    EXPECT_EQ(t[1].footnotes[1].line, 7);

    EXPECT_EQ(t[2].contexts, (std::vector<std::string>{"note", "second_ctx"}));
    // The source has no \par after this last topic, yet its text ends with a newline like the
    // others.
    EXPECT_EQ(t[2].text, "Only text\n");
    // Context strings are found without regard to case, and the result is an index into topics,
    // with -1 for a string no topic has.
    EXPECT_EQ(r.project->FindContext("PAPER_TRAY"), 1);
    EXPECT_EQ(r.project->FindContext("second_CTX"), 2);
    EXPECT_EQ(r.project->FindContext("nowhere"), -1);
}

// A topic's paragraphs: runs of text in their character format, of their hotspot (by where
// it stands, not by its text), line breaks, windows and pictures as runs of their own, each
// paragraph with its format.
TEST_F(ProjectReader, ReadsParagraphsOfFormattedRuns) {
    const char *rtf = "{\\rtf1 #{\\footnote a}\n"
                      "{\\b Bold} plain {\\i\\fs28 big}\\par\n"
                      "\\pard\\li360\\ri120\\fi-180\\sb60\\sa30\\sl240\\qc\\keepn\\tqr\\tx2880\\tx4320 "
                      "Paper then {\\uldb Paper}{\\v p}\\tab x\\line y\\par\n"
                      "\\pard {\\ul\\scaps Note}{\\v n} \\{ewc L.DLL, W, d\\}\\{bmr pic.bmp\\}{\\strike End}{\\v e}\\par}";
    auto r = ReadHelpProject(WriteProject("[FILES]\nt.rtf\n", {{"t.rtf", rtf}}));
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const helpproject::Topic &t = r.project->topics.at(0);
    EXPECT_EQ(t.text, "Bold plain big\nPaper then Paper\tx\ny\nNote End\n");
    // Each run: kind, its text, hotspot, and the format's marks (b bold, i italic, s small
    // capitals, _ single, = double underline, - struck out, size when not 24).
    auto show = [&](const helpproject::Paragraph &p) {
        std::string out;
        for (const helpproject::Run &run : p.runs) {
            using Kind = helpproject::Run::Kind;
            const helpproject::CharFormat &f = run.format;
            out += out.empty() ? "" : "|";
            if (run.kind == Kind::Window)
                out += "window " + t.windows.at(run.object).className;
            else if (run.kind == Kind::Picture)
                out += "picture " + std::string(1, t.pictures.at(run.object).align) + " " + t.pictures.at(run.object).file;
            else if (run.kind == Kind::LineBreak)
                out += "break";
            else
                out += std::string(t.RunText(run));
            if (run.hotspot >= 0)
                out += "#" + std::to_string(run.hotspot);
            if (run.kind == Kind::Text) {
                std::string marks = std::string(f.bold ? "b" : "") + (f.italic ? "i" : "") + (f.smallCaps ? "s" : "") +
                                    (f.underline == helpproject::Underline::Single   ? "_"
                                     : f.underline == helpproject::Underline::Double ? "="
                                                                                       : "") +
                                    (f.strike ? "-" : "") + (f.size != 24 ? std::to_string(f.size) : "");
                if (!marks.empty())
                    out += "/" + marks;
            }
        }
        return out;
    };
    ASSERT_EQ(t.paragraphs.size(), 3u);
    EXPECT_EQ(show(t.paragraphs[0]), "Bold/b| plain |big/i28");
    EXPECT_EQ(show(t.paragraphs[1]), "Paper then |Paper#0/=|\tx|break|y");
    EXPECT_EQ(show(t.paragraphs[2]), "Note#1/s_| |window W|picture r pic.bmp|End#2/-");
    ASSERT_EQ(t.hotspots.size(), 3u);
    EXPECT_EQ(t.hotspots[0].text, "Paper");
    EXPECT_EQ(t.hotspots[1].target, "n");
    EXPECT_TRUE(t.hotspots[1].popup);
    for (const auto &p : t.paragraphs)
        EXPECT_TRUE(p.ended);
    const helpproject::ParagraphFormat &plain = t.FormatOf(t.paragraphs[0]);
    EXPECT_EQ(plain, helpproject::ParagraphFormat{});
    const helpproject::ParagraphFormat &f = t.FormatOf(t.paragraphs[1]);
    EXPECT_EQ(f.leftIndent, 360);
    EXPECT_EQ(f.rightIndent, 120);
    EXPECT_EQ(f.firstIndent, -180);
    EXPECT_EQ(f.spaceBefore, 60);
    EXPECT_EQ(f.spaceAfter, 30);
    EXPECT_EQ(f.lineSpacing, 240);
    EXPECT_EQ(f.align, helpproject::Alignment::Centre);
    EXPECT_TRUE(f.keepWithNext);
    EXPECT_EQ(f.tabs, (std::vector<helpproject::TabStop>{{2880, helpproject::TabStop::Kind::Right},
                                                         {4320, helpproject::TabStop::Kind::Left}}));
    // \pard goes back to the defaults, which the first paragraph's format is again.
    EXPECT_EQ(t.paragraphs[2].format, t.paragraphs[0].format);
}

// The font and colour tables of each topic file: a run's font is its face in the project's
// faces (each face once, whichever file names it and by what number), its colour the table's
// entry; numbers the tables do not hold, text before the font table and \plain take the
// file's default font (\deff) and the window's colour. A non-breaking space is a run of its
// own; a paragraph keeps the character format at its mark.
TEST_F(ProjectReader, FontsAndColoursComeFromEachFilesTables) {
    const char *t1 = "{\\rtf1\\ansi\\deff1 Before\n"
                     "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman{\\*\\panose 0204}{\\*\\falt Tms Rmn};}\n"
                     "{\\f1\\fswiss Arial;}{\\f2\\fmodern\\fprq1 Courier New;}{\\f3\\fscript Script}"
                     "{\\f4\\fdecor Wingdings;}}\n"
                     "{\\colortbl;\\red255\\green0\\blue0;\\green128;\\red0\\green0\\blue0;}\n"
                     "#{\\footnote a} Sans {\\f0 Serif} {\\f2\\cf1 mono red} {\\f3\\cf2 script} {\\f4 decor} "
                     "{\\f9\\cf9 unknown} {\\plain plain}\\f2\\cf3  one\\~two\\par\n"
                     "{\\fs40\\b\\par}End\\par}";
    const char *t2 = "{\\rtf1{\\fonttbl{\\f5\\fmodern Courier New;}{\\f6\\froman Times New Roman;}}"
                     "#{\\footnote b} {\\f6 Serif} {\\f5 Mono} Default\\par}";
    auto r = ReadHelpProject(WriteProject("[FILES]\nt1.rtf\nt2.rtf\n", {{"t1.rtf", t1}, {"t2.rtf", t2}}));
    ASSERT_TRUE(r.ok()) << r.error.Text();
    using Family = helpproject::FontFace::Family;
    const std::vector<helpproject::FontFace> &faces = r.project->fonts;
    ASSERT_EQ(faces.size(), 5u);
    EXPECT_EQ(faces[0].name, "Times New Roman"); // the alternate name and panose are no part of it
    EXPECT_EQ(faces[0].family, Family::Roman);
    EXPECT_EQ(faces[1].name, "Arial");
    EXPECT_EQ(faces[1].family, Family::Swiss);
    EXPECT_EQ(faces[2].family, Family::Modern);
    EXPECT_EQ(faces[3].name, "Script"); // an entry without its ';'
    EXPECT_EQ(faces[3].family, Family::Script);
    EXPECT_EQ(faces[4].family, Family::Decorative);
    // Each run of text: its words ("~" for a non-breaking space), then its face's name or
    // "-" for the viewer's default, and its colour.
    auto show = [&](const helpproject::Topic &t) {
        std::string out;
        for (const helpproject::Paragraph &p : t.paragraphs)
            for (const helpproject::Run &run : p.runs) {
                std::string text(t.RunText(run));
                text.erase(0, text.find_first_not_of(' '));
                text.erase(text.find_last_not_of(' ') + 1);
                if (run.nonBreaking)
                    text = "~";
                if (run.kind != helpproject::Run::Kind::Text || text.empty())
                    continue;
                char colour[16] = "auto";
                if (run.format.colour != helpproject::CharFormat::kAutoColour)
                    std::snprintf(colour, sizeof colour, "%06X", run.format.colour);
                out += (out.empty() ? "" : "|") + text + " " +
                       (run.format.font < 0 ? std::string("-") : faces.at(static_cast<size_t>(run.format.font)).name) +
                       " " + colour;
            }
        return out;
    };
    const helpproject::Topic &a = r.project->topics.at(0);
    // Text before the table is in the viewer's default font; the unknown numbers and \plain
    // are the default font and colour, in one run.
    EXPECT_EQ(show(a), "Before - auto|Sans Arial auto|Serif Times New Roman auto|mono red Courier New FF0000|"
                       "script Script 008000|decor Wingdings auto|unknown plain Arial auto|"
                       "one Courier New 000000|~ Courier New 000000|two Courier New 000000|End Courier New 000000");
    // The empty paragraph's mark: the format at its \par.
    ASSERT_EQ(a.paragraphs.size(), 3u);
    EXPECT_TRUE(a.paragraphs[1].runs.empty());
    EXPECT_EQ(a.paragraphs[1].mark.size, 40);
    EXPECT_TRUE(a.paragraphs[1].mark.bold);
    EXPECT_FALSE(a.paragraphs[0].mark.bold);
    // The second file's numbers name the same faces; without \\deff its default is \\f0, which
    // its table does not hold: the viewer's own font.
    EXPECT_EQ(show(r.project->topics.at(1)), "Serif Times New Roman auto|Mono Courier New auto|Default - auto");
}

// Windows referred to in the blank lines at a topic's end stand at the end of its text, in
// order, however many there are (the trimmed lines do not leave them past the text).
TEST_F(ProjectReader, WindowsAtTheEndOfATopicStandAtTheEndOfItsText) {
    // The first topic ends in three windows and an empty paragraph, all of which trim away to
    // "Top" and its newline. The second topic has its window in the middle of a line, to show that
    // such an offset is left alone.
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
        // Gathering the class names checks the order of the windows, which their offsets cannot
        // show since all three are equal.
        classes += w.className;
        // After the last line's end: each stood in a paragraph of its own after "Top".
        EXPECT_EQ(w.textOffset, end.text.size()) << w.className << " stands elsewhere than the text's end";
    }
    EXPECT_EQ(classes, "ABC");
    const auto &middle = r.project->topics[1];
    EXPECT_EQ(middle.text, "One  two\n");
    ASSERT_EQ(middle.windows.size(), 1u);
    // "One " is four characters long, so the window stands at offset 4, between the two spaces
    // that surrounded its reference.
    EXPECT_EQ(middle.windows[0].textOffset, 4u);
}

TEST_F(ProjectReader, ReadsTheSectionsOfTheProjectFile) {
    const char *one = "{\\rtf1 #{\\footnote first} One\\par}";
    const char *two = "{\\rtf1 #{\\footnote second} Two\\page #{\\footnote third} Three}";
    // The text mixes CR LF with bare LF and writes one key in lower case with spaces around its
    // "="; the values must come out without a stray CR or space. Nothing is expected of the MAP
    // section but that the read accepts it.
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
    // Topics are numbered through all the files in the order of the FILES section: one.rtf gives
    // topic 0, and the two topics of the second file are 1 and 2.
    EXPECT_EQ(p.ContentsTopic(), 2);
    // Each CONFIG line is kept whole and in order, with its quotes and commas; the project reader
    // does not split macros.
    EXPECT_EQ(p.config, (std::vector<std::string>{"RegisterRoutine(\"qvnav\", \"QVTOPICS\", \"u=u\")",
                                                  "CreateButton(\"btn_contents\", \"&Contents\", \"QVTOPICS(0)\")"}));
    ASSERT_EQ(p.topics.size(), 3u);
    EXPECT_EQ(p.topics[1].contexts.front(), "second");
    // The name is kept as the project file writes it, although the file was found on disk as
    // parts/two.rtf, with another case and a forward slash.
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
    // The help file is asked for in upper case while printer.hpj and t.rtf are in lower case on
    // disk, so on a file system that minds case both lookups must compare names without it.
    auto r = ReadHelpProject((dir / "sub" / "PRINTER.HLP").string());
    ASSERT_TRUE(r.ok()) << r.error.Text();
    EXPECT_EQ(r.project->topics.size(), 1u);
}

TEST_F(ProjectReader, RefusesAHelpFileWithoutAProjectSayingWhatItReads) {
    // The length is given because the bytes include zeros; built from the pointer alone, the
    // string would end before the first of them.
    dir.Write("APP.HLP", std::string("?_\x03\0\0\0", 6)); // a compiled help file on its own
    auto r = ReadHelpProject((dir / "APP.HLP").string());
    ASSERT_FALSE(r.ok());
    // The error names the file without its folder, so the expectation does not depend on where the
    // temporary folder is.
    EXPECT_EQ(r.error.file, "APP.HLP");
    EXPECT_NE(r.error.message.find("help project beside it (APP.HPJ)"), std::string::npos) << r.error.Text();
}

// One project that must be refused, and the error it must give. The name also becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct BadProject {
    const char *name;
    // Written as HELP.HPJ; the rows with errors in that file count their lines here.
    const char *hpj;
    const char *rtf; // written as t.rtf
    const char *file;
    // 0 when the problem belongs to the file as a whole and to no line of it, as in NoFiles.
    int line;
    // A part of the message; the rest may change without breaking the row.
    const char *message;
};

const BadProject kBadProjects[] = {
    {"UnterminatedGroup", "[FILES]\nt.rtf\n", "{\\rtf1\n#{\\footnote a} A\\par\n{\\b bold\\par\nmore\n",
     "t.rtf", 3, "unterminated group"},
    // The document's closing brace at the end of the file closed the group left open.
    {"GroupLeftOpenInsideTheDocument", "[FILES]\nt.rtf\n",
     "{\\rtf1\n#{\\footnote a} A\\par\n{\\b bold\\par\nmore {\\i x}\\par\n}\n", "t.rtf", 3, "unterminated group"},
    // The document's own closing brace is missing: text follows the last one.
    {"DocumentNeverClosed", "[FILES]\nt.rtf\n", "{\\rtf1\n#{\\footnote a} A\\par\n{\\b bold}\\par\n", "t.rtf", 1,
     "unterminated group"},
    // The last brace closes a group opened on its own line: the document's is missing.
    {"DocumentNeverClosedAfterAGroup", "[FILES]\nt.rtf\n", "{\\rtf1\n#{\\footnote a} A\\par\n{\\b bold}\n", "t.rtf",
     1, "unterminated group"},
    {"MissingTopicFile", "[OPTIONS]\nTITLE=x\n[FILES]\nt.rtf\nmissing.rtf\n", "{\\rtf1 #{\\footnote a} A}",
     "HELP.HPJ", 5, "topic file 'missing.rtf' not found"},
    {"NotRtf", "[FILES]\nt.rtf\n", "Just some text", "t.rtf", 1, "not a topic file in RTF"},
    {"HotspotWithoutTarget", "[FILES]\nt.rtf\n", "{\\rtf1 #{\\footnote a}\nSee {\\uldb this} now}",
     "t.rtf", 2, "hotspot \"this\" has no hidden text"},
    {"DuplicateContext", "[FILES]\nt.rtf\n", "{\\rtf1 #{\\footnote a} A\\page\n#{\\footnote A} B}",
     "t.rtf", 2, "context string \"A\" is already used by topic 0 (t.rtf(1))"},
    {"DuplicateContextInAnotherFile", "[FILES]\nt.rtf\nt.rtf\n", "{\\rtf1\n#{\\footnote Same} A}",
     "t.rtf", 2, "context string \"Same\" is already used by topic 0 (t.rtf(2))"},
    {"QuoteInContext", "[FILES]\nt.rtf\n", "{\\rtf1\n#{\\footnote a} A\\page\n#{\\footnote say\"hi} B}",
     "t.rtf", 3, "context string \"say\"hi\" holds '\"', which context strings cannot hold"},
    {"BackslashInContext", "[FILES]\nt.rtf\n", "{\\rtf1\n#{\\footnote a\\\\b} A}", "t.rtf", 2,
     "context string \"a\\b\" holds '\\'"},
    {"ControlCharacterInContext", "[FILES]\nt.rtf\n", "{\\rtf1\n#{\\footnote a\\'01b} A}", "t.rtf", 2,
     "holds the control character 0x01"},
    // A zero byte stops nothing: the quote after it is seen too (the fuzz target found this).
    {"ZeroByteInContext", "[FILES]\nt.rtf\n", "{\\rtf1\n#{\\footnote a\\'00b\"c} A}", "t.rtf", 2,
     "holds the control character 0x00"},
    {"DeviceAsTopicFile", "[FILES]\nt.rtf\n\\dev\\zero\n", "{\\rtf1 #{\\footnote a} A}", "HELP.HPJ", 3,
     "topic file '\\dev\\zero' is not a regular file"},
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

// GoogleTest finds this by the argument's type and prints the case's name in a failure; without it
// the struct would be shown as raw bytes.
void PrintTo(const BadProject &b, std::ostream *os) { *os << b.name; }

// What the tools check by name: the project's sections and options as written, and the first
// use in each topic file of a control word the reader does not know, or knows but the viewer
// does not draw, outside the destinations it skips.
TEST_F(ProjectReader, KeepsTheNamesItReadsOrPassesOver) {
    auto r = ReadHelpProject(WriteProject("[OPTIONS]\nTitle=x\nTITEL=y\n[Files]\nt.rtf\nu.rtf\n[CONFIGS]\nPrint()\n",
                                          {{"t.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fxyz Arial;}}\n"
                                                     "#{\\footnote a}{\\*\\bkmkstart m}{\\uldbl A}\\par\n"
                                                     "${\\footnote \\foo T}\\b\\i x\\par\n"
                                                     "{\\uldbl B}\\bullet{\\super 2}\\par\n"
                                                     "{\\super 3}{\\*\\sub 4}\\box\\par}\n"},
                                           {"u.rtf", "{\\rtf1\n#{\\footnote b}{\\uldbl C}}\n"}}));
    ASSERT_TRUE(r.ok()) << r.error.Text();
    using helpproject::NamedLine;
    EXPECT_EQ(r.project->sections, (std::vector<NamedLine>{{"HELP.HPJ", "OPTIONS", 1},
                                                           {"HELP.HPJ", "Files", 4},
                                                           {"HELP.HPJ", "CONFIGS", 7}}));
    EXPECT_EQ(r.project->options, (std::vector<NamedLine>{{"HELP.HPJ", "TITLE", 2}, {"HELP.HPJ", "TITEL", 3}}));
    EXPECT_EQ(r.project->unknownControlWords, (std::vector<NamedLine>{{"t.rtf", "uldbl", 2},
                                                                      {"t.rtf", "foo", 3},
                                                                      {"t.rtf", "bullet", 4},
                                                                      {"u.rtf", "uldbl", 2}}));
    // The words whose look the viewer does not draw, also once a word and file, outside the
    // destinations the reader skips.
    EXPECT_EQ(r.project->undrawnControlWords, (std::vector<NamedLine>{{"t.rtf", "super", 4}, {"t.rtf", "box", 5}}));
}

// WithParamInterface adds the parameter to a fixture that already derives from Test, so the
// table's cases share WriteProject and the folder.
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

// The last argument names each test after its row instead of its index, so a single case can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, BadProjects, ::testing::ValuesIn(kBadProjects),
                         [](const auto &info) { return std::string(info.param.name); });

// A footnote's text keeps its first character unless a word processor repeated the mark
// there: followed by a space, or in a group of its own.
struct FootnoteCase {
    const char *name;
    const char *footnotes; // written after #{\footnote t} in the topic
    // Empty when the row's footnote is not a title.
    const char *title;
    // The contexts begin with "t" in every row, since the test gives the topic that context string
    // before the row's own footnote.
    std::vector<std::string> keywords, associative, contexts;
};

void PrintTo(const FootnoteCase &c, std::ostream *os) { *os << c.name; }

// "$5 printers" keeps its "$" because no space follows it, while "$ Setting Up" loses mark and
// space. In "K keyboard; Kerning" the mark is taken off the front of the footnote alone, so the
// second keyword keeps its K. A footnote that is nothing but "K" is a keyword, and a mark in a
// group of its own goes even with no space after it.
const FootnoteCase kFootnotes[] = {
    {"PlainKeyword", "K{\\footnote Keyboard}", "", {"Keyboard"}, {}, {"t"}},
    {"PlainAssociative", "A{\\footnote Accessibility}", "", {}, {"Accessibility"}, {"t"}},
    {"PlainTitle", "${\\footnote $5 printers}", "$5 printers", {}, {}, {"t"}},
    {"PlainContext", "#{\\footnote #hash}", "", {}, {}, {"t", "#hash"}},
    {"KeywordThatIsTheMark", "K{\\footnote K}", "", {"K"}, {}, {"t"}},
    {"MarkAndSpace", "K{\\footnote K keyboard; Kerning}", "", {"keyboard", "Kerning"}, {}, {"t"}},
    {"MarkAndSpaceInTitle", "${\\footnote $ Setting Up}", "Setting Up", {}, {}, {"t"}},
    {"MarkAndSpaceInContext", "#{\\footnote # IDH_X}", "", {}, {}, {"t", "IDH_X"}},
    {"MarkInItsOwnGroup", "#{\\footnote {\\super #} IDH_X}", "", {}, {}, {"t", "IDH_X"}},
    {"MarkInItsOwnGroupWithoutSpace", "K{\\footnote {\\super K}Keys}", "", {"Keys"}, {}, {"t"}},
    {"GroupThatIsNotTheMark", "K{\\footnote {\\b Key}board}", "", {"Keyboard"}, {}, {"t"}},
    {"MarkAfterText", "${\\footnote Dollars $ cents}", "Dollars $ cents", {}, {}, {"t"}},
};

// A class of its own is needed because a parameterized fixture has one parameter type, and the
// rows here are not BadProject.
class Footnotes : public ProjectReader, public ::testing::WithParamInterface<FootnoteCase> {};

TEST_P(Footnotes, KeepTheirFirstCharacterUnlessTheMarkIsRepeated) {
    const FootnoteCase &c = GetParam();
    std::string rtf = std::string("{\\rtf1\n#{\\footnote t}") + c.footnotes + "\nText\\par\n}";
    auto r = ReadHelpProject(WriteProject("[FILES]\nt.rtf\n", {{"t.rtf", rtf}}));
    ASSERT_TRUE(r.ok()) << r.error.Text();
    ASSERT_EQ(r.project->topics.size(), 1u);
    const auto &t = r.project->topics[0];
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.keywords, c.keywords);
    EXPECT_EQ(t.associativeKeywords, c.associative);
    EXPECT_EQ(t.contexts, c.contexts);
    EXPECT_EQ(t.text, "Text\n"); // the marks are not part of the text
    // The count holds the "t" footnote and the row's, so a row must hold exactly one footnote.
    ASSERT_EQ(t.footnotes.size(), 2u);
    // The row's text starts with the mark itself, before the brace, which is why its first
    // character is the expected mark.
    EXPECT_EQ(t.footnotes[1].mark, c.footnotes[0]);
}

INSTANTIATE_TEST_SUITE_P(Cases, Footnotes, ::testing::ValuesIn(kFootnotes),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProjectReader, TopicsWithoutAContextStringKeepTheirPlace) {
    const char *rtf = "{\\rtf1\n${\\footnote First}K{\\footnote first}\nOne\\par\n\\page\n"
                      "#{\\footnote second}${\\footnote Second}\nTwo\\par\n\\page\n"
                      "${\\footnote Third}\nThree\\par\n\\page\n"
                      "#{\\footnote fourth}\nFour\\par\n}";
    auto r = ReadHelpProject(WriteProject("[FILES]\nt.rtf\n", {{"t.rtf", rtf}}));
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const auto &t = r.project->topics;
    ASSERT_EQ(t.size(), 4u);
    EXPECT_TRUE(t[0].contexts.empty());
    EXPECT_EQ(t[0].keywords, std::vector<std::string>{"first"});
    EXPECT_EQ(t[2].title, "Third");
    EXPECT_EQ(t[2].line, 8);
    EXPECT_TRUE(t[2].contexts.empty());
    // Topics without a context string are counted too: were they skipped, "second" would be 0 and
    // "FOURTH" 1.
    EXPECT_EQ(r.project->FindContext("second"), 1);
    EXPECT_EQ(r.project->FindContext("FOURTH"), 3);
    // The project names no CONTENTS, so the first topic is taken, even though it has no context
    // string to be named by.
    EXPECT_EQ(r.project->ContentsTopic(), 0);
}

// The progress of a read: after each topic, the topics so far and the bytes of the topic
// files read of their total, never going back and never past the total.
TEST_F(ProjectReader, ReportsItsProgressAfterEachTopic) {
    // Three topics in the first file and one in the second, so that the reports cross from one
    // file to the next.
    std::string one = "{\\rtf1 #{\\footnote a} A\\page #{\\footnote b} B\\page #{\\footnote c} C}";
    std::string two = "{\\rtf1 #{\\footnote d} D}\n";
    WriteProject("[FILES]\none.rtf\ntwo.rtf\n", {{"one.rtf", one}, {"two.rtf", two}});
    std::vector<helpproject::ReadProgress> seen;
    helpproject::ReadOptions options;
    // The callback holds seen by reference and copies each report into it, so seen has to outlive
    // the read.
    options.progress = [&](const helpproject::ReadProgress &p) { seen.push_back(p); };
    // This entry point takes the project file itself, where ReadHelpProject takes the help file
    // beside it; it is used here to pass the options.
    auto r = helpproject::ReadProjectFile(dir / "HELP.HPJ", options);
    ASSERT_TRUE(r.ok()) << r.error.Text();
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].topics, i + 1);
        // The total covers both files from the first report on, so their sizes must be known
        // before the second file is read.
        EXPECT_EQ(seen[i].bytesTotal, one.size() + two.size());
        EXPECT_LE(seen[i].bytesRead, seen[i].bytesTotal);
        if (i > 0) {
            EXPECT_GT(seen[i].bytesRead, seen[i - 1].bytesRead);
        }
    }
    // The third report comes after the last topic of the first file and cannot count bytes of the
    // second; the fourth must count some of them.
    EXPECT_LE(seen[2].bytesRead, one.size());
    EXPECT_GT(seen[3].bytesRead, one.size());
}

// Files that are not regular files, or too long, are refused without being read.
TEST_F(ProjectReader, RefusesTopicFilesThatAreNoRegularFilesOrTooLong) {
    struct Case {
        const char *name;
        // Makes the file at the given path. The lambdas capture nothing, so they convert to this
        // plain function pointer, and they return void, which ASSERT_EQ needs where it is used.
        void (*make)(const std::filesystem::path &);
        // Null for the huge file, whose message is put together in the loop from the size limit.
        const char *message;
    } cases[] = {
        {"folder", [](const std::filesystem::path &p) { std::filesystem::create_directory(p); },
         "is not a regular file (a folder, a device or a pipe)"},
        {"fifo", [](const std::filesystem::path &p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "is not a regular file (a folder, a device or a pipe)"},
        {"huge",
         [](const std::filesystem::path &p) {
             // The temporary stream closes at the end of this statement, so its bytes are in the
             // file before it is resized. The start is that of an RTF file, leaving the length as
             // the reason for the refusal: one byte over the limit.
             std::ofstream(p) << "{\\rtf1 ";
             std::filesystem::resize_file(p, helpproject::MaxTopicFileBytes + 1); // sparse
         },
         nullptr},
    };
    for (const Case &c : cases) {
        std::string name = std::string(c.name) + ".rtf";
        // The file has to exist before the read. Opening a pipe that nobody writes to would wait
        // without end, so the reader must look at the kind of file before it opens it.
        c.make(dir / name);
        // No files are passed, since make has put the topic file in place; HELP.HPJ is written
        // anew for each case.
        auto r = ReadHelpProject(WriteProject("[FILES]\n" + name + "\n", {}));
        ASSERT_FALSE(r.ok()) << c.name;
        // The huge file's message names its size and the limit.
        std::string message = c.message ? c.message
                                        : "is " + std::to_string(helpproject::MaxTopicFileBytes + 1) +
                                              " bytes long; at most " +
                                              std::to_string(helpproject::MaxTopicFileBytes) + " are read";
        EXPECT_EQ(r.error.Text(), "HELP.HPJ(2): topic file '" + name + "' " + message) << c.name;
    }
}

TEST_F(ProjectReader, RefusesAProjectFileThatIsNoRegularFile) {
    // A folder carries the project file's name, so the lookup by name succeeds and the refusal has
    // to come from the kind of file.
    std::filesystem::create_directory(dir / "APP.HPJ");
    auto r = ReadHelpProject((dir / "APP.HLP").string());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.Text(), "APP.HPJ: the project file is not a regular file (a folder, a device or a pipe)");
}

// A help file is read through the reader that fits it; when none does, the one error says
// what failed: no such file, a file that cannot be read, a file that is no help file.
TEST_F(ProjectReader, AHelpFileIsReadByTheReaderThatFitsOrSaysWhatFailed) {
    struct Case {
        const char *what;
        void (*make)(const qvtest::TempDir &dir);
        bool exists;       // a regular file or a project stands there
        const char *error; // "" when it is read
    } cases[] = {
        {"a help project beside it", [](const qvtest::TempDir &d) {
             d.Write("APP.HPJ", "[FILES]\nt.rtf\n");
             d.Write("t.rtf", "{\\rtf1 #{\\footnote a} A}");
         }, true, ""},
        {"the project in another case", [](const qvtest::TempDir &d) {
             d.Write("app.hpj", "[FILES]\nt.rtf\n");
             d.Write("t.rtf", "{\\rtf1 #{\\footnote a} A}");
         }, true, ""},
        {"nothing there", [](const qvtest::TempDir &) {}, false,
         "APP.HLP: cannot open this help file: there is no such file, and no help project beside it (APP.HPJ)"},
        {"a folder of its name", [](const qvtest::TempDir &d) { std::filesystem::create_directory(d / "APP.HLP"); }, false,
         "APP.HLP: cannot open this help file: it is not a regular file (a folder, a device or a pipe)"},
        {"a file that is no help file", [](const qvtest::TempDir &d) { d.Write("app.hlp", "just text"); }, true,
         "APP.HLP: cannot open this help file: it is not a compiled help file, and there is no help project "
         "beside it (APP.HPJ) to read its topics from"},
        {"a broken project", [](const qvtest::TempDir &d) { d.Write("APP.HPJ", "[FILES]\nmissing.rtf\n"); }, true,
         "APP.HPJ(2): topic file 'missing.rtf' not found"},
    };
    for (const Case &c : cases) {
        qvtest::TempDir d;
        c.make(d);
        EXPECT_EQ(helpproject::HelpFileExists(d / "APP.HLP"), c.exists) << c.what;
        auto r = helpproject::ReadHelpFile(d / "APP.HLP");
        ASSERT_EQ(r.ok(), !*c.error) << c.what << ": " << r.error.Text();
        if (*c.error) {
            EXPECT_EQ(r.error.Text(), c.error) << c.what;
        } else {
            EXPECT_EQ(r.project->topics.size(), 1u) << c.what;
        }
    }
}

TEST(JumpTargets, SplitContextFileWindowAndMacro) {
    // A null macro marks a target that is a jump. The outer spaces of a target are dropped, and
    // the colon and backslashes of a path stay in the file part.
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
            // For a macro the other columns are not compared. The "!" decides before any
            // splitting, so the ">" inside `a>b' stays in the macro's text and names no window.
            continue;
        }
        EXPECT_EQ(t.context, c.context) << c.text;
        EXPECT_EQ(t.file, c.file) << c.text;
        EXPECT_EQ(t.window, c.window) << c.text;
    }
}

} // namespace
