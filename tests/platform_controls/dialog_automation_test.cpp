// Automation on a modal dialog made from a template, the way a person works the search
// dialog: reading it, typing, clicking, choosing from lists, Enter, Esc and Close.
#include "control_fixture.h"

#include <win16/automation.h>
#include <win16/module.h>

#include <string>
#include <vector>

namespace ctltest {
namespace {

namespace automation = win16::automation;
using win16::res::ControlTemplate;
using win16::res::DialogTemplate;

// Runs a modal dialog built from an in-memory template and works it through the automation
// helpers. The tables describe the controls, and WIN16_MODULE registers them so that DialogBox and
// CreateDialog can find the templates by name. A test queues its steps on input before calling
// Run, because Run returns only when the dialog has ended. Meanwhile SearchDlgProc reacts to the
// controls and records each WM_COMMAND in commands, which the test reads afterwards together with
// the dialog's result.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The order matters: the dump expected by ReadsTheDialogAsAPersonSeesIt lists the controls in this
// sequence. WS_GROUP on 110, 114 and 109 splits the radio buttons into the pairs 110/111 and
// 114/115, so checking one clears only its partner. Controls 106, 120 and 121 start disabled, and
// SearchDlgProc enables them.
const ControlTemplate kSearchControls[] = {
    {"BUTTON", "Words", 108, kChild | BS_GROUPBOX, 5, 1, 171, 120},
    {"EDIT", "", 102, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 12, 18, 155, 13},
    {"COMBOBOX", "", 106, kChild | WS_DISABLED | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 63, 36, 49, 49},
    {"BUTTON", "&Find", 120, kChild | WS_DISABLED | WS_TABSTOP | BS_PUSHBUTTON, 205, 7, 71, 13},
    {"BUTTON", "&Close", 2, kChild | WS_TABSTOP | BS_PUSHBUTTON, 306, 6, 31, 14},
    {"BUTTON", "&All Topics", 110, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 190, 48, 48, 12},
    {"BUTTON", "&Previously", 111, kChild | BS_AUTORADIOBUTTON, 190, 61, 47, 12},
    {"BUTTON", "A&ll Text", 114, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 255, 48, 42, 12},
    {"BUTTON", "&Titles Only", 115, kChild | BS_AUTORADIOBUTTON, 255, 60, 45, 12},
    {"BUTTON", "&Match Case", 109, kChild | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, 190, 92, 52, 12},
    {"STATIC", "", 175, kChild | SS_RIGHT, 87, 135, 124, 8},
    {"LISTBOX", "", 103, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_USETABSTOPS, 14, 149, 197, 64},
    {"BUTTON", "&Display Topic", 121, kChild | WS_DISABLED | WS_TABSTOP | BS_PUSHBUTTON, 222, 148, 69, 14},
    {"BUTTON", "OK", 1, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 317, 249, 50, 14},
};
// The first name matches the entry in kIcons and the second matches none, which gives one static
// with an icon and one without.
const ControlTemplate kIconControls[] = {
    {"STATIC", "PNTR2", 200, kChild | SS_ICON, 4, 4, 16, 16},
    {"STATIC", "NOSUCHICON", 201, kChild | SS_ICON, 24, 4, 16, 16},
};
const DWORD kIconPixels[4] = {0x00FF0000, 0x0000FF00, 0xFF000000, 0x000000FF};
const win16::res::Picture kIcons[] = {{"PNTR2", 0, 2, 2, kIconPixels}};
// The control count of the search dialog is computed from its table, but the 2 that ends the icon
// entry is written by hand and must follow kIconControls.
const DialogTemplate kDialogs[] = {
    {"DLG_CONTROLS_ICON", 0, WS_POPUP | WS_CAPTION, 0, 0, 60, 30, "Icon", nullptr, 0, kIconControls, 2},
    {"DLG_CONTROLS_SEARCH", 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 37, 21, 343, 216,
     "Full Text Search", "MS Sans Serif", 8, kSearchControls,
     static_cast<WORD>(sizeof kSearchControls / sizeof kSearchControls[0])},
};
// Each table is followed by its count, so a dialog or icon added above also needs the 2 or the 1
// changed here.
const win16::res::ModuleResources kResources{kDialogs, 2, nullptr, 0, nullptr, 0, kIcons, 1, nullptr, 0, nullptr, 0};

} // namespace
} // namespace ctltest

// This stands at global scope, which is why both namespaces are closed before it and opened again
// after it.
WIN16_MODULE("CTLTEST", nullptr, 0, &ctltest::kResources);

namespace ctltest {
namespace {

struct Command {
    int id;
    WORD code;
    bool operator==(const Command &) const = default;
};
// The list is a global because a dialog procedure is a plain function that gets no test object;
// SetUp clears it for each test.
std::vector<Command> commands;

// A small search dialog: typing enables Find; Find fills the count; Enter and a double
// click end the dialog with the chosen entry.
BOOL SearchDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        for (const char *s : {"AND", "OR"})
            SendDlgItemMessage(dlg, 106, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        // CB_SETCURSEL sends no CBN_SELCHANGE, so a recorded one comes from a later choice by the
        // person.
        SendDlgItemMessage(dlg, 106, CB_SETCURSEL, 0, 0);
        CheckRadioButton(dlg, 110, 111, 110);
        CheckRadioButton(dlg, 114, 115, 114);
        SetFocus(GetDlgItem(dlg, 102));
        // FALSE tells the dialog manager that the focus is already set; TRUE would make it move
        // the focus to its own default control.
        return FALSE;
    case WM_COMMAND: {
        // In this 16-bit layout wParam is the control id alone, and the notification code is the
        // high word of lParam.
        WORD code = HIWORD(lParam);
        // Recording comes before the switch, so commands that no case handles are kept as well.
        commands.push_back(Command{wParam, code});
        switch (wParam) {
        case 102:
            if (code == EN_CHANGE) {
                // Emptying the edit disables both controls again, as the length is then 0.
                BOOL any = GetWindowTextLength(GetDlgItem(dlg, 102)) > 0;
                EnableWindow(GetDlgItem(dlg, 106), any);
                EnableWindow(GetDlgItem(dlg, 120), any);
            }
            return TRUE;
        case 120:
            for (const char *s : {"Printing\tprint_ctx\t10", "Searching\tfind_ctx\t55"})
                SendDlgItemMessage(dlg, 103, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
            SendDlgItemMessage(dlg, 103, LB_SETCURSEL, 0, 0);
            SetDlgItemText(dlg, 175, "2 Topics Found");
            EnableWindow(GetDlgItem(dlg, 121), TRUE);
            return TRUE;
        case 103:
            // Adding 100 keeps the result apart from IDOK and IDCANCEL: a double click on the
            // second row, index 1, ends the dialog with 101.
            if (code == LBN_DBLCLK)
                EndDialog(dlg, 100 + static_cast<int>(SendDlgItemMessage(dlg, 103, LB_GETCURSEL, 0, 0)));
            return TRUE;
        case IDOK:
        case IDCANCEL:
            EndDialog(dlg, wParam);
            return TRUE;
        default:
            return FALSE;
        }
    }
    default:
        return FALSE;
    }
}

class DialogAutomationTest : public ControlTest {
protected:
    // The base SetUp has to run first, because it creates the parent that Run passes to DialogBox.
    void SetUp() override {
        ControlTest::SetUp();
        commands.clear();
    }
    int Run() {
        return DialogBox(GetModuleHandle(nullptr), "DLG_CONTROLS_SEARCH", parent, SearchDlgProc);
    }
    // The lookup goes by title, so the text must equal the caption in kDialogs. Once the dialog
    // has ended it finds nothing and gives a null handle.
    static HWND Dialog() { return automation::Find("Full Text Search"); }
};

TEST_F(DialogAutomationTest, ReadsTheDialogAsAPersonSeesIt) {
    std::string dump;
    automation::WindowInfo info;
    // The step copies what it sees into locals captured by reference, since the window is gone by
    // the time Run returns. Its Escape is what lets Run return at all.
    input.Add([&] {
        info = automation::Describe(Dialog());
        dump = automation::Dump(Dialog());
        automation::PressEscape(Dialog());
    });
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_TRUE(info.isDialog);
    EXPECT_EQ(info.owner, parent);
    // The star marks the selected combo entry. The disabled and checked marks show the template
    // styles plus what WM_INITDIALOG set.
    EXPECT_EQ(dump, "\"Full Text Search\" (#32770)\n"
                    "  108 Button \"Words\"\n"
                    "  102 Edit \"\"\n"
                    "  106 ComboBox \"AND\" disabled\n"
                    "    * AND\n"
                    "      OR\n"
                    "  120 Button \"&Find\" disabled\n"
                    "  2 Button \"&Close\"\n"
                    "  110 Button \"&All Topics\" checked\n"
                    "  111 Button \"&Previously\"\n"
                    "  114 Button \"A&ll Text\" checked\n"
                    "  115 Button \"&Titles Only\"\n"
                    "  109 Button \"&Match Case\"\n"
                    "  175 Static \"\"\n"
                    "  103 ListBox \"\"\n"
                    "  121 Button \"&Display Topic\" disabled\n"
                    "  1 Button \"OK\"\n");
}

TEST_F(DialogAutomationTest, TypingClickingAndDoubleClickingWorkTheDialog) {
    // The work is split into steps so that the dialog can handle the commands of one before the
    // next looks at the outcome: typing here must have enabled 120 and 106 before the next step
    // clicks and checks them.
    input.Add([&] { automation::Type(Dialog(), 102, "print"); });
    input.Add([&] {
        EXPECT_TRUE(automation::Control(Dialog(), 120).enabled);
        EXPECT_TRUE(automation::Control(Dialog(), 106).enabled);
        automation::Click(Dialog(), 120);
    });
    input.Add([&] {
        EXPECT_EQ(automation::Control(Dialog(), 175).text, "2 Topics Found");
        automation::Select(Dialog(), 106, 1);
    });
    input.Add([&] { automation::Click(Dialog(), 111); });
    input.Add([&] { automation::Click(Dialog(), 109); });
    input.Add([&] {
        EXPECT_EQ(automation::Control(Dialog(), 106).text, "OR");
        // Checking 111 has cleared 110, but 114 stays checked because it belongs to the other
        // group.
        EXPECT_EQ(automation::Control(Dialog(), 110).checked, 0);
        EXPECT_EQ(automation::Control(Dialog(), 111).checked, 1);
        EXPECT_EQ(automation::Control(Dialog(), 114).checked, 1);
        EXPECT_EQ(automation::Control(Dialog(), 109).checked, 1);
        automation::DoubleClick(Dialog(), 103, 1);
    });
    EXPECT_EQ(Run(), 101);
    // Each of the five letters of "print" changes the edit once, so five EN_CHANGE are expected;
    // each comparison adds 0 or 1.
    int changes = 0;
    for (const Command &c : commands)
        changes += c.id == 102 && c.code == EN_CHANGE;
    EXPECT_EQ(changes, 5);
    // The search ignores order and repeats; it only tells whether the command arrived at some
    // time.
    auto has = [](Command c) {
        for (const Command &x : commands)
            if (x == c)
                return true;
        return false;
    };
    EXPECT_TRUE(has({120, BN_CLICKED}));
    EXPECT_TRUE(has({106, CBN_SELCHANGE}));
    EXPECT_TRUE(has({111, BN_CLICKED}));
    EXPECT_TRUE(has({103, LBN_SELCHANGE}));
    EXPECT_TRUE(has({103, LBN_DBLCLK}));
}

// One way to end the dialog and the result it must give. The action is a plain function pointer,
// so the lambdas in the table cannot capture anything.
struct EndCase {
    const char *name;
    void (*action)(HWND dialog);
    int result;
};

class DialogEndTest : public DialogAutomationTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DialogEndTest, EndsTheDialogAsThePersonChose) {
    // Dialog() is called inside the step, when the dialog exists; called before Run it would find
    // none.
    input.Add([&] { GetParam().action(Dialog()); });
    EXPECT_EQ(Run(), GetParam().result);
    EXPECT_EQ(Dialog(), HWND{});
}

// The CloseButton case works by id: the template gives the Close button id 2, which is IDCANCEL,
// and SearchDlgProc ends the dialog with that id.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogEndTest,
    ::testing::Values(EndCase{"Enter", [](HWND d) { automation::PressEnter(d); }, IDOK},
                      EndCase{"Escape", [](HWND d) { automation::PressEscape(d); }, IDCANCEL},
                      EndCase{"Close", [](HWND d) { automation::Close(d); }, IDCANCEL},
                      EndCase{"CloseButton", [](HWND d) { automation::Click(d, IDCANCEL); }, IDCANCEL}),
    [](const auto &info) { return std::string(info.param.name); });

// Answering TRUE to WM_INITDIALOG leaves the initial focus to the dialog manager; every other
// message gets the default handling.
BOOL PlainDlgProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST_F(DialogAutomationTest, IconStaticShowsTheIconOfTheDialogsModule) {
    // This dialog is modeless, so the call returns at once and the test can query the controls
    // directly, without queued steps. It must also destroy the window itself.
    HWND dlg = CreateDialog(GetModuleHandle(nullptr), "DLG_CONTROLS_ICON", parent, PlainDlgProc);
    ASSERT_TRUE(dlg);
    HICON icon = static_cast<HICON>(SendDlgItemMessage(dlg, 200, STM_GETICON, 0, 0));
    EXPECT_NE(icon, HICON{});
    // LoadIcon by the same name has to give the very handle the static holds, which ties the icon
    // to this module's resources.
    EXPECT_EQ(icon, LoadIcon(GetModuleHandle(nullptr), "PNTR2"));
    EXPECT_EQ(SendDlgItemMessage(dlg, 201, STM_GETICON, 0, 0), 0); // no such icon
    EXPECT_EQ(automation::Control(dlg, 200).text, "PNTR2");
    DestroyWindow(dlg);
}

} // namespace
} // namespace ctltest
