// qvfind on an index file qvindex built: each command line gives the exit status and the
// output it must, a term that begins with "-" searched for after "--"; and on an index file
// of more topics than the dialog's 16-bit count holds. It never aborts: an index file it
// cannot open (missing, a pipe, too short for its header; also one that goes or changes while
// qvfind runs, which the search's own opening meets) is said on the error output.
#include "index_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

struct Command {
    const char *name;
    const char *arguments; // after "qvfind"; FILE stands for the index file, PIPE for a FIFO,
                           // SHORT for a file shorter than an index file's header
    int status;
    const char *output; // the start of what it prints (either stream)
};

std::ostream &operator<<(std::ostream &out, const Command &c) { return out << c.name; }

class QvfindCommand : public ::testing::TestWithParam<Command> {};

TEST_P(QvfindCommand, AnswersAsItsHelpSays) {
    const Command &c = GetParam();
    qvtest::TempDir dir;
    dir.Write("T.HPJ", "[FILES]\nt.rtf\n");
    dir.Write("t.rtf", "{\\rtf1\n#{\\footnote # flags}${\\footnote $ Flags}\nRun it with -v for more.\\par\n"
                       "\\page\n#{\\footnote # other}${\\footnote $ Other}\nNothing else.\\par\n}\n");
    std::string built;
    ASSERT_EQ(qvtest::RunQvindex(dir / "T.HPJ", built), 0) << built;
    std::string arguments = c.arguments;
    if (size_t at = arguments.find("FILE"); at != std::string::npos)
        arguments.replace(at, 4, qvtest::ShellQuoted(dir / "T.xqv"));
    if (size_t at = arguments.find("PIPE"); at != std::string::npos) {
        ASSERT_EQ(::mkfifo((dir / "pipe.xqv").c_str(), 0600), 0);
        arguments.replace(at, 4, qvtest::ShellQuoted(dir / "pipe.xqv"));
    }
    if (size_t at = arguments.find("SHORT"); at != std::string::npos) {
        dir.Write("short.xqv", "xqv");
        arguments.replace(at, 5, qvtest::ShellQuoted(dir / "short.xqv"));
    }
    std::string output;
    EXPECT_EQ(qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvfind") + " " + arguments, output),
              c.status)
        << output;
    EXPECT_EQ(output.rfind(c.output, 0), 0u) << output;
    EXPECT_EQ(output.find("terminate"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, QvfindCommand,
    ::testing::Values(Command{"AWord", "FILE more", 0, "1 Topic Found\n"},
                      Command{"TwoTermsOr", "FILE more OR else", 0, "2 Topics Found\n"},
                      Command{"TheWholeNumber", "-N FILE more OR else", 0, "2\n"},
                      Command{"ADashTermAfterTheEndOfOptions", "-- FILE -v", 0, "1 Topic Found\n"},
                      Command{"OptionsBeforeTheEndOfOptions", "-c -- FILE More", 0, "No Topics Found\n"},
                      Command{"ADashTermWithoutItIsAnOption", "FILE -v", 2, "usage: qvfind"},
                      Command{"Help", "--help", 0, "usage: qvfind"},
                      Command{"Version", "--version", 0, "qvfind " QV_VERSION "\n"},
                      Command{"MissingIndexFile", "-- nowhere.xqv word", 1, "qvfind: Error: Unable to open index file"},
                      Command{"APipeAsTheIndexFile", "PIPE word", 1, "qvfind: Error: Unable to open index file"},
                      Command{"AFileShorterThanTheHeader", "SHORT word", 1,
                              "qvfind: Error: Unable to open index file"}),
    [](const auto &info) { return std::string(info.param.name); });

// 70,000 topics found: qvfind says what the dialog says, never a count that wrapped (4,464),
// and -N gives the whole number.
TEST(QvfindCount, PastSixteenBitsSaysThereAreMoreAndTheWholeNumberWithN) {
    qvtest::TempDir dir;
    indexwriter::IndexSections sections;
    for (int i = 0; i < 70000; ++i)
        sections.fullTextLines.push_back(searchtest::Line("T" + std::to_string(i), "Topic", "every"));
    dir.Write("MANY.xqv", searchtest::Assemble(sections));
    const std::string qvfind = qvtest::ShellQuoted(qvtest::BinaryDir() / "qvfind");
    const std::string file = qvtest::ShellQuoted(dir / "MANY.xqv");
    std::string output;
    EXPECT_EQ(qvtest::RunCommand(qvfind + " " + file + " every", output), 0);
    EXPECT_EQ(output, "More than 65535 Topics Found\n");
    output.clear();
    EXPECT_EQ(qvtest::RunCommand(qvfind + " -N " + file + " every", output), 0);
    EXPECT_EQ(output, "70000\n");
}

} // namespace
