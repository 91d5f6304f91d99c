// The stand-in's settings: the Windows version and directory.
#include <test_support.h>
#include <win16/host.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Covers the settings that tests can change at run time: version text, Windows directory and
// Reset. The settings outlive a single call and show through GetVersion, GetWindowsDirectory and
// GetSettings, so the tests set a known value first or compare with one read at the start.
class SettingsTest : public qvtest::PlatformTest {};

TEST_F(SettingsTest, VersionTextsGiveMajorAndMinorInHundredths) {
    struct Case {
        const char *text;
        int major, minor;
    } cases[] = {
        {"3.10", 3, 10}, {"3.1", 3, 10}, {"3.95", 3, 95}, {"3.52", 3, 52},
        {"3.53", 3, 53}, {"4.0", 4, 0},  {"4", 4, 0},     {"3.00", 3, 0},
    };
    for (const Case &c : cases) {
        // A single digit after the point counts as tenths, so "3.1" and "3.10" both give minor 10.
        ASSERT_TRUE(win16::SetWindowsVersion(c.text)) << c.text;
        DWORD v = GetVersion();
        EXPECT_EQ(LOBYTE(LOWORD(v)), c.major) << c.text;
        EXPECT_EQ(HIBYTE(LOWORD(v)), c.minor) << c.text;
        EXPECT_EQ(HIWORD(v), 0x0500) << c.text;
    }
}

TEST_F(SettingsTest, TextThatIsNoVersionLeavesTheVersionAlone) {
    // A known version goes in first, so that a refused text which still changed something would
    // show at the end.
    ASSERT_TRUE(win16::SetWindowsVersion("3.95"));
    for (const char *bad : {"", "x", "3.", ".5", "3.100", "3,10", "256.0", "3.1a", "-3.1"})
        EXPECT_FALSE(win16::SetWindowsVersion(bad)) << bad;
    EXPECT_EQ(LOWORD(GetVersion()), MAKEWORD(3, 95));
}

TEST_F(SettingsTest, ResetPutsBackTheVersionReadAtStart) {
    DWORD atStart = GetVersion();
    // The other version must differ from the start: a major of 4 leads to "3.10", anything else to
    // "4.0".
    const char *other = LOBYTE(LOWORD(atStart)) == 4 ? "3.10" : "4.0";
    ASSERT_TRUE(win16::SetWindowsVersion(other));
    ASSERT_NE(GetVersion(), atStart);
    win16::Reset();
    EXPECT_EQ(GetVersion(), atStart);
    // The tests run with QV_SCREEN=640x480.
    EXPECT_EQ(win16::GetSettings().screenWidth, 640);
    EXPECT_EQ(win16::GetSettings().screenHeight, 480);
}

TEST_F(SettingsTest, WindowsDirectoryIsCreatedAndReported) {
    qvtest::TempDir base;
    std::string dir = (base / "sub/windows").string();
    win16::SetWindowsDirectory(dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    char buf[512];
    EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), dir.size());
    EXPECT_EQ(std::string(buf), dir);
    char small[4] = "abc";
    // On success the result leaves out the closing null, but the size needed counts it.
    EXPECT_EQ(GetWindowsDirectory(small, sizeof small), dir.size() + 1); // the size needed
    EXPECT_STREQ(small, "");
}

} // namespace
