// qvindex on help projects written by the test, its index files read back by the readers,
// its messages read from its standard error.
#include "index_fixture.h"

#include <bench_project.h>
#include <help_project.h>
#include <project_index.h>
#include <project_topics.h>
#include <search/writer/index_writer.h>

#include <algorithm>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

using namespace searchtest;

namespace {

const char Project[] = "[OPTIONS]\nTITLE=Printer Help\n\n[FILES]\nprinter.rtf\n";

// A topic: its footnotes on one line, its text on the next. In Topics() topic k has its
// footnotes on line 2 + 3k of printer.rtf.
std::string Topic(const std::string &id, const std::string &title, const std::string &k,
                  const std::string &a, const std::string &body) {
    // The context and title footnotes are written even when their text is empty, while an empty k
    // or a leaves its footnote out altogether. Nothing is escaped, so callers pass RTF: "a\\\\b"
    // in C++ is a\\b in the file and is read as the context a\b. An id, title or keyword list with
    // a line break in it would shift the line numbers the tests expect.
    std::string rtf = "#{\\footnote " + id + "}${\\footnote " + title + "}";
    if (!k.empty())
        rtf += "K{\\footnote " + k + "}";
    if (!a.empty())
        rtf += "A{\\footnote " + a + "}";
    return rtf + "\n" + body + "\\par\n";
}

std::string Topics(const std::vector<std::string> &topics) {
    std::string rtf = "{\\rtf1\\ansi\n";
    for (size_t i = 0; i < topics.size(); ++i)
        rtf += (i ? "\\page\n" : "") + topics[i];
    return rtf + "}\n";
}

// Whole copies of an 11-character phrase are added until the length is reached, so the result may
// be up to 10 characters longer than asked: Words(6000) gives 546 copies, 6006 characters. Zero
// gives an empty string. There are no semicolons in it, so as a K footnote it is one very long
// keyword.
std::string Words(size_t characters) {
    std::string text;
    while (text.size() < characters)
        text += "paper tray ";
    return text;
}

// A closing line break adds no empty line at the end, so the size is the number of messages
// printed. Empty text gives an empty vector, on which front() and back() may not be called.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// Each test gets a new object and with it two new folders: dir holds the project and what qvindex
// makes of it, scratch holds what the test itself needs. Tests write the project into dir, call
// Run, then look at output, errors and the files left in dir.
class Qvindex : public qvtest::PlatformTest {
protected:
    // Runs qvindex with the arguments; answers its exit status, with its standard output in
    // output and its standard error in errors.
    int Run(const std::string &arguments) {
        // A test may run qvindex several times; each run's text must stand alone.
        output.clear();
        // The arguments go into the shell command as they are, so callers quote paths themselves
        // and may pass several arguments, or none, in one string. Standard error is sent to a file
        // to keep it apart from output, which tests compare whole.
        std::string command = qvtest::ShellQuoted(qvtest::BinaryDir() / "qvindex") + " " + arguments +
                              " 2>" + qvtest::ShellQuoted(scratch / "err.txt");
        int status = qvtest::RunCommand(command, output);
        errors = qvtest::ReadFile(scratch / "err.txt");
        return status;
    }
    // Quoted for the shell, ready to be passed to Run; a folder name with blanks in it stays one
    // argument.
    std::string ProjectPath() const { return qvtest::ShellQuoted(dir / "PRINTER.HPJ"); }
    // Lists the names directly in dir, folders included, without going into them. A set compares
    // equal whatever order the directory is read in, so a test can state the exact contents and so
    // catch a leftover temporary file.
    std::set<std::string> FilesInDir() const {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Standard error is written to scratch rather than dir, since err.txt in dir would show up in
    // FilesInDir().
    qvtest::TempDir dir, scratch;
    std::string output, errors;
};

TEST_F(Qvindex, WritesTheIndexBesideTheHelpFile) {
    dir.Write("PRINTER.HPJ", Project);
    dir.Write("printer.rtf",
              Topics({Topic("IDH_PRINT", "Printing a document", "print;printer", "a_print",
                            "To print a document, choose Print."),
                      Topic("IDH_SETUP", "Setting up", "setup; printer", "",
                            "Choose {\\v hidden}Setup."),
                      Topic("IDH_NONE", "No keywords", "", "", "Plain.")}));
    ASSERT_EQ(Run(ProjectPath()), 0) << errors;
    EXPECT_EQ(errors, "");
    // The count takes in the topic that has no keywords.
    EXPECT_EQ(output, "qvindex: wrote " + (dir / "PRINTER.xqv").string() + " (3 topics)\n");
    ASSERT_TRUE(std::filesystem::exists(dir / "PRINTER.xqv")) << errors;
    // qvindex writes no PRINTER.HLP, and none is needed here: ReadSection is given the help file's
    // name and reads the .xqv of the same name beside it.
    std::string help = (dir / "PRINTER.HLP").string();

    // The keywords come back with the blank after a semicolon dropped and a semicolon closing the
    // list: "setup; printer" is read as "setup;printer;". A topic without keywords still has its
    // line, so line k belongs to topic k, and the end marker follows the last topic.
    EXPECT_EQ(ReadSection(help, IndexSection::KKeywords),
              (std::vector<std::string>{AsRead(Line("IDH_PRINT", "Printing a document", "print;printer;")),
                                        AsRead(Line("IDH_SETUP", "Setting up", "setup;printer;")),
                                        AsRead(Line("IDH_NONE", "No keywords", "")),
                                        AsRead(IndexEndMarker)}));
    EXPECT_EQ(ReadSection(help, IndexSection::AKeywords),
              (std::vector<std::string>{AsRead(Line("IDH_PRINT", "Printing a document", "a_print;")),
                                        AsRead(Line("IDH_SETUP", "Setting up", "")),
                                        AsRead(Line("IDH_NONE", "No keywords", "")),
                                        AsRead(IndexEndMarker)}));
    // Unlike the keyword sections, this one is read without an end marker, so three topics give
    // exactly three lines. Only the beginning of a line is compared, which leaves open what
    // follows the topic's text.
    std::vector<std::string> text = ReadSection(help, IndexSection::FullText, FullTextLineCapacity);
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[0].rfind(Line("IDH_PRINT", "Printing a document", "To print a document, choose Print."), 0), 0u)
        << text[0];
    EXPECT_EQ(text[1].rfind(Line("IDH_SETUP", "Setting up", "Choose Setup."), 0), 0u) << text[1];
    EXPECT_EQ(text[1].find("hidden"), std::string::npos); // hidden text is not what a reader sees
}

TEST_F(Qvindex, WritesWhereTheOutputOptionSays) {
    dir.Write("PRINTER.HPJ", Project);
    dir.Write("printer.rtf", Topics({Topic("IDH_A", "A", "print", "", "Text.")}));
    ASSERT_EQ(Run(ProjectPath() + " -o " + qvtest::ShellQuoted(dir / "OTHER.xqv")), 0) << errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "PRINTER.xqv"));
    // Reading through the name OTHER.HLP reaches OTHER.xqv, by the same rule as for the default
    // output.
    EXPECT_EQ(ReadSection((dir / "OTHER.HLP").string(), IndexSection::KKeywords).front(),
              AsRead(Line("IDH_A", "A", "print;")));
}

// What qvindex writes is what a keyword link finds in the viewer: KLINK(`Keyboard') lists the
// topics whose K footnotes say Keyboard, written with or without the repeated mark, and
// Enter jumps to the first.
TEST_F(Qvindex, KeywordLinksInTheViewerFindWhatTheFootnotesSay) {
    dir.Write("KEYS.HPJ", "[OPTIONS]\nTITLE=Keys Help\n[FILES]\nkeys.rtf\n[CONFIG]\n"
                          "RegisterRoutine(\"QVNAV.DLL\", \"LDLLHANDLER\", \"U=uUU\")\n"
                          "RegisterRoutine(\"QVNAV.DLL\", \"KLINK\", \"u=SuSS\")\n"
                          "RegisterRoutine(\"QVNAV.DLL\", \"W95STAT\", \"u=UUUS\")\n");
    // One topic writes its keyword as "K Keyboard", with the footnote mark repeated, the other as
    // plain "Keyboard", whose own first letter is a K. Both must end up under the same keyword for
    // the link to list two topics.
    dir.Write("keys.rtf", Topics({Topic("IDH_START", "Start", "", "", "Start."),
                                  Topic("IDH_TYPING", "Typing", "K Keyboard", "", "Type."),
                                  Topic("IDH_KEYS", "Keys", "Keyboard", "", "Keys.")}));
    ASSERT_EQ(Run(qvtest::ShellQuoted(dir / "KEYS.HPJ")), 0) << errors;
    // The topics stand in the file as Start, Typing, Keys, but the list is expected by title, with
    // Keys first. Entry 0 is therefore IDH_KEYS, and Enter must lead to topic 2, counted from 0,
    // not to the first match in the file.
    dir.Write("keys.script", "version 3.10\nopen " + (dir / "KEYS.HLP").string() +
                                 "\nmacro KLINK(`Keyboard', 0, `', `')\nshow \"Topics Found\"\n"
                                 "expect items=[\"Keys\tIDH_KEYS\", \"Typing\tIDH_TYPING\"] selection=0\n"
                                 "key \"Topics Found\" enter\nexpect context=\"IDH_KEYS\" topic=2\n");
    std::string transcript;
    EXPECT_EQ(qvtest::RunQvviewScript(dir / "keys.script", "", scratch.path(), transcript), 0)
        << transcript;
    // The transcript is searched as well as the exit status checked, so a failed expectation in
    // the script shows either way.
    EXPECT_EQ(transcript.find("FAILED"), std::string::npos) << transcript;
}

// The index of a frozen copy of the sample project is the one qvindex has always written
// for it, byte for byte.
TEST_F(Qvindex, TheSampleProjectsIndexIsUnchanged) {
    const auto fixture = qvtest::SourceDir() / "tests" / "fixtures" / "printer_index";
    for (const char *name : {"PRINTER.HPJ", "basics.rtf", "paper.rtf", "trouble.rtf"})
        std::filesystem::copy_file(fixture / name, dir / name);
    ASSERT_EQ(Run(ProjectPath()), 0) << errors;
    EXPECT_EQ(errors, "");
    std::string expected = qvtest::ReadFile(fixture / "PRINTER.xqv");
    // Without this, an empty expected text would count as a match for an empty index.
    ASSERT_FALSE(expected.empty());
    // Compared inside EXPECT_TRUE so that a difference does not print both index files in full.
    EXPECT_TRUE(qvtest::ReadFile(dir / "PRINTER.xqv") == expected);
}

// qvindex reads a project's topics one at a time and writes its index as it goes: the file is
// the one a build of all its topics at once makes, byte for byte, over a project of two topic
// files, and the sample's.
TEST_F(Qvindex, TheIndexWrittenTopicByTopicIsTheIndexOfAllTheTopics) {
    std::vector<std::filesystem::path> projects = {bench::WriteGeneratedProject(dir / "generated", 1500)};
    for (const auto &file : std::filesystem::directory_iterator(qvtest::SourceDir() / "examples" / "printer"))
        if (file.path().extension() == ".rtf" || file.path().extension() == ".HPJ")
            std::filesystem::copy_file(file.path(), dir / file.path().filename());
    projects.push_back(dir / "PRINTER.HPJ");
    for (const std::filesystem::path &project : projects) {
        SCOPED_TRACE(project.string());
        const std::filesystem::path output = dir / "streamed.xqv";
        BuildResult built = BuildProjectIndex(project, output);
        ASSERT_TRUE(built.written) << (built.messages.empty() ? "" : built.messages[0].Text());
        auto read = helpproject::ReadHelpFile(project.string());
        ASSERT_TRUE(read.ok()) << read.error.Text();
        std::vector<indexwriter::IndexTopic> topics;
        for (const helpproject::Topic &t : qvtest::ReadAllTopics(*read.project))
            topics.push_back({t.contexts.empty() ? "" : t.contexts.front(), t.title, t.keywords,
                              t.associativeKeywords, t.text});
        std::string whole;
        std::vector<indexwriter::Diagnostic> diagnostics;
        ASSERT_TRUE(indexwriter::BuildIndexFile(topics, {}, whole, diagnostics));
        EXPECT_TRUE(qvtest::ReadFile(output) == whole) << "the streamed index differs";
        EXPECT_EQ(built.topics, topics.size());
    }
}

// One project a case, each with one fault or feature: the messages qvindex prints (file,
// line, kind and problem), the count that ends them, its exit status, and a line of the
// index it writes.
struct Message {
    // This must begin the line, while problem may stand anywhere in it; a case can thus quote just
    // the telling part of a long message.
    const char *where; // "printer.rtf(5): warning: "
    std::string problem;
};

struct ProjectCase {
    const char *name;
    std::string rtf;          // printer.rtf
    int status;
    std::vector<Message> messages;
    const char *summary;      // the last line of the standard error; "" when none
    int kLine = -1;           // a line of the K-keyword section, when status is 0
    std::string kText;
    const char *hpj = Project; // "{outside}" stands for the relative name of outside.rtf
    std::string outside = "";  // a topic file outside.rtf in a folder beside the project's
};

// GoogleTest finds this through the namespace of ProjectCase, so it must stay beside the type.
// Without it a failing case would be shown as the bytes of the struct.
void PrintTo(const ProjectCase &c, std::ostream *os) { *os << c.name; }

// One character over the 39 that a context string may have. It must stay above kProjectCases,
// which copies it during start-up; within one source file such objects are set up in the order
// they are defined.
const std::string OverlongId(40, 'X');

const ProjectCase kProjectCases[] = {
    {"KeywordsKeepTheirFirstLetter",
     Topics({Topic("IDH_KEYS", "Keyboard help", "Keyboard;Kerning", "Accessibility", "Keys.")}), 0, {}, "",
     0, Line("IDH_KEYS", "Keyboard help", "Keyboard;Kerning;")},
    {"FootnotesAsWordProcessorsWriteThem",
     Topics({"#{\\footnote {\\super #} IDH_W}${\\footnote {\\super $} Word title}K{\\footnote K word; Keys}\n"
             "Text\\par\n"}),
     0, {}, "", 0, Line("IDH_W", "Word title", "word;Keys;")},
    {"LongTopicIsCut",
     Topics({Topic("IDH_A", "A", "print", "", "Short."), Topic("IDH_LONG", "Long", "long", "", Words(40000))}), 0,
     {{"printer.rtf(5): warning: ", "topic 1 (IDH_LONG): its full-text line would have"}}, "qvindex: 1 warning",
     1, Line("IDH_LONG", "Long", "long;")},
    {"QuoteInContext", Topics({Topic("IDH_A", "A", "", "", "T."), Topic("say\"hi", "B", "", "", "T.")}), 1,
     {{"printer.rtf(5): error: ", "context string \"say\"hi\" holds '\"'"}},
     "qvindex: 1 error, 0 warnings; no index written", -1, ""},
    {"BackslashInContext", Topics({Topic("a\\\\b", "A", "", "", "T.")}), 1,
     {{"printer.rtf(2): error: ", "context string \"a\\b\" holds '\\'"}},
     "qvindex: 1 error, 0 warnings; no index written", -1, ""},
    {"KeywordsWithoutTitle", Topics({"#{\\footnote IDH_A}K{\\footnote print}\nText\\par\n"}), 0,
     {{"printer.rtf(2): warning: ", "topic 0 (IDH_A): it has keywords but no title"}}, "qvindex: 1 warning", 0,
     Line("IDH_A", "", "print;")},
    {"TopicWithoutContext",
     Topics({Topic("IDH_A", "A", "print", "", "T."), "${\\footnote Lost}K{\\footnote print}\nWords\\par\n",
             Topic("IDH_C", "C", "print", "", "T.")}),
     0, {{"printer.rtf(5): warning: ", "topic 1: no context string"}}, "qvindex: 1 warning", 2,
     Line("IDH_C", "C", "print;")},
    {"ZeroByteInTitle", Topics({Topic("IDH_A", "Pa\\'00per", "paper", "", "T.")}), 0,
     {{"printer.rtf(2): warning: ", "topic 0 (IDH_A): the control character 0x00 in the title is replaced by a space"}},
     "qvindex: 1 warning", 0, Line("IDH_A", "Pa per", "paper;")},
    {"TwoWarnings",
     Topics({"#{\\footnote IDH_A}K{\\footnote print}\nText\\par\n", Topic("IDH_B", "B\\'00", "", "", "T.")}), 0,
     {{"printer.rtf(2): warning: ", "no title"}, {"printer.rtf(5): warning: ", "0x00 in the title"}},
     "qvindex: 2 warnings", 1, Line("IDH_B", "B ", "")},
    {"DuplicateContext", Topics({Topic("IDH_A", "A", "", "", "T."), Topic("idh_a", "B", "", "", "T.")}), 1,
     {{"printer.rtf(5): error: ", "context string \"idh_a\" is already used by topic 0 (printer.rtf(2))"}},
     "qvindex: 1 error, 0 warnings; no index written", -1, ""},
    {"OverlongContext", Topics({Topic("IDH_A", "A", "", "", "T."), Topic(OverlongId, "B", "", "", "T.")}), 1,
     {{"printer.rtf(5): error: ", "topic 1 (" + OverlongId + "): the context string has 40 characters; at most 39"}},
     "qvindex: 1 error, 0 warnings; no index written", -1, ""},
    {"KeywordLineOverTheLimit", Topics({Topic("IDH_A", "A", Words(6000), "", "T.")}), 1,
     {{"printer.rtf(2): error: ", "topic 0 (IDH_A): its K-keyword line has"}},
     "qvindex: 1 error, 0 warnings; no index written", -1, ""},
    {"MissingTopicFile", "", 1, {{"PRINTER.HPJ(5): error: ", "topic file 'printer.rtf' not found"}},
     "qvindex: 1 error, 0 warnings; no index written", -1, ""},
    {"DeviceAsTopicFile", Topics({Topic("IDH_A", "A", "", "", "T.")}), 1,
     {{"PRINTER.HPJ(3): error: ", "topic file '\\dev\\zero' is not a regular file"}},
     "qvindex: 1 error, 0 warnings; no index written", -1, "", "[FILES]\nprinter.rtf\n\\dev\\zero\n"},
    {"TopicFileOutsideTheProjectsFolder", Topics({Topic("IDH_A", "A", "print", "", "T.")}), 0,
     {{"PRINTER.HPJ(6): warning: topic file '..\\", "outside.rtf' lies outside the project's folder; its text "
                                                     "goes into the help file and its index"}},
     "qvindex: 1 warning", 1, Line("IDH_OUT", "Outside", "secret;"), "[OPTIONS]\nTITLE=Printer Help\n\n[FILES]\nprinter.rtf\n{outside}\n",
     Topics({Topic("IDH_OUT", "Outside", "secret", "", "Words from elsewhere.")})},
};

// Joins the case parameter to the fixture, so each case runs in its own empty folder and no index
// from another case can be mistaken for its own.
class QvindexProjects : public Qvindex, public ::testing::WithParamInterface<ProjectCase> {};

TEST_P(QvindexProjects, ReportFileLineAndProblem) {
    const ProjectCase &c = GetParam();
    qvtest::TempDir elsewhere;
    std::string hpj = c.hpj;
    if (!c.outside.empty()) {
        elsewhere.Write("outside.rtf", c.outside);
        std::string name = std::filesystem::relative(elsewhere / "outside.rtf", dir.path()).string();
        std::replace(name.begin(), name.end(), '/', '\\');
        hpj.replace(hpj.find("{outside}"), 9, name);
    }
    dir.Write("PRINTER.HPJ", hpj);
    if (!c.rtf.empty())
        dir.Write("printer.rtf", c.rtf);
    EXPECT_EQ(Run(ProjectPath()), c.status) << errors;
    std::vector<std::string> lines = Lines(errors);
    ASSERT_EQ(lines.size(), c.messages.size() + (*c.summary ? 1 : 0)) << errors;
    for (size_t i = 0; i < c.messages.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(c.messages[i].where, 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(c.messages[i].problem), std::string::npos) << lines[i];
    }
    if (*c.summary) {
        EXPECT_EQ(lines.back(), c.summary);
    }
    std::string help = (dir / "PRINTER.HLP").string();
    EXPECT_EQ(std::filesystem::exists(dir / "PRINTER.xqv"), c.status == 0);
    if (c.status == 0 && c.kLine >= 0) {
        std::vector<std::string> k = ReadSection(help, IndexSection::KKeywords);
        ASSERT_GT(k.size(), static_cast<size_t>(c.kLine));
        EXPECT_EQ(k[c.kLine], AsRead(c.kText));
    }
    if (c.status == 0) { // every line of a written index fits the readers' pieces
        for (const std::string &line : ReadSection(help, IndexSection::FullText, FullTextLineCapacity + 1)) {
            EXPECT_LE(line.size(), static_cast<size_t>(MaxFullTextLineLength));
        }
    }
    // With -Werror the same warnings, the project's as the build's, keep any index from being
    // written.
    if (c.status == 0 && !c.messages.empty()) {
        std::filesystem::remove(dir / "PRINTER.xqv");
        EXPECT_EQ(Run(ProjectPath() + " -Werror"), 1) << errors;
        EXPECT_FALSE(std::filesystem::exists(dir / "PRINTER.xqv"));
        std::vector<std::string> again = Lines(errors);
        ASSERT_EQ(again.size(), lines.size()) << errors;
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(again[i], lines[i]);
        EXPECT_EQ(again.back(), "qvindex: 0 errors, " + std::string(c.summary).substr(std::string("qvindex: ").size()) +
                                    "; no index written (-Werror: the warnings count as errors)");
    }
}

// Each case's name becomes the end of its test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QvindexProjects, ::testing::ValuesIn(kProjectCases),
                         [](const auto &info) { return std::string(info.param.name); });

// An output that is one of the project's own files is refused before anything is written.
TEST_F(Qvindex, RefusesAnOutputThatIsOneOfItsInputs) {
    // The third path spells printer.rtf differently, so comparing the names as text would not find
    // it; the files themselves have to be compared.
    struct Case {
        const char *output;
        const char *is;
    } cases[] = {
        {"PRINTER.HPJ", "the project file"},
        {"printer.rtf", "the topic file printer.rtf"},
        {"sub/../printer.rtf", "the topic file printer.rtf"},
    };
    std::string rtf = Topics({Topic("IDH_A", "A", "print", "", "Text.")});
    // The folder has to exist for "sub/.." to lead back to dir.
    std::filesystem::create_directory(dir / "sub");
    for (const Case &c : cases) {
        // Written anew for each case, so that a file overwritten in one does not spoil the next.
        dir.Write("PRINTER.HPJ", Project);
        dir.Write("printer.rtf", rtf);
        EXPECT_EQ(Run(ProjectPath() + " -o " + qvtest::ShellQuoted(dir / c.output)), 1) << c.output;
        // The message has no line number, as no line of the project is at fault, and it repeats
        // the output path as it was given, "sub/../" included.
        EXPECT_EQ(Lines(errors).front(), "PRINTER.HPJ: error: the output file " + (dir / c.output).string() +
                                             " is " + c.is + " of the project; nothing is written");
        EXPECT_EQ(qvtest::ReadFile(dir / "PRINTER.HPJ"), Project) << c.output;
        EXPECT_EQ(qvtest::ReadFile(dir / "printer.rtf"), rtf) << c.output;
        // Neither an index nor a temporary file has appeared.
        EXPECT_EQ(FilesInDir(), (std::set<std::string>{"PRINTER.HPJ", "printer.rtf", "sub"}));
    }
}

// A build that fails, whether at the project or at the writing, leaves the old index as it
// was and no temporary file beside it.
TEST_F(Qvindex, AFailedBuildLeavesTheOldIndexAndNoTemporaryFile) {
    // The first failure is in the project: both topics use the context IDH_A, so the build ends
    // before there is an index to write.
    dir.Write("PRINTER.HPJ", Project);
    dir.Write("PRINTER.xqv", "the old index");
    dir.Write("printer.rtf", Topics({Topic("IDH_A", "A", "", "", "T."), Topic("IDH_A", "B", "", "", "T.")}));
    EXPECT_EQ(Run(ProjectPath()), 1);
    EXPECT_EQ(qvtest::ReadFile(dir / "PRINTER.xqv"), "the old index");
    EXPECT_EQ(FilesInDir(), (std::set<std::string>{"PRINTER.HPJ", "PRINTER.xqv", "printer.rtf"}));

    // A folder where the index should go cannot be replaced.
    dir.Write("printer.rtf", Topics({Topic("IDH_A", "A", "", "", "T.")}));
    // The project is now sound, so the run gets as far as putting the finished index in place. A
    // file cannot replace a folder, and it is at this last step that a temporary file could be
    // left behind.
    std::filesystem::create_directory(dir / "OUT.xqv");
    EXPECT_EQ(Run(ProjectPath() + " -o " + qvtest::ShellQuoted(dir / "OUT.xqv")), 1);
    EXPECT_NE(Lines(errors).front().find("OUT.xqv: error: cannot replace"), std::string::npos) << errors;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "OUT.xqv"));
    // PRINTER.xqv is still the old one here, since the run was given another output.
    EXPECT_EQ(FilesInDir(), (std::set<std::string>{"PRINTER.HPJ", "PRINTER.xqv", "printer.rtf", "OUT.xqv"}));

    // Rebuilt, the index replaces the old one and keeps its mode.
    std::filesystem::permissions(dir / "PRINTER.xqv", std::filesystem::perms(0640));
    EXPECT_EQ(Run(ProjectPath()), 0) << errors;
    // One line for the one topic shows that the old text, which was no index, is gone.
    EXPECT_EQ(ReadSection((dir / "PRINTER.HLP").string(), IndexSection::FullText).size(), 1u);
    // Mode 0640 tells a kept mode from a fresh one: a new file under the common umask 022 would
    // have 0644.
    EXPECT_EQ(std::filesystem::status(dir / "PRINTER.xqv").permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(FilesInDir(), (std::set<std::string>{"PRINTER.HPJ", "PRINTER.xqv", "printer.rtf", "OUT.xqv"}));
}

// A full-text section long enough for a block summary: the file gets one in front of its
// sections (its head written anew once the lines are known), the readers find every section
// through the moved offsets, the summary is the one the sections themselves make, the
// in-memory build of qvview --watch gives the same bytes, and no temporary file is left.
TEST_F(Qvindex, ALongFullTextSectionGetsItsBlockSummaryInFront) {
    std::vector<std::string> topics;
    for (int i = 0; i < 300; ++i)
        topics.push_back(Topic("IDH_" + std::to_string(i), "Topic " + std::to_string(i), "print;page" + std::to_string(i % 7),
                               i % 2 ? "a_page" : "", "Word" + std::to_string(i) + " " + Words(5000)));
    dir.Write("PRINTER.HPJ", Project);
    dir.Write("printer.rtf", Topics(topics));
    dir.Write("PRINTER.xqv", "the old index");
    ASSERT_EQ(Run(ProjectPath()), 0) << errors;
    EXPECT_EQ(FilesInDir(), (std::set<std::string>{"PRINTER.HPJ", "PRINTER.xqv", "printer.rtf"}));
    const std::string file = qvtest::ReadFile(dir / "PRINTER.xqv");
    EXPECT_TRUE(HasBlockSummary(file));
    const std::string help = (dir / "PRINTER.HLP").string();
    EXPECT_EQ(ReadSection(help, IndexSection::FullText, FullTextLineCapacity + 1).size(), topics.size());
    EXPECT_EQ(ReadSection(help, IndexSection::KKeywords).size(), topics.size() + 1); // a line a topic, the end marker
    EXPECT_GT(ReadSection(help, IndexSection::AKeywords).size(), 1u);

    std::string relaid, error;
    ASSERT_TRUE(indexwriter::RelayIndexFile(file, indexwriter::BlockSummaryOptions{}, relaid, error)) << error;
    EXPECT_TRUE(relaid == file) << "the summary written is not the one of the file's own sections";

    auto read = helpproject::ReadHelpFile((dir / "PRINTER.HPJ").string());
    ASSERT_TRUE(read.ok()) << read.error.Text();
    std::string built;
    std::vector<IndexMessage> messages;
    ASSERT_TRUE(BuildIndexBytes(*read.project, built, messages));
    EXPECT_TRUE(built == file) << "the in-memory index differs from qvindex's file";
}

// The temporary file of a run that was killed stays beside the index, at its full size; the
// next run removes it, but not one that a running qvindex holds (locked), nor anything else.
TEST_F(Qvindex, ARunRemovesTheTemporaryFilesOfKilledRunsOnly) {
    dir.Write("PRINTER.HPJ", Project);
    dir.Write("printer.rtf", Topics({Topic("IDH_A", "A", "", "", "T.")}));
    dir.Write("PRINTER.xqv.qvindex-Ab12Cd", "a killed run's index");
    dir.Write("PRINTER.xqv.qvindex-Held01", "a running one's index");
    dir.Write("PRINTER.xqv.backup", "the author's copy");
    dir.Write("PRINTER.xqv.qvindex-short", "not made by qvindex");
    dir.Write("OTHER.xqv.qvindex-Zz9999", "another index's");
    std::filesystem::create_symlink(dir / "printer.rtf", dir / "PRINTER.xqv.qvindex-Link01");
    int held = ::open((dir / "PRINTER.xqv.qvindex-Held01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(Run(ProjectPath()), 0) << errors;
    ::close(held);
    EXPECT_EQ(FilesInDir(), (std::set<std::string>{"PRINTER.HPJ", "printer.rtf", "PRINTER.xqv",
                                                   "PRINTER.xqv.qvindex-Held01", "PRINTER.xqv.backup",
                                                   "PRINTER.xqv.qvindex-short", "OTHER.xqv.qvindex-Zz9999",
                                                   "PRINTER.xqv.qvindex-Link01"}));
    EXPECT_EQ(qvtest::ReadFile(dir / "printer.rtf"), Topics({Topic("IDH_A", "A", "", "", "T.")}));
    // Once its writer has gone, the held one is removed by the next run.
    EXPECT_EQ(Run(ProjectPath()), 0) << errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "PRINTER.xqv.qvindex-Held01"));
}

TEST_F(Qvindex, HelpDescribesEveryOptionAndVersionAnswers) {
    ASSERT_EQ(Run("--help"), 0);
    EXPECT_EQ(errors, "");
    // Each option must begin a line of its own, indented by two blanks, with a blank after it; a
    // mention in the middle of a sentence does not count.
    for (const char *option : {"-o FILE", "--help", "--version"})
        EXPECT_NE(output.find("\n  " + std::string(option) + " "), std::string::npos) << option << "\n" << output;
    EXPECT_NE(output.find("FILE(LINE): warning: PROBLEM"), std::string::npos) << output;
    EXPECT_NE(output.find("Exit status"), std::string::npos) << output;
    ASSERT_EQ(Run("--version"), 0);
    EXPECT_EQ(output, std::string("qvindex ") + QV_VERSION + "\n");
}

TEST_F(Qvindex, WrongUsageIsRefused) {
    for (const char *arguments :
         {"", "A.HPJ B.HPJ", "A.HPJ -o", "-x A.HPJ", "A.HPJ -o X -o Y", "--color=rainbow A.HPJ", "--colour A.HPJ"}) {
        EXPECT_EQ(Run(arguments), 2) << arguments;
        EXPECT_EQ(errors.rfind("usage: qvindex PROJECT.HPJ|HELPFILE.HLP [-o FILE] [-Werror] [--color=WHEN]\n", 0), 0u)
            << arguments;
        EXPECT_EQ(output, "") << arguments;
    }
}

} // namespace
