// qvindex and qvcheck on compiled files the tests compile: the index of the compiled sample is
// the index of its sources; qvcheck reports what a reader of the compiled file would meet
// broken, on the file's own name.
#include "hlp_writer.h"

#include <help_project.h>
#include <project_index.h>
#include <search/index_format.h>
#include <test_support.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace compiledtest {
namespace {

using hlpwriter::Command;
using hlpwriter::Text;
using Kind = hlpwriter::Piece::Kind;

// An index file's lines de-scrambled, each keyword line's keywords sorted: a compiled file
// keeps the keywords of a topic in the order of its keyword tree, not of its footnotes.
std::vector<std::string> IndexLines(const std::string &bytes) {
    // The offset where the full-text section starts marks the end of the part whose lines may
    // carry keywords.
    const size_t fullText = IndexSectionStart(bytes, static_cast<int>(IndexSection::FullText));
    // The whole file is descrambled for the result. The part before the full text is descrambled a
    // second time just for its line count, so that the loop leaves the full-text lines as they
    // are, even when one holds tabs and semicolons.
    std::vector<std::string> lines = DescrambledIndexLines(bytes, 0), keywordLines = DescrambledIndexLines(
                                                                          bytes.substr(0, fullText), 0);
    for (size_t n = 0; n < keywordLines.size() && n < lines.size(); ++n) {
        std::string &line = lines[n];
        // The keywords are what follows the second tab. In a line without a tab the inner find
        // gives npos, npos + 1 wraps to 0, and the outer find gives npos as well, so the line is
        // skipped.
        const size_t tab2 = line.find('\t', line.find('\t') + 1);
        if (line.find('\t') == std::string::npos || tab2 == std::string::npos)
            continue;
        std::vector<std::string> keywords;
        std::stringstream rest(line.substr(tab2 + 1));
        std::string k;
        while (std::getline(rest, k, ';'))
            keywords.push_back(k);
        std::sort(keywords.begin(), keywords.end());
        // The line is cut back to just after the second tab and refilled, each keyword ending in a
        // semicolon: "x\ty\tpaper;ink;" becomes "x\ty\tink;paper;". A line whose keyword part is
        // empty stays as it was.
        line.resize(tab2 + 1);
        for (const std::string &keyword : keywords)
            line += keyword + ";";
    }
    return lines;
}

// Runs a tool from the build's binary directory on one path, both shell-quoted. The output starts
// empty on each call, so a caller that reuses its string sees the last run alone; status receives
// what RunCommand returns.
std::string Tool(const char *name, const std::filesystem::path &argument, int &status) {
    std::string output;
    status = qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / name) + " " + qvtest::ShellQuoted(argument),
                                output);
    return output;
}

TEST(CompiledTools, QvindexOfTheCompiledSampleIsTheIndexOfItsSources) {
    qvtest::TempDir dir;
    std::filesystem::copy(qvtest::SourceDir() / "examples/printer", dir / "src");
    helpproject::ProjectResult r = helpproject::ReadHelpFile((dir / "src/PRINTER.HPJ").string());
    ASSERT_TRUE(r.ok()) << r.error.Text();
    hlpwriter::HelpFile file = hlpwriter::FromProject(*r.project);
    file.topicIds = true; // the file keeps the topics' first context strings by name
    // The compiled file gets a directory of its own: both indexes are named PRINTER.xqv and stand
    // beside their input, so in one directory the second would replace the first.
    std::filesystem::create_directories(dir / "hlp");
    const std::filesystem::path hlp = dir.Write("hlp/PRINTER.HLP", hlpwriter::Write(file));
    int status = 0;
    std::string output = Tool("qvindex", dir / "src/PRINTER.HPJ", status);
    ASSERT_EQ(status, 0) << output;
    output = Tool("qvindex", hlp, status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("qvindex: wrote " + (dir / "hlp/PRINTER.xqv").string() + " (" +
                          std::to_string(r.project->topics.size()) + " topics)"),
              std::string::npos)
        << output;
    const std::string compiled = qvtest::ReadFile(dir / "hlp/PRINTER.xqv"), sources = qvtest::ReadFile(dir / "src/PRINTER.xqv");
    // The header must match byte for byte. The rest is compared through IndexLines, because the
    // differing keyword order would make a raw comparison fail.
    EXPECT_EQ(compiled.substr(0, IndexHeaderSize), sources.substr(0, IndexHeaderSize));
    EXPECT_EQ(IndexLines(compiled), IndexLines(sources));
    // Written over the compiled file itself, nothing is.
    std::string refused;
    // Tool passes a single argument, so the command with -o is put together here.
    status = qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvindex") + " " + qvtest::ShellQuoted(hlp) +
                                    " -o " + qvtest::ShellQuoted(hlp),
                                refused);
    EXPECT_EQ(status, 1) << refused;
    EXPECT_NE(refused.find("is the help file; nothing is written"), std::string::npos) << refused;
}

TEST(CompiledTools, QvcheckReportsWhatTheCompiledFileBreaks) {
    hlpwriter::HelpFile file;
    file.title = "Broken";
    // The button's macro quotes its strings with ` and ' because it stands inside double quotes
    // itself; the finding expected below shows the keyword as "nothing".
    file.config = {"RegisterRoutine(\"QVNAV.DLL\", \"KLINK\", \"u=SuSS\")",
                   "RegisterRoutine(\"QVNAV.DLL\", \"W95STAT\", \"u=UUUS\")", "CreateButton(\"b\", \"&K\", \"KLINK(`nothing', 0, `', `')\")"};
    std::vector<hlpwriter::Piece> pieces = {Text("See ")};
    // Hotspot yields several pieces for one hotspot, which are appended in order to the paragraph
    // being built.
    for (const auto &p : hlpwriter::Hotspot(Kind::Jump, "missing_topic", "nowhere"))
        pieces.push_back(p);
    for (const auto &p : hlpwriter::Hotspot(Kind::Macro, "NoSuchMacro()", " a macro"))
        pieces.push_back(p);
    hlpwriter::Piece window;
    window.kind = Kind::Window;
    // The text after the second comma is the window's author data; having no '|', it leads to the
    // QVBTN finding below.
    window.text = "QVNAV.DLL, QVBTN, no bar here";
    pieces.push_back(window);
    pieces.push_back(Command(Kind::ParagraphEnd));
    hlpwriter::Topic home;
    home.title = "Home";
    home.contexts = {"home"};
    hlpwriter::Record record;
    record.pieces = pieces;
    home.records = {record};
    file.topics = {home};
    qvtest::TempDir dir;
    const std::filesystem::path hlp = dir.Write("BROKEN.HLP", hlpwriter::Write(file));
    int status = 0;
    const std::string output = Tool("qvcheck", hlp, status);
    EXPECT_EQ(status, 1) << output;
    char hash[16];
    // The report names the missing target by its context hash, so the expected text is computed
    // with the writer's own Hash. "0x", eight digits and the terminator take 11 of the 16 bytes.
    std::snprintf(hash, sizeof hash, "0x%08X", static_cast<unsigned>(hlpwriter::Hash("missing_topic")));
    // Each string is searched for on its own anywhere in the output, so the order of the findings
    // is not tested. No qvindex run comes before, hence the missing BROKEN.xqv.
    for (const std::string &finding :
         {std::string("BROKEN.HLP: error: the hotspot \"nowhere\" jumps to \""), std::string("(context hash ") + hash + ")",
          std::string("BROKEN.HLP: error: "), std::string("NoSuchMacro"),
          std::string("the QVBTN window's author data \"no bar here\" has no '|'"),
          std::string("KLINK(\"nothing\", 0, ...): no topic carries the K keywords"),
          std::string("the index file BROKEN.xqv, which is not there; rebuild it with: qvindex BROKEN.HLP")})
        EXPECT_NE(output.find(finding), std::string::npos) << finding << "\n" << output;
}

TEST(CompiledTools, ABrokenCompiledFileIsReportedWhereItBreaks) {
    hlpwriter::HelpFile file;
    file.topics = {hlpwriter::Topic{}};
    std::string bytes = hlpwriter::Write(file);
    // The cut leaves the header as written, still giving the full size: a file of 1000 bytes would
    // say 1000 and hold 900. The file must be longer than 100 bytes, or the unsigned subtraction
    // would wrap.
    bytes.resize(bytes.size() - 100);
    qvtest::TempDir dir;
    const std::filesystem::path hlp = dir.Write("CUT.HLP", bytes);
    for (const char *tool : {"qvcheck", "qvindex"}) {
        int status = 0;
        const std::string output = Tool(tool, hlp, status);
        EXPECT_EQ(status, 1) << output;
        EXPECT_NE(output.find("CUT.HLP: error: the file is cut short: its header says"), std::string::npos) << output;
        // In a .HLP header the size of the whole file stands at offset 12, the field that the
        // shortened file contradicts.
        EXPECT_NE(output.find("at offset 12"), std::string::npos) << output;
    }
}

} // namespace
} // namespace compiledtest
