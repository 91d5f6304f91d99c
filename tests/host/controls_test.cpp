// The dialog-control and string helpers shared by the libraries' dialogs.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/controls/blanks.h"
#include "host/controls/centre_window.h"
#include "host/controls/dlg_control.h"
#include "test_support.h"

namespace {

// ---- blanks ----

struct TrimCase {
    // Both members point at string literals, so the tests must copy the text before a helper may
    // write to it.
    const char *text;
    const char *trimmed;
};
// Lets a failing case be reported by its text; the quotes keep trailing blanks and the empty text
// visible.
std::ostream &operator<<(std::ostream &out, const TrimCase &k) { return out << '"' << k.text << '"'; }

class TrimTrailingBlanksTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTrailingBlanksTest, EndsTheTextAfterItsLastNonSpace) {
    char buffer[32];
    std::strcpy(buffer, GetParam().text);
    // Trimming works in place, which is why it gets the 32-byte copy; every text in the list below
    // must fit there with its final zero.
    TrimTrailingBlanks(buffer);
    EXPECT_STREQ(buffer, GetParam().trimmed);
}

// Only spaces count as blanks. A tab ends the trimming, so "tab\t " loses its last space and keeps
// the tab, while a text of nothing but spaces becomes empty.
INSTANTIATE_TEST_SUITE_P(Texts, TrimTrailingBlanksTest,
                         ::testing::Values(TrimCase{"word  ", "word"}, TrimCase{"   ", ""},
                                           TrimCase{"", ""}, TrimCase{"tab\t", "tab\t"},
                                           TrimCase{"tab\t ", "tab\t"},
                                           TrimCase{" two words ", " two words"},
                                           TrimCase{"x", "x"}));

struct SkipCase {
    const char *text;
    // Distance from the start of the text to the first character that is not a space. For "   " it
    // is 3, the final zero itself.
    size_t offset;
};
std::ostream &operator<<(std::ostream &out, const SkipCase &k) { return out << '"' << k.text << '"'; }

class SkipLeadingBlanksTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipLeadingBlanksTest, PointsAtTheFirstNonSpaceAndLeavesTheText) {
    char buffer[32];
    std::strcpy(buffer, GetParam().text);
    LPSTR result = SkipLeadingBlanks(buffer);
    // Two char pointers compare by address here, so the result must point into the caller's own
    // buffer; a copy with equal text would fail.
    EXPECT_EQ(result, buffer + GetParam().offset);
    EXPECT_STREQ(buffer, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, SkipLeadingBlanksTest,
                         ::testing::Values(SkipCase{"  a ", 2}, SkipCase{"   ", 3},
                                           SkipCase{"", 0}, SkipCase{"\tx", 0},
                                           SkipCase{"b", 0}));

TEST(Blanks, NullTextsAreLeftAlone) {
    TrimTrailingBlanks(nullptr);
    EXPECT_EQ(SkipLeadingBlanks(static_cast<LPSTR>(nullptr)), nullptr);
}

// ---- DlgControl ----

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Filled by RecordingProc and shared by the tests of the fixture, so it has to be emptied before
// each check that counts messages.
std::vector<Received> received;
// Needs more than 16 bits, so a helper that cut its result down to a WORD would answer 0x2345 and
// fail the comparison.
constexpr LRESULT kAnswer = 0x12345;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The control messages checked below start at WM_USER (0x400). Lower ones, such as those sent
    // while a window is created, take the default path and stay out of the record.
    if (message >= WM_USER) {
        received.push_back({message, wParam, lParam});
        return kAnswer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class DlgControlTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        received.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "QvRecordingControl";
        RegisterClass(&wc);
        WNDCLASS parentClass{};
        parentClass.lpfnWndProc = DefWindowProc;
        parentClass.lpszClassName = "QvTestParent";
        RegisterClass(&parentClass);
        dialog = CreateWindow("QvTestParent", "dialog", WS_OVERLAPPED, 0, 0, 200, 200, (HWND)0,
                              (HMENU)0, (HINSTANCE)0, nullptr);
        // For a child window the menu argument carries the control id, and that id is how the
        // Attach functions find this window in the dialog.
        control = CreateWindow("QvRecordingControl", "", WS_CHILD, 0, 0, 50, 50, dialog,
                               (HMENU)kControlId, (HINSTANCE)0, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // missing control.
        ASSERT_NE(control, 0);
        received.clear();
    }

    static constexpr WORD kControlId = 103;
    HWND dialog{};
    HWND control{};
};

TEST_F(DlgControlTest, AttachListBoxFindsTheControlAndSendsNothing) {
    DlgControl list = AttachListBox(dialog, kControlId);
    EXPECT_EQ(list.id, kControlId);
    EXPECT_EQ(list.window, control);
    EXPECT_TRUE(received.empty());
}

TEST_F(DlgControlTest, AttachComboBoxLimitsTheEditField) {
    DlgControl combo = AttachComboBox(dialog, kControlId, 99);
    EXPECT_EQ(combo.window, control);
    // Fatal when the count is wrong, since the lines after it read received[0].
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, 0x401u);
    EXPECT_EQ(received[0].wParam, 99);
    EXPECT_EQ(received[0].lParam, 0);
}

TEST_F(DlgControlTest, EachOperationSendsOneMessageAndAnswersItsResult) {
    DlgControl c = AttachListBox(dialog, kControlId);
    char buffer[16];
    const char *text = "entry";
    const LPARAM textParam = reinterpret_cast<LPARAM>(text);
    struct Case {
        const char *name;
        // A lambda without captures converts to this plain function pointer. All of them share one
        // signature, so text and buffer are passed in and each case uses what it needs.
        LRESULT (*run)(const DlgControl &, const char *, char *);
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The message numbers are written out because lists and combo boxes use the same values for
    // different things: 0x403 deletes a list string but adds a combo string, and 0x407 sets a list
    // selection but reads a combo's. The combo calls can run on a control attached as a list box,
    // as the recorder answers any of these messages alike. A start of -1 arrives as 0xFFFF in
    // wParam.
    const Case cases[] = {
        {"ListAddString", [](const DlgControl &d, const char *t, char *) { return d.ListAddString(t); }, 0x401, 0, textParam},
        {"ListInsertString", [](const DlgControl &d, const char *t, char *) { return d.ListInsertString(t, 4); }, 0x402, 4, textParam},
        {"ListDeleteString", [](const DlgControl &d, const char *, char *) { return d.ListDeleteString(3); }, 0x403, 3, 0},
        {"ListReset", [](const DlgControl &d, const char *, char *) { return d.ListReset(); }, 0x405, 0, 0},
        {"ListSetSelection", [](const DlgControl &d, const char *, char *) { return d.ListSetSelection(7); }, 0x407, 7, 0},
        {"ListGetSelection", [](const DlgControl &d, const char *, char *) { return d.ListGetSelection(); }, 0x409, 0, 0},
        {"ListGetText", [](const DlgControl &d, const char *, char *b) { return d.ListGetText(b, 2); }, 0x40A, 2, reinterpret_cast<LPARAM>(buffer)},
        {"ListGetCount", [](const DlgControl &d, const char *, char *) { return d.ListGetCount(); }, 0x40C, 0, 0},
        {"ListFindExact", [](const DlgControl &d, const char *t, char *) { return d.ListFindExact(t, -1); }, 0x423, 0xFFFF, textParam},
        {"ComboAddString", [](const DlgControl &d, const char *t, char *) { return d.ComboAddString(t); }, 0x403, 0, textParam},
        {"ComboSetSelection", [](const DlgControl &d, const char *, char *) { return d.ComboSetSelection(5); }, 0x40E, 5, 0},
        {"ComboGetSelection", [](const DlgControl &d, const char *, char *) { return d.ComboGetSelection(); }, 0x407, 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Drops the previous case's message, so that the count of one holds for this operation
        // alone.
        received.clear();
        EXPECT_EQ(k.run(c, text, buffer), kAnswer);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].message, k.message);
        EXPECT_EQ(received[0].wParam, k.wParam);
        EXPECT_EQ(received[0].lParam, k.lParam);
    }
}

TEST_F(DlgControlTest, ARealListBoxWithoutSelectionAnswersLbErr) {
    HWND listWindow = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, dialog,
                                   (HMENU)200, (HINSTANCE)0, nullptr);
    ASSERT_NE(listWindow, 0);
    DlgControl list = AttachListBox(dialog, 200);
    // Adding answers the new entry's index, so the two calls give 0 and 1.
    EXPECT_EQ(list.ListAddString("one"), 0);
    EXPECT_EQ(list.ListAddString("two"), 1);
    EXPECT_EQ(list.ListGetCount(), 2);
    EXPECT_EQ(list.ListGetSelection(), LB_ERR);
    EXPECT_EQ(list.ListSetSelection(1), 1);
    EXPECT_EQ(list.ListGetSelection(), 1);
    char buffer[16] = {};
    // The answer is the length of the text without its final zero, 3 for "two".
    EXPECT_EQ(list.ListGetText(buffer, 1), 3);
    EXPECT_STREQ(buffer, "two");
    // The search ignores case but wants the whole entry; starting from -1 it covers the list from
    // its first entry.
    EXPECT_EQ(list.ListFindExact("ONE", -1), 0);
}

// ---- CentreWindow ----

struct CentreCase {
    int width, height;
    int left, top; // on the 640x480 screen
};
std::ostream &operator<<(std::ostream &out, const CentreCase &k) {
    return out << k.width << "x" << k.height;
}

// The platform fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class CentreWindowTest : public qvtest::PlatformTest,
                         public ::testing::WithParamInterface<CentreCase> {};

TEST_P(CentreWindowTest, MovesTheWindowToTheMiddleKeepingItsSize) {
    // The expected positions hold for this screen size only, so it is set before the window is
    // made and centred.
    win16::GetSettings().screenWidth = 640;
    win16::GetSettings().screenHeight = 480;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "QvCentred";
    RegisterClass(&wc);
    const CentreCase &k = GetParam();
    // The starting point 3,5 matches none of the expected positions, so a window that was never
    // moved fails every case.
    HWND window = CreateWindow("QvCentred", "centred", WS_POPUP, 3, 5, k.width, k.height,
                               (HWND)0, (HMENU)0, (HINSTANCE)0, nullptr);
    ASSERT_NE(window, 0);
    CentreWindow(window);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, k.left);
    EXPECT_EQ(rect.top, k.top);
    EXPECT_EQ(rect.right - rect.left, k.width);
    EXPECT_EQ(rect.bottom - rect.top, k.height);
}

// Each position is half of the screen size less the window size: (640 - 200) / 2 = 220 and (480 -
// 100) / 2 = 190. Odd differences lose their half, 439 / 2 giving 219, and negative ones do so
// toward zero, -161 / 2 giving -80.
INSTANTIATE_TEST_SUITE_P(Sizes, CentreWindowTest,
                         ::testing::Values(CentreCase{200, 100, 220, 190},
                                           CentreCase{201, 101, 219, 189},
                                           CentreCase{640, 480, 0, 0},
                                           // Larger than the screen: negative, rounded toward 0.
                                           CentreCase{801, 601, -80, -60}));

} // namespace
