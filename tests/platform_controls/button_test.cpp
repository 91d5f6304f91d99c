// Buttons as a person clicks them: the BN_CLICKED packing, releases outside, auto radio
// groups, auto check boxes, the space key, disabled buttons, and the dialog codes.
#include "control_fixture.h"

namespace ctltest {
namespace {

// Drives buttons with mouse messages sent straight to the window procedure. No hit test or enabled
// check comes in between, so a button has to turn down unwanted input by itself.
class ButtonTest : public ControlTest {
protected:
    // Button down inside the button, button up at a client point (inside by default).
    static void Press(HWND button, int upX = 5, int upY = 5) {
        SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
        SendMessage(button, WM_LBUTTONUP, 0, At(upX, upY));
    }
    static LRESULT Checked(HWND button) { return SendMessage(button, BM_GETCHECK, 0, 0); }
};

// The parent must get the identifier, the window and the code as separate parts of one WM_COMMAND.
// The capture taken on the press has to be given up by the time the click is done.
TEST_F(ButtonTest, ClickSendsBnClickedWithTheWindows31Packing) {
    HWND button = Make("BUTTON", BS_PUSHBUTTON, 121, "&Display", 60, 20);
    Press(button);
    ASSERT_EQ(Log().notices.size(), 1u);
    EXPECT_EQ(Log().notices[0].id, 121);
    EXPECT_EQ(Log().notices[0].control, button);
    EXPECT_EQ(Log().notices[0].code, BN_CLICKED);
    EXPECT_EQ(GetCapture(), HWND{});
}

TEST_F(ButtonTest, ReleaseOutsideTheButtonSendsNothing) {
    HWND check = Make("BUTTON", BS_AUTOCHECKBOX, 109, "&Match Case", 60, 20);
    // The button is 60 x 20, so x = 80 lies to its right. In the next press y = -30 only counts as
    // above if the coordinates are read as signed 16-bit values.
    Press(check, 80, 5);  // released to the right
    Press(check, 5, -30); // released above
    EXPECT_TRUE(Log().notices.empty());
    EXPECT_EQ(Checked(check), 0);
    // While the button is down it is highlighted, and it follows the mouse.
    SendMessage(check, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    // Bit 0x0004 of the state is the highlight. It goes out as soon as the pointer leaves, which
    // shows that the release outside will not count as a click.
    EXPECT_NE(SendMessage(check, BM_GETSTATE, 0, 0) & 0x0004, 0);
    SendMessage(check, WM_MOUSEMOVE, MK_LBUTTON, At(200, 5));
    EXPECT_EQ(SendMessage(check, BM_GETSTATE, 0, 0) & 0x0004, 0);
    SendMessage(check, WM_LBUTTONUP, 0, At(200, 5));
    EXPECT_TRUE(Log().notices.empty());
}

// Both kinds send BN_CLICKED, but only the automatic one changes its own state. The plain one
// waits for the program to send BM_SETCHECK, and the low two bits of BM_GETSTATE then agree with
// BM_GETCHECK.
TEST_F(ButtonTest, AutoCheckBoxTogglesAndThePlainOneOnlyNotifies) {
    HWND autoBox = Make("BUTTON", BS_AUTOCHECKBOX, 109, "auto", 60, 20);
    HWND plain = Make("BUTTON", BS_CHECKBOX, 110, "plain", 60, 20);
    Press(autoBox);
    EXPECT_EQ(Checked(autoBox), 1);
    Press(autoBox);
    EXPECT_EQ(Checked(autoBox), 0);
    Press(plain);
    EXPECT_EQ(Checked(plain), 0);
    EXPECT_EQ(CodesFrom(autoBox), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
    EXPECT_EQ(CodesFrom(plain), (std::vector<WORD>{BN_CLICKED}));
    SendMessage(plain, BM_SETCHECK, 1, 0);
    EXPECT_EQ(Checked(plain), 1);
    EXPECT_EQ(SendMessage(plain, BM_GETSTATE, 0, 0) & 0x0003, 1);
}

// The parent reads the new state when BN_CLICKED arrives.
TEST_F(ButtonTest, CheckStateChangesBeforeTheNotification) {
    // Static because a lambda can become a WNDPROC only if it captures nothing. The value -1, set
    // anew below, stands for "no notification seen", which neither check state can be mistaken
    // for.
    static HWND box;
    static LRESULT seen;
    box = Make("BUTTON", BS_AUTOCHECKBOX, 109, "box", 60, 20);
    seen = -1;
    WNDPROC previous = SubclassWindowProc(parent, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // In the 16-bit packing wParam holds the identifier alone, so it can be compared whole;
        // the code travels in lParam.
        if (m == WM_COMMAND && w == 109)
            seen = SendMessage(box, BM_GETCHECK, 0, 0);
        // Passing every message on keeps the fixture's parent working, its notification log
        // included.
        return ParentProc(h, m, w, l);
    });
    Press(box);
    EXPECT_EQ(seen, 1);
    SubclassWindowProc(parent, previous);
}

// A group runs from one WS_GROUP control up to the next, in creation order. The static text
// between 111 and 112 does not end it, so a click on 112 has to clear 110 on the far side of the
// text.
TEST_F(ButtonTest, AutoRadioButtonChecksItselfAndUnchecksOnlyItsGroup) {
    // Group one: 110 (WS_GROUP), 111, a static between, 112. Group two: 114 (WS_GROUP), 115.
    HWND r110 = Make("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 110, "&All Topics", 60, 12);
    HWND r111 = Make("BUTTON", BS_AUTORADIOBUTTON, 111, "&Previously", 60, 12);
    Make("STATIC", SS_LEFT, 211, "Found Topics", 60, 8);
    HWND r112 = Make("BUTTON", BS_AUTORADIOBUTTON, 112, "third", 60, 12);
    HWND r114 = Make("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 114, "A&ll Text", 60, 12);
    HWND r115 = Make("BUTTON", BS_AUTORADIOBUTTON, 115, "&Titles Only", 60, 12);
    // BM_SETCHECK sets one button and leaves its neighbours alone, so the test gives each group
    // its starting choice by hand.
    SendMessage(r110, BM_SETCHECK, 1, 0);
    SendMessage(r114, BM_SETCHECK, 1, 0);

    Press(r112);
    EXPECT_EQ(Checked(r110), 0);
    EXPECT_EQ(Checked(r111), 0);
    EXPECT_EQ(Checked(r112), 1);
    EXPECT_EQ(Checked(r114), 1);
    EXPECT_EQ(Checked(r115), 0);

    // The second group changes from 114 to 115 while 112 in the first stays checked, so the search
    // for buttons to clear also stops at the group's start.
    Press(r115);
    EXPECT_EQ(Checked(r112), 1);
    EXPECT_EQ(Checked(r114), 0);
    EXPECT_EQ(Checked(r115), 1);

    Press(r111);
    Press(r111); // clicking the checked one keeps it checked
    EXPECT_EQ(Checked(r111), 1);
    EXPECT_EQ(Checked(r112), 0);
    // The second click changes nothing, yet the parent is still told about it.
    EXPECT_EQ(CodesFrom(r111), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(ButtonTest, PlainRadioButtonDoesNotCheckItself) {
    HWND radio = Make("BUTTON", BS_RADIOBUTTON | WS_GROUP, 160, "", 8, 12);
    Press(radio);
    EXPECT_EQ(Checked(radio), 0);
    EXPECT_EQ(CodesFrom(radio), (std::vector<WORD>{BN_CLICKED}));
}

// The key works like the mouse button: pressing only arms the check box, and the release does the
// click. A release without a press before it must not toggle the box again.
TEST_F(ButtonTest, SpaceKeyClicks) {
    HWND check = Make("BUTTON", BS_AUTOCHECKBOX, 112, "&Indicate Position", 60, 12);
    SendMessage(check, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(Log().notices.empty());
    SendMessage(check, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(Checked(check), 1);
    EXPECT_EQ(CodesFrom(check), (std::vector<WORD>{BN_CLICKED}));
    SendMessage(check, WM_KEYUP, VK_SPACE, 0); // a key up alone does nothing
    EXPECT_EQ(Checked(check), 1);
}

TEST_F(ButtonTest, DisabledButtonsAndGroupBoxesIgnoreInput) {
    HWND button = Make("BUTTON", BS_PUSHBUTTON | WS_DISABLED, 120, "&Find", 60, 20);
    HWND check = Make("BUTTON", BS_AUTOCHECKBOX | WS_DISABLED, 109, "box", 60, 20);
    HWND group = Make("BUTTON", BS_GROUPBOX, 108, "Words", 60, 60);
    // The group box is enabled, unlike the other two, and must ignore mouse and keyboard because
    // of its style alone.
    for (HWND h : {button, check, group}) {
        Press(h);
        SendMessage(h, WM_KEYDOWN, VK_SPACE, 0);
        SendMessage(h, WM_KEYUP, VK_SPACE, 0);
    }
    EXPECT_TRUE(Log().notices.empty());
    EXPECT_EQ(Checked(check), 0);
    // Enabling the same button makes it click again, so its earlier silence came from WS_DISABLED
    // and the ignored presses left nothing behind.
    EnableWindow(button, TRUE);
    Press(button);
    EXPECT_EQ(CodesFrom(button), (std::vector<WORD>{BN_CLICKED}));
}

// A dialog uses these codes to find the default button and to treat radio buttons as a group. A
// group box answers DLGC_STATIC, without DLGC_BUTTON, although it belongs to the same window
// class.
TEST_F(ButtonTest, DialogCodesTellTheKindOfButton) {
    struct Case {
        DWORD style;
        LRESULT code;
    };
    for (Case c : {Case{BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                   Case{BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
                   Case{BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
                   Case{BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
                   Case{BS_AUTOCHECKBOX, DLGC_BUTTON}, Case{BS_GROUPBOX, DLGC_STATIC}}) {
        HWND h = Make("BUTTON", c.style, 300, "b", 60, 20);
        EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
    }
    // BM_SETSTYLE turns a push button into the default one and back.
    HWND push = Make("BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 1, "OK", 60, 20);
    SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // BM_SETSTYLE may replace only the button's own style bits. Losing WS_TABSTOP here would take
    // the button out of the Tab order.
    EXPECT_NE(GetWindowLong(push, GWL_STYLE) & WS_TABSTOP, 0);
    SendMessage(push, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

// The ampersand marks the access key when the button is drawn, but it stays in the text that is
// read back.
TEST_F(ButtonTest, ButtonTextIsTheWindowText) {
    HWND button = Make("BUTTON", BS_PUSHBUTTON, 1, "C&lose", 60, 20);
    EXPECT_EQ(Text(button), "C&lose");
    SetWindowText(button, "&Open");
    EXPECT_EQ(Text(button), "&Open");
}

} // namespace
} // namespace ctltest
