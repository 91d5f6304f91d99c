// The sample help file's contents (examples/printer/PRINTER.cnt) driven by the qvview script
// kept beside it: the books open and close, topics are shown in the base file, a book prints
// its topics and a macro entry runs its macro. qvview fails the run at the first expectation
// that does not hold.
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

int RunCommand(const std::string &command, std::string &output) {
    FILE *pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const fs::path &path) { return "'" + path.string() + "'"; }

TEST(ContentsScript, TheSampleContentsRunToTheEnd) {
    qvtest::TempDir work, windows;
    fs::create_directories(work.path() / "examples");
    fs::copy(qvtest::SourceDir() / "examples" / "printer", work / "examples/printer",
             fs::copy_options::recursive);
    std::string output;
    int status = RunCommand("cd " + Quoted(work.path()) + " && " + Quoted(qvtest::BinaryDir() / "qvview") +
                                " --windows-dir " + Quoted(windows.path()) + " --script " +
                                Quoted(qvtest::SourceDir() / "examples/printer/contents.script") +
                                " examples/printer/PRINTER.HLP",
                            output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    EXPECT_EQ(output.find("Unable to open CNT file"), std::string::npos) << output;
    EXPECT_NE(output.find("context=\"technical_data\""), std::string::npos) << output;
}

} // namespace
