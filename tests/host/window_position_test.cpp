// QVRESTORESIZE and the unload: the viewer's recorded window position goes back, when the
// library is unloaded, to what it was when QVRESTORESIZE ran.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host_fixture.h"
#include "qvnav_library.h"

namespace {

// Both names are shared by the direct writes below and by StoredPosition, so every test looks at
// the same WIN.INI entry.
constexpr const char *kSection = "Windows Help";
constexpr const char *kKey = "M_WindowPosition";

std::optional<std::string> StoredPosition() {
    char value[80] = "";
    GetProfileString(kSection, kKey, "<none>", value, sizeof value);
    if (std::string(value) == "<none>")
        return std::nullopt;
    return std::string(value);
}

struct PositionCase {
    const char *name;
    const char *version;
    const char *before; // nullptr: WIN.INI has no value
    bool restored;      // the value at QVRESTORESIZE comes back at unload
};
std::ostream &operator<<(std::ostream &out, const PositionCase &k) { return out << k.name; }

class WindowPositionTest : public qvtest::PlatformTest,
                           public ::testing::WithParamInterface<PositionCase> {};

TEST_P(WindowPositionTest, UnloadPutsBackTheValueReadByQvRestoreSize) {
    const PositionCase &k = GetParam();
    ASSERT_TRUE(win16::SetWindowsVersion(k.version));
    if (k.before)
        WriteProfileString(kSection, kKey, k.before);
    qvtest::QvnavLibrary qvnav;
    ASSERT_TRUE(qvnav.loaded());
    auto restoreSize = qvnav.Export<WORD (*)()>("QVRESTORESIZE");
    ASSERT_NE(restoreSize, nullptr);
    // The value has to be in WIN.INI before this call, because this is the moment whose position
    // the unload puts back.
    EXPECT_EQ(restoreSize(), 0);
    // The viewer records a new position while the library is loaded.
    WriteProfileString(kSection, kKey, "[5,5,100,100,1]");
    // The snapshot is taken after the viewer's write and before the unload, so that any write by
    // the unload would show as a difference.
    const std::string winIni = qvtest::ReadFile(windowsDir / "WIN.INI");
    // Freed by hand so the result can be checked inside the test; the destructor then finds no
    // loaded instance and does nothing.
    qvnav.Free();
    // With no value beforehand, an empty text is expected and not a removed key: nullopt would not
    // equal the empty string. The other branch compares the whole file, so a change to any other
    // entry fails too.
    if (k.restored)
        EXPECT_EQ(StoredPosition(), std::string(k.before ? k.before : ""));
    else
        EXPECT_EQ(qvtest::ReadFile(windowsDir / "WIN.INI"), winIni); // untouched
}

INSTANTIATE_TEST_SUITE_P(Versions, WindowPositionTest,
                         ::testing::Values(PositionCase{"Windows31WithValue", "3.10", "[10,20,300,400,0]", true},
                                           PositionCase{"Windows31WithoutValue", "3.10", nullptr, true},
                                           PositionCase{"Windows95", "3.95", "[10,20,300,400,0]", false}),
                         [](const auto &info) { return std::string(info.param.name); });

class WindowPositionLimitTest : public qvtest::PlatformTest {};

// Nothing writes between the call and the unload, so the 60 sevens would still be there if the
// unload wrote nothing. Finding 48 shows both the write and the cut.
TEST_F(WindowPositionLimitTest, AtMostFortyEightCharactersAreKept) {
    const std::string longValue(60, '7');
    WriteProfileString(kSection, kKey, longValue.c_str());
    qvtest::QvnavLibrary qvnav;
    ASSERT_TRUE(qvnav.loaded());
    qvnav.Export<WORD (*)()>("QVRESTORESIZE")();
    qvnav.Free();
    EXPECT_EQ(StoredPosition(), longValue.substr(0, 48));
}

TEST_F(WindowPositionLimitTest, WithoutQvRestoreSizeTheUnloadWritesNothing) {
    WriteProfileString(kSection, kKey, "[1,2,3,4,0]");
    qvtest::QvnavLibrary qvnav;
    ASSERT_TRUE(qvnav.loaded());
    // The value changes after loading, so a library that saved the position on load would put back
    // "[1,2,3,4,0]" and fail here.
    WriteProfileString(kSection, kKey, "[9,9,9,9,0]");
    qvnav.Free();
    EXPECT_EQ(StoredPosition(), std::string("[9,9,9,9,0]"));
}

class ViewerWindowPositionTest : public qvtest::HostTest {};

TEST_F(ViewerWindowPositionTest, TheViewersPositionComesBackWhenItCloses) {
    WriteProfileString(kSection, kKey, "[10,20,300,200,0]");
    viewer::Instance *instance = Open("3.10", "QVRESTORESIZE()\n");
    ASSERT_NE(instance, nullptr);
    win16::automation::Move(instance->app(), 40, 50);
    // Without this check the test could pass with a viewer that never recorded the move, since the
    // old value would simply still be there.
    ASSERT_NE(StoredPosition(), std::string("[10,20,300,200,0]")); // the viewer recorded its move
    instance->Close();
    EXPECT_EQ(StoredPosition(), std::string("[10,20,300,200,0]"));
}

} // namespace
