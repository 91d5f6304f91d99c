// The sample's dialogs from the keyboard alone, as qvview runs the script kept beside the
// sample (examples/printer/keys.script): Alt+Space opens the Topics Found dialog's system
// menu and its picture shows the menu dropped below the inverted system-menu box, C closes
// the dialog, Alt+F4 closes the dialog and not the help window, Alt and the underlined
// letters work the Full Text Search dialog's options, Esc closes it.
#include "png_read.h"

#include <test_support.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

int Count(const win16::Raster &r, const RECT &part, DWORD pixel) {
    int n = 0;
    for (int y = part.top; y < part.bottom && y < r.height; ++y)
        for (int x = part.left; x < part.right && x < r.width; ++x)
            n += r.At(x, y) == pixel;
    return n;
}

TEST(SampleByKeys, TheScriptRunsAndShowsTheSystemMenu) {
    qvtest::TempDir work, windows;
    fs::copy(qvtest::BinaryDir() / "examples" / "printer", work.path(), fs::copy_options::recursive);
    std::string output;
    int status = qvtest::RunQvviewScript(qvtest::SourceDir() / "examples/printer/keys.script", "PRINTER.HLP",
                                         windows.path(), output, work.path());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    // After each closing key only the help window is open.
    size_t windowsSteps = 0;
    for (size_t at = output.find("> windows"); at != std::string::npos; at = output.find("> windows", at + 1)) {
        ++windowsSteps;
        size_t end = output.find("> ", at + 2);
        std::string listed = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        EXPECT_NE(listed.find("\"Printer Help\""), std::string::npos) << listed;
        EXPECT_EQ(listed.find("Topics Found"), std::string::npos) << listed;
        EXPECT_EQ(listed.find("Full Text Search"), std::string::npos) << listed;
    }
    EXPECT_EQ(windowsSteps, 3u);

    // The picture: the Topics Found dialog (its caption in the active colour) with the system
    // menu dropped below its box: white, framed in black, holding Move and Close.
    win16::Raster screen = qvtest::ReadPng((work / "keys-system-menu.png").string());
    ASSERT_EQ(screen.width, 640);
    int boxX = -1, boxY = -1;
    for (int y = 0; y < screen.height && boxX < 0; ++y)
        for (int x = 0; x + 40 < screen.width && boxX < 0; ++x)
            if (screen.At(x, y) == 0x3F3F3F && screen.At(x + 1, y) == 0x3F3F3F && screen.At(x + 30, y) == 0x000080)
                boxX = x, boxY = y; // the inverted box beside the dialog's caption
    ASSERT_GE(boxX, 0) << "no inverted system-menu box beside an active caption";
    RECT menu{int16_t(boxX + 2), int16_t(boxY + 24), int16_t(boxX + 100), int16_t(boxY + 60)};
    EXPECT_GT(Count(screen, menu, 0xFFFFFF) + Count(screen, menu, 0x000080), (menu.right - menu.left) * 30)
        << "the dropped menu";
    EXPECT_GT(Count(screen, menu, 0x000000), 40) << "its texts and frame";
}

} // namespace
