// The full-text search of the sample help project, driven by the qvview script kept beside
// it (examples/printer/search.script): a NEAR query, the options kept in qvnav.ini, Display
// with the gauge and the browser, and Previously over the browser's topics. qvview fails
// the run at the first expectation that does not hold.
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

TEST(SearchScript, TheSampleSearchRunsToTheEnd) {
    const fs::path built = qvtest::BinaryDir() / "examples" / "printer";
    ASSERT_TRUE(fs::exists(built / "PRINTER.xqv")) << "the sample's index file is not built";
    qvtest::TempDir windows;
    std::string output;
    int status = qvtest::RunQvviewScript(qvtest::SourceDir() / "examples/printer/search.script",
                                         (built / "PRINTER.HLP").string(), windows.path(), output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    // The browser's Display jumped, and the search within the previous topics found fewer.
    EXPECT_NE(output.find("context=\"ink_cartridges\" topic=7"), std::string::npos) << output;
    EXPECT_NE(output.find("4 Topics Found"), std::string::npos) << output;
}

// WIN.INI and qvnav.ini that are no plain files (a pipe no program writes to, a link to a
// device that never ends): qvview starts, the Full Text Search dialog opens, finds and
// closes, as with no profiles at all; the settings are not kept.
struct ProfileCase {
    const char *what;
    const char *file;
    bool pipe; // else a link to /dev/zero
};

class OddProfiles : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(OddProfiles, LeaveTheViewerAndTheSearchWorking) {
    const ProfileCase &c = GetParam();
    const fs::path built = qvtest::BinaryDir() / "examples" / "printer";
    qvtest::TempDir windows, dir;
    if (c.pipe)
        ASSERT_EQ(::mkfifo((windows / c.file).c_str(), 0600), 0);
    else
        fs::create_symlink("/dev/zero", windows / c.file);
    dir.Write("search.script", "click \"Printer Help\" 91\n" // Search, as search.script clicks it
                               "type \"Full Text Search\" 102 jam\n"
                               "click \"Full Text Search\" 120\n"
                               "show \"Full Text Search\"\n"
                               "expect \"4 Topics Found\"\n"
                               "click \"Full Text Search\" 2\n"
                               "ini qvnav.ini Options NR\n");
    std::string output;
    EXPECT_EQ(qvtest::RunQvviewScript(dir / "search.script", (built / "PRINTER.HLP").string(), windows.path(),
                                      output),
              0)
        << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    EXPECT_NE(output.find("4 Topics Found"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Files, OddProfiles,
                         ::testing::Values(ProfileCase{"a pipe as WIN.INI", "WIN.INI", true},
                                           ProfileCase{"a pipe as qvnav.ini", "qvnav.ini", true},
                                           ProfileCase{"dev zero as WIN.INI", "WIN.INI", false},
                                           ProfileCase{"dev zero as qvnav.ini", "qvnav.ini", false}),
                         [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

} // namespace
