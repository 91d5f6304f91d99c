// Every task of the sample help project done with the mouse alone, on Windows 3.1 and on
// Windows 95, as qvview runs the scripts kept beside the sample (examples/printer/
// mouse.script, mouse95.script): the Contents with its books and scroll bar, the keyword
// links, the full-text search with its dropped operator list, options, found list, gauge
// and browser (on Windows 3.1; Windows 95 does its own), the buttons in the topics and the
// film's play button. qvview fails the run at the first expectation that does not hold; the
// pictures the scripts save of the film show its play button as a person sees it.
#include "desktop_fixture.h"
#include "png_read.h"

#include <test_support.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct MouseScript {
    const char *name;
    const char *script;  // in examples/printer of the source tree
    const char *version; // what the script's version step sets
    const char *seen;    // a line of the transcript that only this version gives
};

std::ostream &operator<<(std::ostream &out, const MouseScript &s) { return out << s.name; }

class SampleByMouse : public qvtest::DesktopTest, public ::testing::WithParamInterface<MouseScript> {};

// Within the play bar's play button (26 x 26 pixels below the 160 x 120 picture): a pixel
// that the stop square covers and the play triangle does not.
constexpr int kSquareX = 18, kSquareY = 133;
constexpr DWORD kBlack = 0x000000;

TEST_P(SampleByMouse, EveryTaskRunsToTheEnd) {
    const MouseScript &s = GetParam();
    const fs::path built = qvtest::BinaryDir() / "examples" / "printer";
    ASSERT_TRUE(fs::exists(built / "PRINTER.xqv")) << "the sample's index file is not built";
    // The script runs in a copy of the built sample: the film is found there.
    qvtest::TempDir work, windows;
    fs::copy(built, work.path(), fs::copy_options::recursive);
    std::string output;
    int status = qvtest::RunQvviewScript(qvtest::SourceDir() / "examples/printer" / s.script, "PRINTER.HLP",
                                         windows.path(), output, work.path());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    EXPECT_NE(output.find(std::string("Windows version ") + s.version), std::string::npos) << output;
    // The libraries run on the script's version: the help file opened on it.
    EXPECT_NE(output.find(s.seen), std::string::npos) << output;

    win16::Raster before = qvtest::ReadPng((work / "media-before.png").string());
    win16::Raster playing = qvtest::ReadPng((work / "media-playing.png").string());
    win16::Raster stopped = qvtest::ReadPng((work / "media-stopped.png").string());
    ASSERT_FALSE(before.pixels.empty());
    ASSERT_FALSE(playing.pixels.empty());
    ASSERT_FALSE(stopped.pixels.empty());
    EXPECT_NE(before.At(kSquareX, kSquareY), kBlack) << "the play triangle does not reach there";
    EXPECT_EQ(playing.At(kSquareX, kSquareY), kBlack) << "the click did not make the button a stop square";
    EXPECT_EQ(stopped.pixels, before.pixels) << "the second click did not stop the film";
}

INSTANTIATE_TEST_SUITE_P(
    BothVersions, SampleByMouse,
    ::testing::Values(MouseScript{"Windows31", "mouse.script", "3.10", "\"9 Topics Found\""},
                      MouseScript{"Windows95", "mouse95.script", "3.95", "text=\"KL(\\\"paper\\\""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
