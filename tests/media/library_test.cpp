// Loading qvmedia: the data segment, the QVMCI class and the answers to the viewer's
// notifications.
#include <gtest/gtest.h>
#include <win16/kernel_records.h>
#include <windows.h>

#include <helpext.h>
#include <vector>

#include "qvmedia_library.h"
#include "test_support.h"

namespace mediatest {
namespace {

class MediaLibraryTest : public qvtest::PlatformTest {};

// The class is looked up through the library's own instance, and each field is compared exactly,
// so an added style bit or extra window bytes would fail.
TEST_F(MediaLibraryTest, UnlocksItsDataSegmentAndRegistersTheMediaClass) {
    QvmediaLibrary qvmedia;
    ASSERT_TRUE(qvmedia.loaded());
    // UnlockSegment takes 0xFFFF, which is -1 in 16 bits, to mean the current data segment.
    // Comparing the whole list also requires that it was called exactly once.
    EXPECT_EQ(win16::UnlockSegmentCalls(), std::vector<UINT>{0xFFFF});

    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(qvmedia.instance(), "QVMCI", &wc));
    // A global class can be used by other modules, which lets the viewer create QVMCI windows
    // although the library registered the class.
    EXPECT_EQ(wc.style, CS_GLOBALCLASS);
    EXPECT_EQ(reinterpret_cast<void *>(wc.lpfnWndProc),
              reinterpret_cast<void *>(qvmedia.Export<WNDPROC>("QVMCIPROC")));
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_EQ(wc.hInstance, qvmedia.instance());
    EXPECT_EQ(wc.hIcon, 0);
    EXPECT_EQ(wc.hCursor, LoadCursor((HINSTANCE)0, IDC_ARROW));
    // A system colour used as a class brush is given as its index plus one, so that index 0 is not
    // taken for a null brush.
    EXPECT_EQ(wc.hbrBackground, (HBRUSH)(COLOR_WINDOW + 1));
    EXPECT_EQ(wc.lpszMenuName, nullptr);
}

TEST_F(MediaLibraryTest, WepAnswersOneAndExportBagTakesItsWords) {
    QvmediaLibrary qvmedia;
    ASSERT_TRUE(qvmedia.loaded());
    auto wep = qvmedia.Export<WORD (*)(WORD)>("WEP");
    auto bag = qvmedia.Export<void (*)(WORD, WORD, WORD, WORD, WORD, WORD)>("EXPORTBAG");
    ASSERT_NE(wep, nullptr);
    ASSERT_NE(bag, nullptr);
    // This routine returns nothing, so the only thing tested is that a call with six words comes
    // back.
    bag(1, 2, 3, 4, 5, 6);
    // WEP receives 0 when the library is freed and 1 when Windows is shutting down; both must
    // answer 1.
    EXPECT_EQ(wep(0), 1);
    EXPECT_EQ(wep(1), 1);
}

LRESULT OtherClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// The name has to be taken before the library loads. As the first class is global, a second
// registration of "QVMCI" fails, and the library must then refuse to load instead of running with
// a foreign window procedure.
TEST_F(MediaLibraryTest, TheLoadFailsWhenTheMediaClassCannotBeRegistered) {
    WNDCLASS other{};
    other.style = CS_GLOBALCLASS;
    other.lpfnWndProc = OtherClassProc;
    other.lpszClassName = "QVMCI";
    ASSERT_NE(RegisterClass(&other), 0);

    QvmediaLibrary qvmedia;
    EXPECT_FALSE(qvmedia.loaded());
}

struct NotificationCase {
    WORD message;
    // For DW_WHATMSG the answer is a set of flags: 0x13 is 0x10 + 0x02 + 0x01, one bit for each of
    // the three kinds asked for.
    LONG answer;
};
std::ostream &operator<<(std::ostream &out, const NotificationCase &k) {
    return out << "message " << k.message;
}

class NotificationTest : public qvtest::PlatformTest,
                         public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(NotificationTest, AnswersAsTheViewerExpects) {
    QvmediaLibrary qvmedia;
    ASSERT_TRUE(qvmedia.loaded());
    // The two parameters are arbitrary numbers, the same for every message. For DW_CALLBACKS the
    // first would normally be the address of the callback table, so the handler must answer
    // without reading through it.
    EXPECT_EQ(qvmedia.Notify(GetParam().message, 0x12345678, 0x0BADF00D), GetParam().answer);
}

// Minimise, initialisation and callbacks are asked for, jumps are not; the end-of-jump
// notification is acknowledged all the same.
INSTANTIATE_TEST_SUITE_P(
    Messages, NotificationTest,
    ::testing::Values(NotificationCase{DW_WHATMSG, 0x13}, NotificationCase{DW_MINMAX, 1},
                      NotificationCase{DW_SIZE, 0}, NotificationCase{DW_INIT, 1},
                      NotificationCase{DW_TERM, 1}, NotificationCase{DW_STARTJUMP, 0},
                      NotificationCase{DW_ENDJUMP, 1}, NotificationCase{DW_CHGFILE, 1},
                      NotificationCase{DW_ACTIVATE, 0}, NotificationCase{DW_CALLBACKS, 1},
                      NotificationCase{DW_NOTUSED, 0}, NotificationCase{11, 0},
                      NotificationCase{0xFFFF, 0}));

} // namespace
} // namespace mediatest
