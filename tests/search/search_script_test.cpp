// The full-text search of the sample help project, driven by the qvview script kept beside
// it (examples/printer/search.script): a NEAR query, the options kept in qvnav.ini, Display
// with the gauge and the browser, and Previously over the browser's topics. qvview fails
// the run at the first expectation that does not hold.
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

} // namespace
