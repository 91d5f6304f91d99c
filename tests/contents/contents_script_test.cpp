// The sample help file's contents (examples/printer/PRINTER.cnt) driven by the qvview script
// kept beside it: the books open and close, topics are shown in the base file, a book prints
// its topics and a macro entry runs its macro. qvview fails the run at the first expectation
// that does not hold.
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(ContentsScript, TheSampleContentsRunToTheEnd) {
    qvtest::TempDir work, windows;
    fs::create_directories(work.path() / "examples");
    fs::copy(qvtest::SourceDir() / "examples" / "printer", work / "examples/printer",
             fs::copy_options::recursive);
    std::string output;
    int status = qvtest::RunQvviewScript(qvtest::SourceDir() / "examples/printer/contents.script",
                                         "examples/printer/PRINTER.HLP", windows.path(), output, work.path());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    EXPECT_EQ(output.find("Unable to open CNT file"), std::string::npos) << output;
    EXPECT_NE(output.find("context=\"technical_data\""), std::string::npos) << output;
}

} // namespace
