// The single-line edit: typing, EN_CHANGE, the text limit, the selection, editing keys.
#include "control_fixture.h"

#include <string>

namespace ctltest {
namespace {

// The helpers send the key messages straight to the field, so a test needs neither the focus nor a
// message loop.
class EditTest : public ControlTest {
protected:
    // Each character goes through BYTE, so one above 127 is not sign-extended in wParam. Backspace
    // is typed here as "\b", since it reaches the field as a character.
    static void Type(HWND edit, const std::string &text) {
        for (char c : text)
            SendMessage(edit, WM_CHAR, static_cast<BYTE>(c), 1);
    }
    // Sends the key press alone. No WM_CHAR follows, so this serves keys that act on WM_KEYDOWN,
    // such as the arrows and Delete.
    static void Key(HWND edit, WPARAM key) { SendMessage(edit, WM_KEYDOWN, key, 1); }
    // Counts EN_CHANGE by itself, so EN_MAXTEXT or focus codes in the same log do not disturb the
    // number.
    static int Changes(const std::vector<WORD> &codes) {
        int n = 0;
        for (WORD c : codes)
            n += c == EN_CHANGE;
        return n;
    }
    // The low word is the start of the selection and the high word its end. They are equal when
    // there is just a caret.
    static DWORD Sel(HWND edit) { return static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0)); }
};

TEST_F(EditTest, TypingSendsEnChangeForEveryCharacter) {
    HWND edit = Make("EDIT", WS_BORDER, 102, "", 150, 13);
    Type(edit, "abc");
    EXPECT_EQ(Text(edit), "abc");
    EXPECT_EQ(Changes(CodesFrom(edit)), 3);
    EXPECT_EQ(Log().notices.back(), (Notice{102, edit, EN_CHANGE}));
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), TRUE);
}

TEST_F(EditTest, SetTextSendsEnChangeAndClearsTheModification) {
    HWND edit = Make("EDIT", 0, 117, "", 20, 13);
    Type(edit, "1");
    Log().notices.clear();
    SetWindowText(edit, "8");
    EXPECT_EQ(Text(edit), "8");
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 1);
    EXPECT_EQ(Changes(CodesFrom(edit)), 1);
    // Typing set the flag, and replacing the text from the program clears it, though both send
    // EN_CHANGE.
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), FALSE);
    SetWindowText(edit, "");
    // The log was not cleared in between, so this is one for "8" and one for emptying the field.
    EXPECT_EQ(Changes(CodesFrom(edit)), 2);
}

TEST_F(EditTest, BackspaceDeletesAndTheEmptyFieldStillNotifies) {
    HWND edit = Make("EDIT", 0, 102, "", 150, 13);
    Type(edit, "ab");
    Log().notices.clear();
    Type(edit, "\b\b\b"); // the third backspace finds nothing to delete
    EXPECT_EQ(Text(edit), "");
    // Three backspaces but two changes: the one that deleted nothing did not notify.
    EXPECT_EQ(Changes(CodesFrom(edit)), 2);
}

TEST_F(EditTest, TypingPastTheLimitIsRefusedWithEnMaxText) {
    HWND edit = Make("EDIT", 0, 117, "", 20, 13);
    SendMessage(edit, EM_LIMITTEXT, 2, 0);
    // With a limit of 2, "1" and "2" go in with an EN_CHANGE each, and "3" gives EN_MAXTEXT and no
    // change.
    Type(edit, "123");
    EXPECT_EQ(Text(edit), "12");
    EXPECT_EQ(CodesFrom(edit).back(), EN_MAXTEXT);
    EXPECT_EQ(Changes(CodesFrom(edit)), 2);
    // A selection that typing replaces makes room.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 2));
    // The selection from 1 to 2 covers the "2". The text is at its limit, yet "9" fits because it
    // takes the place of a character.
    Type(edit, "9");
    EXPECT_EQ(Text(edit), "19");
    // WM_SETTEXT is not limited; EM_REPLACESEL is cut to what fits.
    SetWindowText(edit, "12345");
    EXPECT_EQ(Text(edit), "12345");
    // Five characters are there and the limit is 7, so just "67" of "6789" fits at the end.
    SendMessage(edit, EM_LIMITTEXT, 7, 0);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(5, 5));
    SendMessage(edit, EM_REPLACESEL, 0, Str("6789"));
    EXPECT_EQ(Text(edit), "1234567");
}

TEST_F(EditTest, DefaultLimitIsThirtyThousandCharacters) {
    HWND edit = Make("EDIT", 0, 102, "", 150, 13);
    // Exactly fills the field, so the single character typed afterwards is the first one over the
    // limit.
    std::string full(30000, 'w');
    SendMessage(edit, EM_REPLACESEL, 0, Str(full.c_str()));
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 30000);
    Log().notices.clear();
    Type(edit, "x");
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 30000);
    EXPECT_EQ(CodesFrom(edit), (std::vector<WORD>{EN_MAXTEXT}));
}

TEST_F(EditTest, SelectionUsesTheWindows31Packing) {
    HWND edit = Make("EDIT", 0, 102, "hello world", 150, 13);
    // Start and end are packed together in lParam, start in the low word. An end of 0xFFFF means
    // the end of the text, here 11 for "hello world".
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF)); // all
    EXPECT_EQ(LOWORD(Sel(edit)), 0);
    EXPECT_EQ(HIWORD(Sel(edit)), 11);
    Type(edit, "new");
    EXPECT_EQ(Text(edit), "new");
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(2, 1)); // reversed: the same range
    // Start 2 and end 1 come back in order as 1 and 2.
    EXPECT_EQ(Sel(edit), static_cast<DWORD>(MAKELONG(1, 2)));
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 40)); // past the end: to the end
    EXPECT_EQ(Sel(edit), static_cast<DWORD>(MAKELONG(1, 3)));
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0)); // -1: no selection
    // A start of -1 removes the selection. The test asks that both ends agree and leaves open
    // where the caret stands.
    EXPECT_EQ(LOWORD(Sel(edit)), HIWORD(Sel(edit)));
}

TEST_F(EditTest, EditingKeysMoveTheCaretAndDelete) {
    HWND edit = Make("EDIT", 0, 102, "abcd", 150, 13);
    Key(edit, VK_END);
    // The caret goes from 4 to 3, so "X" lands before the "d".
    Key(edit, VK_LEFT);
    Type(edit, "X");
    EXPECT_EQ(Text(edit), "abcXd");
    Key(edit, VK_HOME);
    Key(edit, VK_DELETE);
    EXPECT_EQ(Text(edit), "bcXd");
    // Home left the caret at 0 and Right moves it to 1, so the backspace takes the "b" from
    // "bcXd".
    Key(edit, VK_RIGHT);
    Type(edit, "\b");
    EXPECT_EQ(Text(edit), "cXd");
    Key(edit, VK_END);
    Key(edit, VK_DELETE); // nothing after the caret
    EXPECT_EQ(Text(edit), "cXd");
}

TEST_F(EditTest, CaseStylesConvertTypedCharactersAndPasswordsKeepTheText) {
    HWND upper = Make("EDIT", ES_UPPERCASE, 1, "", 150, 13);
    HWND lower = Make("EDIT", ES_LOWERCASE, 2, "", 150, 13);
    HWND password = Make("EDIT", ES_PASSWORD, 3, "", 150, 13);
    Type(upper, "Near 5");
    Type(lower, "Near 5");
    Type(password, "Secret");
    EXPECT_EQ(Text(upper), "NEAR 5");
    EXPECT_EQ(Text(lower), "near 5");
    // The password style affects what is shown. Reading the field still gives the characters as
    // typed.
    EXPECT_EQ(Text(password), "Secret");
}

TEST_F(EditTest, ControlCharactersAreNotText) {
    HWND edit = Make("EDIT", 0, 102, "", 150, 13);
    // Tab, carriage return and Escape arrive as WM_CHAR too, but are not inserted.
    Type(edit, "a\tb\r\x1b");
    EXPECT_EQ(Text(edit), "ab");
    // DLGC_WANTALLKEYS is not among the flags, so in a dialog Enter, Esc and Tab stay with the
    // dialog manager.
    EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, ReadOnlyFieldRefusesTypingButTakesReplaceSel) {
    HWND edit = Make("EDIT", ES_READONLY, 102, "fixed", 150, 13);
    Type(edit, "x\b");
    Key(edit, VK_HOME);
    Key(edit, VK_DELETE);
    EXPECT_EQ(Text(edit), "fixed");
    // Refused input leaves no trace at all, not even an EN_MAXTEXT.
    EXPECT_TRUE(CodesFrom(edit).empty());
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    // Read-only stops the user's keys, while a program can still replace the selection, here the
    // whole text.
    SendMessage(edit, EM_REPLACESEL, 0, Str("set"));
    EXPECT_EQ(Text(edit), "set");
}

TEST_F(EditTest, GetTextNeverPassesTheBuffer) {
    HWND edit = Make("EDIT", 0, 117, "123", 20, 13);
    // Filled with a marker, so a write past the allowed 3 bytes would show in the last one.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // Read with a limit of 3 bytes: two characters and the terminating zero.
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, "12");
    EXPECT_EQ(buffer[3], 'x');
    // With a size of 0 there is no room even for the terminating zero, and with a null buffer
    // nowhere to put it. Both answer 0 characters.
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 10, 0), 0);
}

TEST_F(EditTest, FocusIsNotified) {
    HWND edit = Make("EDIT", 0, 102, "", 150, 13);
    HWND other = Make("EDIT", 0, 104, "", 150, 13);
    SetFocus(edit);
    SetFocus(other);
    // The second SetFocus takes the focus away from the first field, which gives its EN_KILLFOCUS.
    // The codes of the other field are filtered out.
    EXPECT_EQ(CodesFrom(edit), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
}

} // namespace
} // namespace ctltest
