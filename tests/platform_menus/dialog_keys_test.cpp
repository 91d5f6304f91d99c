// A dialog worked from the keyboard, as a person works it: each row presses keys in the
// "Keys" dialog of the test library (a check box, a group of radio buttons, a label before a
// field, a drop-down list, a default button, Cancel and Apply) and says where the focus is
// and what changed. The focus starts on the check box, the first tab stop.
#include "menu_fixture.h"

namespace menutest {
namespace {

std::vector<WPARAM> *dialogCommands = nullptr;

BOOL KeysDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        for (const char *kind : {"Topics", "Keywords", "Text"})
            SendDlgItemMessage(dlg, IDC_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
        SendDlgItemMessage(dlg, IDC_KIND, CB_SETCURSEL, 0, 0);
        return TRUE;
    case WM_COMMAND:
        if ((wParam == IDOK || wParam == IDCANCEL || wParam == IDC_APPLY ||
                               wParam == IDC_CHECK || (wParam >= IDC_RADIO_A && wParam <= IDC_RADIO_C)))
            dialogCommands->push_back(wParam);
        if (wParam == IDOK || wParam == IDCANCEL)
            EndDialog(dlg, wParam);
        return TRUE;
    default:
        return FALSE;
    }
}

struct DialogKeys {
    const char *what;
    std::vector<const char *> keys;
    int focus;                   // the control with the focus afterwards (0: the dialog has ended)
    int result;                  // DialogBox's answer (0: the dialog was still open, ended by the test)
    std::vector<int> checked;    // of IDC_CHECK, IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C
    std::string name;            // the text of IDC_NAME
    std::vector<WPARAM> commands; // the button commands the dialog heard
};

void PrintTo(const DialogKeys &d, std::ostream *os) { *os << d.what; }

class DialogKeysTest : public MenuTest, public ::testing::WithParamInterface<DialogKeys> {};

TEST_P(DialogKeysTest, WorkTheDialogAsOnWindows) {
    const DialogKeys &c = GetParam();
    std::vector<WPARAM> commands;
    dialogCommands = &commands;
    int focus = -1;
    std::vector<int> checked;
    std::string name;
    bool dropped = false;
    for (const char *k : c.keys)
        Then([this, k] { Keys(k); });
    // A dialog that the keys leave open is looked at, then ended.
    if (c.result == 0) {
        Then([&] {
            HWND dlg = au::Find("Keys");
            ASSERT_NE(dlg, HWND{});
            focus = GetDlgCtrlID(GetFocus());
            for (int id : {IDC_CHECK, IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C})
                checked.push_back(int(IsDlgButtonChecked(dlg, id)));
            char text[64] = "";
            GetDlgItemText(dlg, IDC_NAME, text, sizeof text);
            name = text;
            dropped = SendDlgItemMessage(dlg, IDC_KIND, CB_GETDROPPEDSTATE, 0, 0) != 0;
            EndDialog(dlg, 0);
        });
    }
    int result = DialogBox(lib, "KEYS", window, KeysDialogProc);
    dialogCommands = nullptr;
    EXPECT_EQ(result, c.result);
    if (c.result == 0) {
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(name, c.name);
        EXPECT_FALSE(dropped) << "no list is left dropped";
    }
    EXPECT_EQ(commands, c.commands);
    EXPECT_EQ(input.Remaining(), 0u) << "every key was taken";
}

const DialogKeys kDialogKeys[] = {
    {"Alt+M on a check box checks it", {"alt+m"}, IDC_CHECK, 0, {1, 0, 0, 0}, "", {IDC_CHECK}},
    {"M alone where the focus takes no characters does the same", {"m", "m"}, IDC_CHECK, 0, {0, 0, 0, 0}, "",
     {IDC_CHECK, IDC_CHECK}},
    {"Alt+L chooses a radio button and takes the focus there", {"alt+l"}, IDC_RADIO_B, 0, {0, 0, 1, 0}, "",
     {IDC_RADIO_B}},
    {"Alt+T, a label, gives the field after it the focus", {"alt+t"}, IDC_NAME, 0, {0, 0, 0, 0}, "", {}},
    {"a letter in a field is typed, not a mnemonic", {"alt+t", "shift+p", "m"}, IDC_NAME, 0, {0, 0, 0, 0}, "Pm", {}},
    {"Alt+P presses the push button Apply", {"alt+p"}, IDC_CHECK, 0, {0, 0, 0, 0}, "", {IDC_APPLY}},
    {"Shift+Tab goes back through the tab stops, around to Apply", {"shift+tab"}, IDC_APPLY, 0, {0, 0, 0, 0}, "", {}},
    {"Tab and Shift+Tab come back", {"tab", "tab", "shift+tab"}, IDC_RADIO_A, 0, {0, 0, 0, 0}, "", {}},
    {"the arrows move within the group and choose", {"alt+a", "down", "down", "down"}, IDC_RADIO_A, 0, {0, 1, 0, 0},
     "", {IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C, IDC_RADIO_A}},
    {"Enter is the default button", {"enter"}, 0, IDOK, {}, "", {IDOK}},
    {"Esc is Cancel", {"esc"}, 0, IDCANCEL, {}, "", {IDCANCEL}},
    {"Enter on a focused push button presses it", {"shift+tab", "enter"}, IDC_APPLY, 0, {0, 0, 0, 0}, "", {IDC_APPLY}},
    {"Tab while the list is dropped closes it and moves on", {"alt+t", "tab", "alt+down", "tab"}, IDC_NOTES, 0,
     {0, 0, 0, 0}, "", {}},
    {"Alt+O, the second label, reaches its own field", {"alt+o"}, IDC_NOTES, 0, {0, 0, 0, 0}, "", {}},
    {"Alt and a letter no control has changes nothing", {"alt+z"}, IDC_CHECK, 0, {0, 0, 0, 0}, "", {}},
    {"Alt+F4 closes the dialog as Cancel", {"alt+f4"}, 0, IDCANCEL, {}, "", {IDCANCEL}},
};

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeysTest, ::testing::ValuesIn(kDialogKeys),
                         [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

} // namespace
} // namespace menutest
