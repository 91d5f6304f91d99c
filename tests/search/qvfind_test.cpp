// qvfind, one search from the command line, as the benchmarks and a person run it: what it
// prints and its exit status, also for index files that cannot be searched. It never aborts:
// the search's message box (the index file cannot be opened, also when the file goes or
// changes while qvfind runs) is answered and said on the error output.
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

struct FindCase {
    const char *what;
    const char *index; // "sample", "missing", "garbage", "fifo"
    const char *arguments;
    int status;
    const char *output; // in what qvfind prints (both outputs)
};

void PrintTo(const FindCase &c, std::ostream *os) { *os << c.what; }

class Qvfind : public ::testing::TestWithParam<FindCase> {};

TEST_P(Qvfind, PrintsTheCountOrSaysWhyNot) {
    const FindCase &c = GetParam();
    qvtest::TempDir dir;
    const std::filesystem::path index = dir / "INDEX.xqv";
    const std::string kind = c.index;
    if (kind == "sample")
        std::filesystem::copy_file(qvtest::BinaryDir() / "examples/printer/PRINTER.xqv", index);
    else if (kind == "garbage")
        dir.Write("INDEX.xqv", "xqv"); // shorter than the header
    else if (kind == "fifo")
        ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0);
    std::string output;
    int status = qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvfind") + " " +
                                        qvtest::ShellQuoted(index) + " " + c.arguments,
                                    output);
    EXPECT_EQ(status, c.status) << output;
    EXPECT_NE(output.find(c.output), std::string::npos) << output;
    EXPECT_EQ(output.find("terminate"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Qvfind,
    ::testing::Values(FindCase{"a word of the sample", "sample", "paper", 0, "Topics Found\n"},
                      FindCase{"two words", "sample", "paper NEAR jam", 0, "1 Topic Found\n"},
                      FindCase{"a word nowhere", "sample", "zyzzyva", 0, "No Topics Found\n"},
                      FindCase{"no index file", "missing", "paper", 1, "qvfind: Error: Unable to open index file"},
                      FindCase{"a file shorter than the header", "garbage", "paper", 1,
                               "qvfind: Error: Unable to open index file"},
                      FindCase{"a pipe as the index", "fifo", "paper", 1, "qvfind: Error: Unable to open index file"},
                      FindCase{"an unknown operator", "sample", "paper XOR jam", 2, "usage: qvfind"}),
    [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

} // namespace
