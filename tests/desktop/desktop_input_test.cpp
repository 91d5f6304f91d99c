// qvview's mouse and keyboard input, without a display: presses and releases at screen
// points reach the window under them, a quick second press is a double click where the
// class asks for them, characters and keys reach the focus, and inside a modal loop the
// loop takes the input.
#include "desktop_input.h"
#include "look_ids.h"

#include "desktop_fixture.h"

#include <test_support.h>
#include <windows.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Feeds presses, releases, keys and wheel notches to a DesktopInput object and checks which
// messages come out at the windows. The window procedure is a plain function with no access to the
// fixture, so it logs through these three pointers, which SetUp aims at the fixture's vectors and
// TearDown clears. Tests with several cases empty the log they use before each one, because the
// checks look at everything logged so far.
std::vector<UINT> *recorded = nullptr; // mouse messages of the recorder windows
std::vector<std::pair<int, int>> *commands = nullptr; // WM_COMMAND: id, notification
std::vector<std::tuple<HWND, UINT, WPARAM>> *scrolled = nullptr; // WM_VSCROLL, WM_HSCROLL: window, message, code

// Logging never swallows a message: each one still goes on to DefWindowProc. A null pointer turns
// that log off, so the procedure can also run when no fixture is listening.
LRESULT RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (recorded && (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK))
        recorded->push_back(msg);
    // This is the 16-bit layout of WM_COMMAND: wParam is the whole control id and the notification
    // code is the high word of lParam.
    if (commands && msg == WM_COMMAND)
        commands->push_back({int(wParam), int(HIWORD(lParam))});
    if (scrolled && (msg == WM_VSCROLL || msg == WM_HSCROLL))
        scrolled->push_back({hwnd, msg, wParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

BOOL EndingProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dlg, wParam);
        return TRUE;
    }
    // TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; for any other message
    // FALSE leaves the default handling to it.
    return msg == WM_INITDIALOG;
}

class DesktopInputTest : public qvtest::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        recorded = &messages;
        commands = &notifications;
        scrolled = &scrolls;
        // The two classes share one procedure and differ only in CS_DBLCLKS, so a difference in
        // what they log comes from that style.
        for (auto [name, style] : {std::pair{"DesktopDbl", UINT(CS_DBLCLKS)}, std::pair{"DesktopSingle", UINT(0)}}) {
            WNDCLASS wc{};
            wc.style = style;
            wc.lpfnWndProc = RecorderProc;
            wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
            wc.lpszClassName = name;
            ASSERT_NE(RegisterClass(&wc), 0);
        }
        // The task is made current before the window is created, since a 16-bit window belongs to
        // the task that creates it.
        task = win16::CreateTask("DESKTEST");
        win16::SetCurrentTask(task);
        top = CreateWindow("DesktopDbl", "Desk", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, HWND{},
                           HMENU{}, HINSTANCE{}, nullptr);
        ASSERT_NE(top, HWND{});
    }
    // The pointers are cleared after the base teardown, so messages sent during it still land in
    // live vectors. Once cleared, nothing can write to the vectors of a fixture that is gone.
    void TearDown() override {
        DesktopTest::TearDown();
        recorded = nullptr;
        commands = nullptr;
        scrolled = nullptr;
    }

    // Positions are in the client area of top, so top must exist first. For a child window the
    // menu argument carries the control id.
    HWND Child(const char *cls, const char *text, DWORD style, int x, int y, int w, int h, int id) {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, top, HMENU(id),
                            HINSTANCE{}, nullptr);
    }
    // A point of a window's client area on the screen.
    static POINT OnScreen(HWND hwnd, int x, int y) {
        // The casts are needed because braces refuse to narrow an int to the 16-bit fields.
        POINT p{int16_t(x), int16_t(y)};
        ClientToScreen(hwnd, &p);
        return p;
    }
    int Count(int id, int code) const {
        int n = 0;
        for (auto [i, c] : notifications)
            n += i == id && c == code;
        return n;
    }

    HTASK task{};
    HWND top{};
    // A member, so each test starts with a new object and no earlier press can pair with its first
    // one.
    qvview::DesktopInput desk;
    std::vector<UINT> messages;
    std::vector<std::pair<int, int>> notifications;
    std::vector<std::tuple<HWND, UINT, WPARAM>> scrolls;
};

TEST_F(DesktopInputTest, APressAndAReleaseOnAButtonClickItAndAReleaseElsewhereDoesNot) {
    HWND button = Child("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 60, 24, 7);
    // The first point is the middle of the 60 by 24 button. The second is off the button but still
    // inside top: (10 + 200, 10 + 150) is (210, 160) in a 300 by 200 window.
    POINT in = OnScreen(button, 30, 12), out = OnScreen(button, 200, 150);
    desk.ButtonDown(in.x, in.y, 1000, false);
    EXPECT_EQ(Count(7, BN_CLICKED), 0) << "a press alone clicks nothing";
    desk.ButtonUp(in.x, in.y, false);
    EXPECT_EQ(Count(7, BN_CLICKED), 1);
    desk.ButtonDown(in.x, in.y, 5000, false);
    desk.ButtonUp(out.x, out.y, false); // the button has the capture: the release is its
    EXPECT_EQ(Count(7, BN_CLICKED), 1);
}

TEST_F(DesktopInputTest, ASecondPressSoonAndCloseOnAListIsADoubleClick) {
    // The rows pin both limits: a gap of 500 still pairs and 501 does not; 3 pixels sideways still
    // pairs and 5 does not.
    struct Case {
        unsigned long gap;
        int dx;
        bool isDouble;
    } cases[] = {{300, 0, true}, {500, 3, true}, {501, 0, false}, {100, 5, false}};
    // Without LBS_NOTIFY a list box does not report double clicks to its parent, and the count
    // would stay at 0.
    HWND list = Child("LISTBOX", "", LBS_NOTIFY | WS_BORDER, 10, 40, 150, 100, 9);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Introduction"));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Searching"));
    unsigned long t = 10000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gap);
        notifications.clear();
        POINT row = OnScreen(list, 20, 5);
        desk.ButtonDown(row.x, row.y, t, false);
        desk.ButtonUp(row.x, row.y, false);
        desk.ButtonDown(row.x + c.dx, row.y, t + c.gap, false);
        desk.ButtonUp(row.x + c.dx, row.y, false);
        EXPECT_EQ(Count(9, LBN_DBLCLK), c.isDouble ? 1 : 0);
        // The jump keeps the cases apart: the first ends with a press at 10300 and the next begins
        // at 20000, far too late to pair with it.
        t += 10000;
    }
}

TEST_F(DesktopInputTest, OnlyAClassWithDoubleClicksGetsThemAndAThirdPressStartsOver) {
    HWND plain = Child("DesktopSingle", "", 0, 10, 10, 50, 50, 1);
    HWND dbl = Child("DesktopDbl", "", 0, 100, 10, 50, 50, 2);
    const std::vector<UINT> single = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                      WM_LBUTTONDOWN, WM_LBUTTONUP};
    // The third press comes only 100 after the second, yet it is a plain press: a double click
    // uses up both of its presses.
    const std::vector<UINT> withDouble = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                          WM_LBUTTONDOWN, WM_LBUTTONUP};
    for (auto [hwnd, expected] : {std::pair{plain, single}, std::pair{dbl, withDouble}}) {
        messages.clear();
        POINT p = OnScreen(hwnd, 20, 20);
        // The times start again at 1000 for the second window, and its first press must still be a
        // single one although the first window was just pressed.
        for (unsigned long t : {1000ul, 1100ul, 1200ul}) {
            desk.ButtonDown(p.x, p.y, t, false);
            desk.ButtonUp(p.x, p.y, false);
        }
        EXPECT_EQ(messages, expected);
    }
}

TEST_F(DesktopInputTest, NothingUnderThePointOrADisabledWindowTakesNoClick) {
    HWND child = Child("DesktopSingle", "", 0, 10, 10, 50, 50, 1);
    desk.ButtonDown(5, 5, 1000, false); // the desktop
    desk.ButtonUp(5, 5, false);
    // top stands at (100, 100) without a frame, so this is (120, 99) on the screen, one pixel
    // above it.
    POINT caption = OnScreen(top, 20, -1); // outside the client area of the window
    desk.ButtonDown(caption.x, caption.y, 2000, false);
    // Only the parent is disabled; the child under the point is itself enabled and must still get
    // nothing.
    EnableWindow(top, FALSE);
    POINT p = OnScreen(child, 20, 20);
    desk.ButtonDown(p.x, p.y, 3000, false);
    desk.ButtonUp(p.x, p.y, false);
    EXPECT_TRUE(messages.empty());
    EnableWindow(top, TRUE);
    // The same point now works, which shows that the silence before came from the disabled parent
    // and not from a badly chosen point.
    desk.ButtonDown(p.x, p.y, 9000, false);
    EXPECT_EQ(messages, std::vector<UINT>{WM_LBUTTONDOWN});
}

TEST_F(DesktopInputTest, CharactersAndKeysGoToTheFocus) {
    HWND edit = Child("EDIT", "", WS_BORDER, 10, 10, 150, 20, 3);
    SetFocus(edit);
    for (char ch : std::string("Hi, A!"))
        desk.Type(ch, false);
    char text[32] = "";
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "Hi, A!") << "typed characters keep their case";
    // Two Backspaces take away "!" and "A", so the space after the comma stays at the end.
    desk.Press(VK_BACK, false);
    desk.Press(VK_BACK, false);
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "Hi, ");
}

TEST_F(DesktopInputTest, InAModalLoopTheLoopTakesTheInput) {
    HINSTANCE lib = LoadLibrary((qvtest::BinaryDir() / "libdesktop_look_plain.so").string().c_str());
    ASSERT_GE(lib, 32);
    // The steps find the dialog's Cancel button on the screen and press it there, or press Esc.
    auto cancelPoint = [] { return OnScreen(GetDlgItem(GetActiveWindow(), IDCANCEL), 5, 5); };
    std::string activeAfterPress;
    for (bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "mouse" : "Esc");
        if (byMouse) {
            // DialogBox does not return until the dialog ends, so the steps are queued before it
            // and run inside its loop. That is also why the point is worked out in the step: the
            // button does not exist yet when the step is added.
            input.Add([&] {
                POINT p = cancelPoint();
                desk.ButtonDown(p.x, p.y, 1000, true);
            });
            // The release is a step of its own so that the active window can be read between press
            // and release, while the dialog is still open.
            input.Add([&] {
                char caption[16] = "";
                GetWindowText(GetActiveWindow(), caption, sizeof caption);
                activeAfterPress = caption;
                POINT p = cancelPoint();
                desk.ButtonUp(p.x, p.y, true);
            });
        } else {
            // The dialog manager turns Esc into WM_COMMAND with IDCANCEL, so EndingProc ends the
            // dialog just as it does for the button.
            input.Add([&] { desk.Press(VK_ESCAPE, true); });
        }
        EXPECT_EQ(DialogBox(lib, "LOOK", top, EndingProc), IDCANCEL);
        // A step left over would mean that the dialog ended before all its input was given.
        EXPECT_EQ(input.Remaining(), 0u);
    }
    EXPECT_EQ(activeAfterPress, "Look") << "a press in the dialog leaves it active, not its owner";
    FreeLibrary(lib);
}

// The wheel scrolls as the arrows of a scroll bar do, three lines a notch, the window under
// the pointer that shows the bar or the nearest of its parents that does.
TEST_F(DesktopInputTest, TheWheelScrollsTheWindowWithTheBarUnderThePointer) {
    HWND pane = Child("DesktopSingle", "", 0, 10, 10, 200, 150, 1);
    SetScrollRange(pane, SB_VERT, 0, 50, FALSE); // shows the vertical bar only
    // Made directly and not with Child, because its parent must be pane: it has no bar, so the
    // wheel has to climb to pane.
    HWND inner = CreateWindow("DesktopSingle", "", WS_CHILD | WS_VISIBLE, 5, 5, 40, 20, pane, HMENU(2), HINSTANCE{}, nullptr);
    HWND plain = Child("DesktopSingle", "", 0, 220, 10, 60, 60, 3);
    using Scroll = std::tuple<HWND, UINT, WPARAM>;
    // One notch is expected as four messages to the same window: three line steps, then
    // SB_ENDSCROLL.
    auto three = [](HWND w, UINT message, WPARAM code) {
        return std::vector<Scroll>{{w, message, code}, {w, message, code}, {w, message, code}, {w, message, SB_ENDSCROLL}};
    };
    struct Case {
        const char *what;
        HWND under;
        bool up, sideways;
        std::vector<Scroll> expected;
    } cases[] = {
        {"down, over the window with the bar", pane, false, false, three(pane, WM_VSCROLL, SB_LINEDOWN)},
        {"up, over a window inside it", inner, true, false, three(pane, WM_VSCROLL, SB_LINEUP)},
        {"sideways, where no window shows a horizontal bar", pane, false, true, {}},
        {"over a window without a bar, in one without either", plain, false, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        scrolls.clear();
        POINT p = OnScreen(c.under, 10, 10);
        desk.Wheel(p.x, p.y, c.up, c.sideways, false);
        EXPECT_EQ(scrolls, c.expected);
    }
    // Setting a range shows the horizontal bar, so the sideways wheel that found nothing in the
    // table now has a target.
    SetScrollRange(pane, SB_HORZ, 0, 50, FALSE);
    scrolls.clear();
    POINT p = OnScreen(inner, 10, 10);
    desk.Wheel(p.x, p.y, true, true, false);
    EXPECT_EQ(scrolls, three(pane, WM_HSCROLL, SB_LINEUP)) << "the horizontal wheel, once the bar shows";
    // The pointer is still over inner, which is enabled, but the window with the bars is not, so
    // no scroll message may arrive.
    EnableWindow(pane, FALSE);
    scrolls.clear();
    desk.Wheel(p.x, p.y, false, false, false);
    EXPECT_TRUE(scrolls.empty()) << "a disabled window takes no wheel";
}

} // namespace
