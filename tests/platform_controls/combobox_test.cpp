// The drop-down list combo box as the search dialog uses it, and the editable styles.
#include "control_fixture.h"

namespace ctltest {
namespace {

// Drives combo boxes through window messages and checks the answers, the text shown and the
// notices that reach the parent window. Each test builds its own combo with MakeCombo; the
// fixture's parent procedure logs every WM_COMMAND, and SetUp empties that log, so an empty log
// shows that a message notified nothing. LbText reads an entry by index, whether or not it is
// selected, while the fixture's Text reads what the combo itself shows.
class ComboBoxTest : public ControlTest {
protected:
    HWND MakeCombo(DWORD style, std::initializer_list<const char *> items) {
        // Without CBS_SORT in the style, the entries keep the order of the list passed in, so the
        // tests can use positions as indexes.
        HWND combo = Make("COMBOBOX", style | WS_VSCROLL, 106, "", 49, 49);
        for (const char *s : items)
            SendMessage(combo, CB_ADDSTRING, 0, Str(s));
        return combo;
    }
    static std::string LbText(HWND combo, int index) {
        // CB_GETLBTEXT is given no buffer size, so an entry must stay under 64 characters. The
        // zero fill yields an empty string when nothing is copied.
        char buffer[64] = {};
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
};

TEST_F(ComboBoxTest, AddSelectAndRead) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"AND", "OR", "NEAR", "but NOT"});
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(combo), "");
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(combo), "NEAR");
    EXPECT_EQ(LbText(combo, 3), "but NOT");
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 3, 0), 7);
    // Index 4 is one past the last of four entries. The message has to fail without writing,
    // because the buffer passed is a string literal.
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 4, Str("")), CB_ERR);
    // A start index of -1 searches from the first entry. Case is ignored, so "or" finds "OR";
    // CB_FINDSTRING below needs only a prefix.
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Str("or")), 1);
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), Str("bu")), 3);
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), Str("a")), 0);
    EXPECT_EQ(Text(combo), "AND");
    // Selecting by message notifies nothing.
    EXPECT_TRUE(Log().notices.empty());
    // An index out of range does more than fail: it also clears the selection that CB_SELECTSTRING
    // left on entry 0.
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(combo), "");
}

TEST_F(ComboBoxTest, SortedComboOrdersWithoutRegardToCase) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT, {"or", "NEAR", "and"});
    // Plain byte order would put "NEAR" first, since capitals come before small letters.
    EXPECT_EQ(LbText(combo, 0), "and");
    EXPECT_EQ(LbText(combo, 1), "NEAR");
    EXPECT_EQ(LbText(combo, 2), "or");
}

TEST_F(ComboBoxTest, DeleteAndResetFollowTheSelection) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"a", "b", "c"});
    SendMessage(combo, CB_SETCURSEL, 2, 0);
    // The answer is the number of entries left. The selection stays on "c", whose index drops from
    // 2 to 1.
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), Str("d")), 2);
    // The list is now b, c, d, so this removes the selected "c" and leaves nothing selected.
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 1, 0), 2);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(combo), "");
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 5, 0), CB_ERR);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ComboBoxTest, LimitTextAnswersCbErrForADropDownListAndLimitsTypingOtherwise) {
    HWND list = MakeCombo(CBS_DROPDOWNLIST, {"AND"});
    EXPECT_EQ(SendMessage(list, CB_LIMITTEXT, 99, 0), CB_ERR);
    HWND editable = MakeCombo(CBS_DROPDOWN, {"alpha"});
    EXPECT_EQ(SendMessage(editable, CB_LIMITTEXT, 3, 0), TRUE);
    // With a limit of 3, the fourth letter is dropped and sends no CBN_EDITCHANGE, hence three
    // notices for four keys.
    for (char c : std::string("word"))
        SendMessage(editable, WM_CHAR, static_cast<BYTE>(c), 1);
    EXPECT_EQ(Text(editable), "wor");
    EXPECT_EQ(CodesFrom(editable),
              (std::vector<WORD>{CBN_EDITCHANGE, CBN_EDITCHANGE, CBN_EDITCHANGE}));
    // The limit binds typing only: the five letters of "alpha" still arrive whole.
    SendMessage(editable, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(Text(editable), "alpha");
}

TEST_F(ComboBoxTest, KeysAndTypeAheadSelectWithCbnSelChange) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"AND", "OR", "NEAR", "but NOT"});
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    SendMessage(combo, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(Text(combo), "OR");
    // Type-ahead jumps from entry 1 to entry 3, the one that starts with "b".
    SendMessage(combo, WM_CHAR, 'b', 1);
    EXPECT_EQ(Text(combo), "but NOT");
    SendMessage(combo, WM_KEYDOWN, VK_DOWN, 1); // already the last: no change
    EXPECT_EQ(CodesFrom(combo), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE}));
    EXPECT_EQ(Log().notices[0], (Notice{106, combo, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, SetTextOnADropDownListAnswersCbErrAndChangesNothing) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"AND", "OR"});
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    // The texts include the current entry in other case, another entry and a word not in the list;
    // even a match must not select.
    for (const char *text : {"or", "AND", "XOR", ""}) {
        EXPECT_EQ(SendMessage(combo, WM_SETTEXT, 0, Str(text)), CB_ERR) << text;
        EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1) << text;
        EXPECT_EQ(Text(combo), "OR") << text;
    }
    EXPECT_TRUE(Log().notices.empty());
}

TEST_F(ComboBoxTest, ShowDropDownNotifiesWhenItOpensAndCloses) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"AND"});
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    // Opening an open list or closing a closed one adds no notice, so four calls give a single
    // open and close sequence.
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(CodesFrom(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

} // namespace
} // namespace ctltest
