// qvindex on help projects written by the test, its index files read back by the readers.
#include "index_fixture.h"

#include <cstdlib>
#include <sys/wait.h>

using namespace searchtest;

namespace {

const char Project[] = "[OPTIONS]\nTITLE=Printer Help\n\n[FILES]\nprinter.rtf\n";

std::string Topic(const std::string &id, const std::string &title, const std::string &k,
                  const std::string &a, const std::string &body) {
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

class Qvindex : public qvtest::PlatformTest {
protected:
    // Runs qvindex with the arguments; answers its exit status, its messages in output.
    int Run(const std::string &arguments) {
        std::string command = (qvtest::BinaryDir() / "qvindex").string() + " " + arguments +
                              " >" + (dir / "out.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        output = qvtest::ReadFile(dir / "out.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string ProjectPath() const { return (dir / "PRINTER.HPJ").string(); }

    qvtest::TempDir dir;
    std::string output;
};

TEST_F(Qvindex, WritesTheIndexBesideTheHelpFile) {
    dir.Write("PRINTER.HPJ", Project);
    dir.Write("printer.rtf",
              Topics({Topic("IDH_PRINT", "Printing a document", "print;printer", "a_print",
                            "To print a document, choose Print."),
                      Topic("IDH_SETUP", "Setting up", "setup; printer", "",
                            "Choose {\\v hidden}Setup."),
                      Topic("IDH_NONE", "No keywords", "", "", "Plain.")}));
    ASSERT_EQ(Run(ProjectPath()), 0) << output;
    ASSERT_TRUE(std::filesystem::exists(dir / "PRINTER.xqv")) << output;
    std::string help = (dir / "PRINTER.HLP").string();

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
    ASSERT_EQ(Run(ProjectPath() + " -o " + (dir / "OTHER.xqv").string()), 0) << output;
    EXPECT_FALSE(std::filesystem::exists(dir / "PRINTER.xqv"));
    EXPECT_EQ(ReadSection((dir / "OTHER.HLP").string(), IndexSection::KKeywords).front(),
              AsRead(Line("IDH_A", "A", "print;")));
}

TEST_F(Qvindex, ABrokenProjectIsReportedAndNothingIsWritten) {
    dir.Write("PRINTER.HPJ", Project); // printer.rtf is missing
    EXPECT_EQ(Run(ProjectPath()), 1);
    EXPECT_NE(output.find("printer.rtf"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(dir / "PRINTER.xqv"));
}

TEST_F(Qvindex, AnOverlongContextStringIsReportedAndNothingIsWritten) {
    std::string id(40, 'X');
    dir.Write("PRINTER.HPJ", Project);
    dir.Write("printer.rtf", Topics({Topic("IDH_A", "A", "", "", "Text."), Topic(id, "B", "", "", "Text.")}));
    EXPECT_EQ(Run(ProjectPath()), 1);
    EXPECT_NE(output.find("topic 1 (" + id + "): the context string has 40 characters; at most 39"),
              std::string::npos)
        << output;
    EXPECT_FALSE(std::filesystem::exists(dir / "PRINTER.xqv"));
}

TEST_F(Qvindex, ALineOverTheReadersLimitIsReported) {
    std::string keywords;
    for (int i = 0; i < 600; ++i)
        keywords += "keyword" + std::to_string(i) + ";";
    dir.Write("PRINTER.HPJ", Project);
    dir.Write("printer.rtf", Topics({Topic("IDH_A", "A", keywords, "", "Text.")}));
    EXPECT_EQ(Run(ProjectPath()), 1);
    EXPECT_NE(output.find("K-keyword line has"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(dir / "PRINTER.xqv"));
}

TEST_F(Qvindex, WrongUsageIsRefused) {
    EXPECT_EQ(Run(""), 2);
    EXPECT_NE(output.find("usage: qvindex PROJECT.HPJ [-o FILE]"), std::string::npos);
    EXPECT_EQ(Run("A.HPJ B.HPJ"), 2);
    EXPECT_EQ(Run("A.HPJ -o"), 2);
}

} // namespace
