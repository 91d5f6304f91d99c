// The keyword links of the sample help project, driven by the qvview scripts kept beside
// this test: on each Windows version the Paper (KLINK) and Related (ALINK) buttons show the
// Topics Found dialog (or, for KLINK on Windows 95, hand the link to the viewer), jump to
// the chosen topic, and the project without its index file reports that.
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Script {
    const char *name;
    const char *path;    // in the source tree
    const char *opening; // the help file given to qvview, in the folder the script runs in
};

std::ostream &operator<<(std::ostream &out, const Script &s) { return out << s.path; }

class KeywordLinksScript : public ::testing::TestWithParam<Script> {
protected:
    // The folder the script runs in, laid out as the build's program folder with the
    // unindexed copy beside the sample.
    void SetUp() override {
        const fs::path built = qvtest::BinaryDir() / "examples" / "printer";
        ASSERT_TRUE(fs::exists(built / "PRINTER.xqv")) << "the sample's index file is not built";
        fs::create_directories(work.path() / "examples");
        fs::copy(built, work / "examples/printer", fs::copy_options::recursive);
        fs::copy(qvtest::SourceDir() / "examples" / "printer", work / "examples/unindexed",
                 fs::copy_options::recursive);
        fs::remove(work / "examples/unindexed/PRINTER.xqv");
    }

    qvtest::TempDir work, windows;
};

TEST_P(KeywordLinksScript, RunsToTheEnd) {
    const Script &script = GetParam();
    std::string output;
    int status = qvtest::RunQvviewScript(qvtest::SourceDir() / script.path, script.opening, windows.path(), output,
                                         work.path());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    // Both versions' scripts also open the copy without the index file.
    const bool unindexed = std::string(script.opening).empty();
    EXPECT_EQ(output.find("messagebox caption=\"Windows Help\" text=\"Error: Unable to open index file.\"") !=
                  std::string::npos,
              unindexed)
        << output;
    // A topic chosen in the Topics Found dialog was jumped to.
    EXPECT_NE(output.find("text=\"JI(qchPath, "), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Sample, KeywordLinksScript,
    ::testing::Values(Script{"Windows31", "tests/search/keyword_links_win31.script", ""},
                      Script{"Windows95", "tests/search/keyword_links_win95.script", ""},
                      Script{"Demonstration", "examples/printer/keywords.script", "examples/printer/PRINTER.HLP"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
