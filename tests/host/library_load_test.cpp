// Loading qvnav: the version test with its CTL3D registration, the embedded button's class,
// the notification answers and the string table.
#include <gtest/gtest.h>
#include <win16/kernel_records.h>
#include <windows.h>

#include <helpext.h>
#include <string>
#include <vector>

#include "qvnav_library.h"
#include "test_support.h"

namespace {

using qvtest::QvnavLibrary;
typedef WORD (*NoArgumentRoutine)(void);

// windows95 is the answer expected from ISW95, and it also decides which Ctl3d calls the test
// expects.
struct VersionCase {
    const char *version;
    bool windows95;
};
// Lets gtest print a failing parameter as its version text instead of as raw bytes.
std::ostream &operator<<(std::ostream &out, const VersionCase &k) { return out << k.version; }
std::string VersionName(const ::testing::TestParamInfo<VersionCase> &info) {
    std::string name = std::string("Version") + info.param.version;
    // gtest accepts letters, digits and underscores in a parameter's name, so the dot has to go:
    // "3.10" becomes Version3_10.
    for (char &c : name)
        if (c == '.')
            c = '_';
    return name;
}

class VersionTest : public qvtest::PlatformTest,
                    public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, ChoosesWindows95OrRegistersWithCtl3d) {
    // The version has to be set before qvnav is constructed, because the Ctl3d calls checked below
    // are made by loading the library and depend on it.
    ASSERT_TRUE(win16::SetWindowsVersion(GetParam().version));
    QvnavLibrary qvnav;
    ASSERT_TRUE(qvnav.loaded());
    auto isW95 = qvnav.Export<NoArgumentRoutine>("ISW95");
    ASSERT_NE(isW95, nullptr);
    EXPECT_EQ(isW95(), GetParam().windows95 ? 1 : 0);

    const auto &calls = win16::Ctl3dCalls();
    if (GetParam().windows95) {
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(win16::Ctl3dSubclassing(qvnav.instance()));
    } else {
        // Order matters here: the library registers with Ctl3d first and asks for automatic
        // subclassing second, both times under its own instance rather than the caller's.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].function, "Ctl3dRegister");
        EXPECT_EQ(calls[0].instance, qvnav.instance());
        EXPECT_EQ(calls[1].function, "Ctl3dAutoSubclass");
        EXPECT_EQ(calls[1].instance, qvnav.instance());
        EXPECT_TRUE(win16::Ctl3dSubclassing(qvnav.instance()));
    }
}

// 3.52 and 3.53 sit on either side of the boundary: the first still answers 0 and registers with
// Ctl3d, the second answers 1 and makes no Ctl3d call.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(VersionCase{"3.10", false}, VersionCase{"3.52", false},
                                           VersionCase{"3.53", true}, VersionCase{"3.95", true},
                                           VersionCase{"4.0", true}),
                         VersionName);

class LibraryLoadTest : public qvtest::PlatformTest {};

TEST_F(LibraryLoadTest, UnlocksItsDataSegmentAndRegistersTheButtonClass) {
    QvnavLibrary qvnav;
    ASSERT_TRUE(qvnav.loaded());
    // Comparing the whole vector checks the count as well as the argument: loading makes exactly
    // one UnlockSegment call, with 0xFFFF, which stands for the current data segment.
    EXPECT_EQ(win16::UnlockSegmentCalls(), std::vector<UINT>{0xFFFF});

    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(qvnav.instance(), "QVBTN", &wc));
    // An equality rather than a bit test, so an added style such as CS_DBLCLKS would fail here
    // too.
    EXPECT_EQ(wc.style, CS_GLOBALCLASS);
    EXPECT_EQ(reinterpret_cast<void *>(wc.lpfnWndProc),
              reinterpret_cast<void *>(qvnav.Export<WNDPROC>("BUTTONPROC")));
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_EQ(wc.hInstance, qvnav.instance());
    EXPECT_EQ(wc.hIcon, 0);
    EXPECT_EQ(wc.hCursor, LoadCursor((HINSTANCE)0, IDC_ARROW));
    // A class background given as a system colour is the colour's index plus one, which keeps
    // index 0 apart from a null brush.
    EXPECT_EQ(wc.hbrBackground, (HBRUSH)(COLOR_WINDOW + 1));
    EXPECT_EQ(wc.lpszMenuName, nullptr);

    // Any module can make a window of the class (tests/button drives the button itself).
    HWND button = CreateWindow("QVBTN", "caption", WS_POPUP, 0, 0, 40, 20, (HWND)0, (HMENU)0,
                               HINSTANCE{}, nullptr);
    ASSERT_NE(button, 0);
    // The window's procedure lies in the library, so the window has to go before qvnav leaves
    // scope and releases the module.
    DestroyWindow(button);
}

TEST_F(LibraryLoadTest, RefusesToLoadWhenItsClassCannotBeRegistered) {
    // Another module's global class of the same name is in the way.
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "QVBTN";
    ASSERT_NE(RegisterClass(&wc), 0);
    // Loaded directly instead of through QvnavLibrary, because the raw return value is what the
    // test examines.
    HINSTANCE result = LoadLibrary(qvtest::QvnavPath().c_str());
    // On 16-bit Windows a LoadLibrary result below 32 is an error code and not a module handle.
    EXPECT_EQ(result, 20);
    // A refused load must leave no Ctl3d registration behind for a module that is not there.
    EXPECT_TRUE(win16::Ctl3dCalls().empty());
}

TEST_F(LibraryLoadTest, LoadsAgainAfterItsLastRelease) {
    // The button class goes with the module at its last release, so a later load can
    // register it again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Declared inside the loop so that each round ends with the release; moved outside, the
        // second round would not load the library afresh.
        QvnavLibrary qvnav;
        ASSERT_TRUE(qvnav.loaded());
        WNDCLASS wc{};
        EXPECT_TRUE(GetClassInfo(qvnav.instance(), "QVBTN", &wc));
    }
    WNDCLASS wc{};
    // With both rounds over, no module holds the class, so even the global lookup finds nothing.
    EXPECT_FALSE(GetClassInfo(HINSTANCE{}, "QVBTN", &wc));
}

// The unnamed values 11, 0x7FFF and 0xFFFF stand for messages outside the table, which are
// answered with 0.
TEST_F(LibraryLoadTest, AnswersEveryNotificationAsItsTableSays) {
    QvnavLibrary qvnav;
    ASSERT_TRUE(qvnav.loaded());
    HELPCALLBACK callbacks[HE_CALLBACK_COUNT] = {};
    struct Case {
        WORD message;
        LONG answer;
    };
    const Case cases[] = {
        {DW_NOTUSED, 0}, {DW_WHATMSG, 0x17}, {DW_MINMAX, 1},  {DW_SIZE, 0},
        {DW_INIT, 1},    {DW_TERM, 1},       {DW_STARTJUMP, 0}, {DW_ENDJUMP, 1},
        {DW_CHGFILE, 1}, {DW_ACTIVATE, 0},   {11, 0},         {0x7FFF, 0}, {0xFFFF, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.message);
        // The two parameters are arbitrary, so the answer has to follow from the message alone.
        // DW_CALLBACKS is kept out of this loop because its lParam is a pointer, and such a value
        // would be a wild one.
        EXPECT_EQ(qvnav.Notify(k.message, 0x12345678, 0x9ABCDEF0), k.answer);
    }
    EXPECT_EQ(qvnav.Notify(DW_CALLBACKS, reinterpret_cast<LPARAM>(callbacks)), 1);
    // A missing table is answered alike; nothing is kept from it.
    EXPECT_EQ(qvnav.Notify(DW_CALLBACKS, 0), 1);
}

TEST_F(LibraryLoadTest, StringTableHoldsTheLibrarysTexts) {
    QvnavLibrary qvnav;
    ASSERT_TRUE(qvnav.loaded());
    struct Case {
        UINT id;
        const char *text;
    };
    const Case cases[] = {
        {100, "AND"},
        {101, "OR"},
        {102, "NEAR"},
        {103, "but NOT"},
        {200, "Error: Unable to open index file."},
        {201, "Error: Unable to open CNT file."},
        {210, "Error: The help file's path is longer than 169 characters, so its index and contents "
              "files cannot be opened."},
        {999, "No further information is available."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.id);
        char buffer[160] = {};
        // LoadString returns the number of characters copied, without the terminating null. The
        // longest text, 210, has 108 characters and fits the 160-byte buffer, so a shorter result
        // means a wrong text and not a cut one.
        EXPECT_EQ(LoadString(qvnav.instance(), k.id, buffer, sizeof buffer),
                  (int)std::string(k.text).size());
        EXPECT_STREQ(buffer, k.text);
    }
    char buffer[8] = "x";
    // 202 falls in the gap between 201 and 210; an id without a string gives length 0.
    EXPECT_EQ(LoadString(qvnav.instance(), 202, buffer, sizeof buffer), 0);
}

} // namespace
