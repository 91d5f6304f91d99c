// Automation reads windows and controls as a person sees them and drives them through
// posted input.
#include "control_fixture.h"

#include <win16/automation.h>

namespace ctltest {
namespace {

namespace automation = win16::automation;

// Gives each test a parent window with six controls in different states: an edit field, a check
// box, a hidden button, a disabled button, a list and a combo box. The tests address them by
// identifier through the automation functions and then check the effect with plain messages and
// the parent's notification log.
class AutomationTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The order of creation matters: Controls and Dump are expected to report the controls in
        // this order.
        edit = Make("EDIT", WS_BORDER, 102, "old words", 150, 13);
        check = Make("BUTTON", BS_AUTOCHECKBOX, 109, "&Match Case", 60, 12);
        hidden = Make("BUTTON", BS_PUSHBUTTON, 116, "&Help", 31, 14);
        ShowWindow(hidden, SW_HIDE);
        find = Make("BUTTON", BS_PUSHBUTTON | WS_DISABLED, 120, "&Find", 71, 13);
        list = Make("LISTBOX", LBS_NOTIFY | LBS_USETABSTOPS, 103, "", 100, 65);
        for (const char *s : {"First\tctx1", "Second\tctx2"})
            SendMessage(list, LB_ADDSTRING, 0, Str(s));
        combo = Make("COMBOBOX", CBS_DROPDOWNLIST, 106, "", 49, 49);
        for (const char *s : {"AND", "OR"})
            SendMessage(combo, CB_ADDSTRING, 0, Str(s));
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        // Apart, as in a dialog: the pointer reaches each at its centre.
        MoveWindow(edit, 12, 18, 155, 13, TRUE);
        MoveWindow(check, 190, 92, 52, 12, TRUE);
        MoveWindow(list, 14, 149 - 100, 197, 65, TRUE);
        MoveWindow(find, 205, 7, 71, 13, TRUE);
        MoveWindow(hidden, 306, 27, 31, 14, TRUE);
        MoveWindow(combo, 63, 150, 49, 49, TRUE);
        // Filling and moving the controls may notify the parent, so the log is emptied last and
        // each test counts only what it causes.
        Log().notices.clear();
    }

    HWND edit{}, check{}, hidden{}, find{}, list{}, combo{};
};

// Hidden and disabled controls are listed too. A control that cannot be checked reports -1, as
// does a list without a selection, and an unknown identifier gives a record with a null window
// instead of a failure.
TEST_F(AutomationTest, ReadsControlsWithTheirState) {
    auto controls = automation::Controls(parent);
    ASSERT_EQ(controls.size(), 6u);
    EXPECT_EQ(controls[0].className, "Edit");
    EXPECT_EQ(controls[0].text, "old words");
    EXPECT_EQ(controls[0].checked, -1);

    SendMessage(check, BM_SETCHECK, 1, 0);
    auto c = automation::Control(parent, 109);
    EXPECT_EQ(c.hwnd, check);
    EXPECT_EQ(c.className, "Button");
    EXPECT_EQ(c.checked, 1);
    EXPECT_TRUE(c.enabled);
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c.rect.left, 190);
    EXPECT_EQ(c.rect.top, 92);
    // 190 + 52 = 242: a control's rectangle is measured in the parent's coordinates, not the
    // screen's.
    EXPECT_EQ(c.rect.right, 242);

    EXPECT_FALSE(automation::Control(parent, 116).visible);
    EXPECT_FALSE(automation::Control(parent, 120).enabled);
    EXPECT_EQ(automation::Control(parent, 999).hwnd, HWND{});

    auto l = automation::Control(parent, 103);
    EXPECT_EQ(l.className, "ListBox");
    EXPECT_EQ(l.items, (std::vector<std::string>{"First\tctx1", "Second\tctx2"}));
    EXPECT_EQ(l.selection, -1);
    auto cb = automation::Control(parent, 106);
    EXPECT_EQ(cb.className, "ComboBox");
    EXPECT_EQ(cb.items, (std::vector<std::string>{"AND", "OR"}));
    EXPECT_EQ(cb.selection, 0);
    EXPECT_EQ(cb.text, "AND");
}

// A star marks the selected row, and state words follow the text only where they apply. The tab
// inside a list row is written as a backslash and a "t", which keeps each item on one line.
TEST_F(AutomationTest, DumpHasOneLinePerControlAndItsItems) {
    SendMessage(check, BM_SETCHECK, 1, 0);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(automation::Dump(parent), "\"Parent\" (ControlTestParent)\n"
                                        "  102 Edit \"old words\"\n"
                                        "  109 Button \"&Match Case\" checked\n"
                                        "  116 Button \"&Help\" hidden\n"
                                        "  120 Button \"&Find\" disabled\n"
                                        "  103 ListBox \"\"\n"
                                        "      First\\tctx1\n"
                                        "    * Second\\tctx2\n"
                                        "  106 ComboBox \"AND\"\n"
                                        "    * AND\n"
                                        "      OR\n");
}

TEST_F(AutomationTest, DescribesAndFindsTopLevelWindows) {
    auto info = automation::Describe(parent);
    EXPECT_EQ(info.caption, "Parent");
    EXPECT_EQ(info.className, "ControlTestParent");
    EXPECT_TRUE(info.visible);
    EXPECT_FALSE(info.isDialog);
    EXPECT_FALSE(info.isMessageBox);
    EXPECT_EQ(info.rect.right - info.rect.left, 400);
    EXPECT_EQ(automation::Find("Parent"), parent);
    bool listed = false;
    for (const auto &w : automation::Windows())
        listed = listed || w.hwnd == parent;
    EXPECT_TRUE(listed);
    // Find passes over hidden windows, so the same caption no longer leads to the parent.
    ShowWindow(parent, SW_HIDE);
    EXPECT_EQ(automation::Find("Parent"), HWND{});
}

// Typing takes the focus and selects the old text first. "cat" must therefore cause exactly three
// EN_CHANGE; clearing the field in a separate step would add a fourth.
TEST_F(AutomationTest, TypeReplacesTheTextCharacterByCharacter) {
    automation::Type(parent, 102, "cat");
    EXPECT_EQ(Text(edit), "cat");
    EXPECT_EQ(GetFocus(), edit);
    int changes = 0;
    for (WORD code : CodesFrom(edit))
        changes += code == EN_CHANGE;
    EXPECT_EQ(changes, 3); // the first character replaces the selected old text
}

TEST_F(AutomationTest, ClickToggleAndNotifyButHiddenAndDisabledButtonsStayQuiet) {
    EXPECT_TRUE(automation::Click(parent, 109));
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(Log().notices, (std::vector<Notice>{{109, check, BN_CLICKED}}));
    // A disabled button can be pointed at; the click does nothing. A hidden or missing one
    // cannot be clicked at all, and the answer says why.
    EXPECT_TRUE(automation::Click(parent, 120));
    std::string why;
    EXPECT_FALSE(automation::Click(parent, 116, &why));
    EXPECT_EQ(why, "Button 116 \"&Help\" is hidden");
    EXPECT_FALSE(automation::Click(parent, 999, &why));
    EXPECT_EQ(why, "there is no control 999 in the window \"Parent\" (ControlTestParent)");
    // Still the one notice from the check box: none of the three later clicks reached the parent.
    EXPECT_EQ(Log().notices.size(), 1u);
}

// The click aims at the middle of the edit field, about (89, 24). The check box now spans x 40 to
// 92 and y 16 to 28, so it lies over that point once it is raised to the top.
TEST_F(AutomationTest, AClickOnACoveredControlFailsNamingWhatCoversIt) {
    // The check box moved over the middle of the edit field.
    MoveWindow(check, 40, 16, 52, 12, TRUE);
    SetWindowPos(check, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::string why;
    EXPECT_FALSE(automation::Click(parent, 102, &why));
    // The message is checked in two pieces because the coordinates between them are left open.
    EXPECT_NE(why.find("Edit 102 \"old words\" is covered at ("), std::string::npos) << why;
    EXPECT_NE(why.find(") by Button 109 \"&Match Case\""), std::string::npos) << why;
    EXPECT_NE(GetFocus(), edit);
    // The message-level click reaches it all the same.
    automation::ClickByMessages(parent, 102);
    EXPECT_EQ(GetFocus(), edit);
}

// With eight more rows the list holds ten, numbered 0 to 9. Selecting the last one has to scroll
// the list, and the double click on row 0 has to scroll it back.
TEST_F(AutomationTest, SelectAndDoubleClickAListRowScrolledIntoView) {
    for (int i = 0; i < 8; ++i)
        SendMessage(list, LB_ADDSTRING, 0, Str(("More " + std::to_string(i)).c_str()));
    automation::Select(parent, 103, 9);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 9);
    EXPECT_GE(SendMessage(list, LB_GETTOPINDEX, 0, 0), 5);
    automation::DoubleClick(parent, 103, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    std::vector<WORD> codes;
    for (WORD code : CodesFrom(list))
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
            codes.push_back(code);
    // The first LBN_SELCHANGE comes from selecting row 9. The double click adds another for its
    // first press, on row 0, and then LBN_DBLCLK. Other codes, such as those for the focus, are
    // filtered out above.
    EXPECT_EQ(codes, (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));
    automation::Select(parent, 103, 10); // no such row
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(AutomationTest, SelectInAComboBoxNotifiesAsAPersonsChoice) {
    EXPECT_TRUE(automation::Select(parent, 106, 1));
    EXPECT_EQ(Text(combo), "OR");
    // The order is part of the check: the list drops down before the selection changes and closes
    // after the choice is accepted. Setting the selection with CB_SETCURSEL would send no
    // CBN_SELCHANGE.
    EXPECT_EQ(CodesFrom(combo), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE,
                                                   CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// PressKey names the window, not a control; the key ends up at whichever child has the focus, here
// the check box, which the space key toggles.
TEST_F(AutomationTest, KeysGoToTheFocusInsideTheWindow) {
    SetFocus(check);
    automation::PressKey(parent, VK_SPACE);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
}

TEST_F(AutomationTest, ClickAtReachesTheControlUnderThePoint) {
    // The list was laid out over x 14 to 211 and y 49 to 114, so this point falls within its
    // rectangle too. The check box has to be the upper of the two for the click to land there.
    automation::ClickAt(parent, 195, 95); // inside the check box at (190, 92)
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
    automation::ClickAt(parent, 350, 250); // nothing there but the window
    EXPECT_EQ(Log().notices.size(), 1u);
}

// A top-level window's rectangle is in screen coordinates. Resize keeps the corner that Move has
// set, so the far edges are 30 + 200 = 230 and 40 + 150 = 190.
TEST_F(AutomationTest, MoveAndResize) {
    automation::Move(parent, 30, 40);
    automation::Resize(parent, 200, 150);
    auto info = automation::Describe(parent);
    EXPECT_EQ(info.rect.left, 30);
    EXPECT_EQ(info.rect.top, 40);
    EXPECT_EQ(info.rect.right, 230);
    EXPECT_EQ(info.rect.bottom, 190);
}

// Inside an input step of a waiting loop an action only posts; the loop takes the input.
TEST_F(AutomationTest, InsideAnInputStepActionsOnlyPost) {
    // Starts at a value the step cannot produce by itself, so the test also fails if the step
    // never runs.
    size_t noticesInStep = 99;
    input.Add([&] {
        automation::Click(parent, 109);
        noticesInStep = Log().notices.size();
    });
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) { // the empty queue asks the input for its step
        DispatchMessage(&msg);
        // The check box toggles and notifies on the button's release, so the loop may stop only
        // after that message has been dispatched. Another GetMessage would find the queue empty
        // and ask for input again.
        if (msg.message == WM_LBUTTONUP)
            break;
    }
    EXPECT_EQ(noticesInStep, 0u);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(Log().notices, (std::vector<Notice>{{109, check, BN_CLICKED}}));
}

} // namespace
} // namespace ctltest
