// Dialog items by id: numbers in texts, check marks and radio groups.
#include "dialog_fixture.h"

#include <cstring>
#include <string>

using namespace usertest;

namespace {

using win16::res::ControlTemplate;

// Tests the calls that reach a dialog's controls by id, on one modeless dialog built from this
// table. Item 10 takes the texts and numbers, 201 to 204 form a radio group, and 205 starts a
// group of its own because it carries WS_GROUP again. The fixture creates the dialog anew for each
// test, so the tests call the item functions directly, with no message loop, and may leave texts,
// marks and disabled items behind.
const ControlTemplate kItems[] = {
    {kText, "", 10, WS_VISIBLE | WS_TABSTOP, 5, 5, 40, 10},
    {kButton, "A", 201, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 5, 20, 40, 10},
    {kButton, "B", 202, WS_VISIBLE | BS_AUTORADIOBUTTON, 5, 30, 40, 10},
    {kButton, "C", 203, WS_VISIBLE | BS_AUTORADIOBUTTON, 5, 40, 40, 10},
    {kButton, "D", 204, WS_VISIBLE | BS_AUTORADIOBUTTON, 5, 50, 40, 10},
    {kButton, "E", 205, WS_VISIBLE | WS_GROUP | BS_AUTOCHECKBOX, 5, 60, 40, 10},
};

class DialogItemTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The count must match the number of rows in kItems.
        Use(Template("DLG", "Items", kItems, 6));
        dlg = CreateDialog(kModule, "DLG", HWND{}, RecordingDlgProc);
        ASSERT_TRUE(dlg);
    }
    HWND dlg{};
};

TEST_F(DialogItemTest, GetDlgItemIntReadsSignedAndUnsignedNumbers) {
    struct Case {
        const char *text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } cases[] = {
        {"123", FALSE, 123, TRUE},
        {"  42", FALSE, 42, TRUE},       // leading blanks
        {"42  ", FALSE, 42, TRUE},       // trailing blanks
        {"-5", TRUE, static_cast<UINT>(-5), TRUE},
        {"-5", FALSE, 0, FALSE},         // no sign without bSigned
        {"65535", FALSE, 65535, TRUE},
        {"65536", FALSE, 0, FALSE},      // past 16 bits
        {"32767", TRUE, 32767, TRUE},
        {"32768", TRUE, 0, FALSE},
        {"-32768", TRUE, static_cast<UINT>(-32768), TRUE},
        {"-32769", TRUE, 0, FALSE},
        {"", FALSE, 0, FALSE},           // no number
        {"abc", TRUE, 0, FALSE},
        {"12x", FALSE, 12, TRUE},        // translation stops at the first non-digit
        {"12abc", FALSE, 12, TRUE},
        {"5 words", FALSE, 5, TRUE},
        {"  8\tnear", FALSE, 8, TRUE},
        {"-7 degrees", TRUE, static_cast<UINT>(-7), TRUE},
        {"-7 degrees", FALSE, 0, FALSE},  // the sign is not allowed
        {"+5", FALSE, 0, FALSE},          // a plus sign is no digit
        {"x12", FALSE, 0, FALSE},         // no digit before the first non-digit
        {"65536 words", FALSE, 0, FALSE}, // past 16 bits, whatever follows
        {"32768x", TRUE, 0, FALSE},
        {"-", TRUE, 0, FALSE},
        {"- 5", TRUE, 0, FALSE},
        {"99999999999999999999", FALSE, 0, FALSE},
    };
    // A long text is read whole: 70 zeros, then 42.
    const std::string zeros = std::string(70, '0') + "42";
    // The zeros make the text 72 characters long, so a reader with a short fixed buffer would see
    // only zeros and answer 0 instead of 42.
    SetDlgItemText(dlg, 10, zeros.c_str());
    BOOL longTranslated = FALSE;
    EXPECT_EQ(GetDlgItemInt(dlg, 10, &longTranslated, FALSE), 42u);
    EXPECT_TRUE(longTranslated);
    for (const auto &c : cases) {
        SetDlgItemText(dlg, 10, c.text);
        // Starts as neither TRUE nor FALSE, so a call that leaves the flag alone fails the
        // comparison below.
        BOOL translated = 2;
        // The limits depend on the sign flag: 0 to 65535 without it, -32768 to 32767 with it. So
        // "32768x" fails as signed for its size, while "12x" gives 12 because the letter merely
        // ends the number.
        EXPECT_EQ(GetDlgItemInt(dlg, 10, &translated, c.isSigned), c.value) << '"' << c.text << '"';
        EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
    }
    // Item 10 still holds the twenty nines of the last case, which is why the value is 0; the
    // point is that a null flag pointer is accepted.
    EXPECT_EQ(GetDlgItemInt(dlg, 10, nullptr, FALSE), 0); // no flag wanted
    // Set to TRUE beforehand, so the FALSE checked below must come from the call.
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(dlg, 999, &translated, FALSE), 0); // no such item
    EXPECT_FALSE(translated);
}

TEST_F(DialogItemTest, SetDlgItemIntWritesSignedAndUnsigned) {
    struct Case {
        UINT value;
        BOOL isSigned;
        const char *text;
    } cases[] = {{0, FALSE, "0"}, {65535, FALSE, "65535"}, {65535, TRUE, "-1"},
                 {32768, TRUE, "-32768"}, {1234, TRUE, "1234"}};
    for (const auto &c : cases) {
        // The value is taken as 16 bits: with the sign flag 65535 is 65535 - 65536 = -1 and 32768
        // is -32768, while 1234 reads the same either way.
        SetDlgItemInt(dlg, 10, c.value, c.isSigned);
        char text[16];
        // The returned length leaves out the closing null.
        EXPECT_EQ(GetDlgItemText(dlg, 10, text, sizeof text), static_cast<int>(strlen(c.text)));
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(DialogItemTest, CheckRadioButtonChecksOneAndClearsTheRestOfTheRange) {
    // 205 is checked to show that the range ends at 204, and 201 so that there is an old mark to
    // clear.
    CheckDlgButton(dlg, 205, BST_CHECKED);
    CheckDlgButton(dlg, 201, BST_CHECKED);
    CheckRadioButton(dlg, 201, 204, 203);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 201), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 202), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 203), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 204), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 205), 1u); // outside the range: untouched
    CheckRadioButton(dlg, 201, 204, 201);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 201), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 203), 0u);
}

TEST_F(DialogItemTest, GroupsRunFromOneWsGroupToTheNext) {
    HWND a = GetDlgItem(dlg, 201), b = GetDlgItem(dlg, 202), d = GetDlgItem(dlg, 204);
    EXPECT_EQ(GetNextDlgGroupItem(dlg, a, FALSE), b);
    EXPECT_EQ(GetNextDlgGroupItem(dlg, d, FALSE), a); // wraps within the group
    // Going back from the first item wraps to 204 and not 205, since the WS_GROUP on 205 begins
    // the next group.
    EXPECT_EQ(GetNextDlgGroupItem(dlg, a, TRUE), d);
    // An item alone in its group is its own successor.
    EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, 205), FALSE), GetDlgItem(dlg, 205));
    EnableWindow(b, FALSE);
    EXPECT_EQ(GetNextDlgGroupItem(dlg, a, FALSE), GetDlgItem(dlg, 203)); // skips disabled
}

TEST_F(DialogItemTest, ItemsAreFoundByIdAndTextsCutToTheBuffer) {
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, 203)), 203);
    EXPECT_EQ(GetDlgItem(dlg, 999), HWND{});
    SetDlgItemText(dlg, 10, "Searching");
    char text[4];
    // Four bytes hold three characters and the null, so "Searching" is cut to "Sea" and 3 is
    // returned.
    EXPECT_EQ(GetDlgItemText(dlg, 10, text, sizeof text), 3);
    EXPECT_STREQ(text, "Sea");
    // Filled beforehand to show that a missing item still empties the buffer.
    char none[4] = "xyz";
    EXPECT_EQ(GetDlgItemText(dlg, 999, none, sizeof none), 0);
    EXPECT_STREQ(none, "");
    // The control keeps all nine letters; only the copy read above was cut.
    EXPECT_EQ(SendDlgItemMessage(dlg, 10, WM_GETTEXTLENGTH, 0, 0), 9);
}

} // namespace
