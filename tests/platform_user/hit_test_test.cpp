// Hit testing as Windows 3.1 does it: the parts of a window that WM_NCHITTEST answers, the
// window that WindowFromPoint and ChildWindowFromPoint find, and the mouse that goes there:
// client and non-client messages, a caption that moves its window, a system-menu box whose
// double click closes it.
#include "user_fixture.h"

#include <win16/automation.h>

namespace usertest {
namespace {

// Asks a window which of its parts lies at a screen point. The tests build on this in three
// stages: the codes of WM_NCHITTEST, the window found at a point, and simulated mouse input that
// uses both. Presses go in through win16::MouseButtonDown and reach the window procedures when
// PumpMessages runs, so a test pumps before it reads Log(). Windows made by Top stand at a known
// place, and the expected numbers follow from that place and the frame sizes.
LRESULT HitAt(HWND hwnd, int x, int y) { return SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)); }

class HitTest : public UserTest {};

TEST_F(HitTest, TheNonClientPartsOfAWindowAnswerTheirCodes) {
    // A sizing frame of 4, a caption of 20 with the system-menu, minimize and maximize boxes
    // (19 wide each): the window stands at 10,10, 300 x 200.
    HWND w = Top("Framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND dialogLike = Top("Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    // The extended style makes this a dialog frame: its left edge must answer HTBORDER where the
    // sizing window answers HTLEFT.
    SetWindowLong(dialogLike, GWL_EXSTYLE, WS_EX_DLGMODALFRAME);
    // The window covers 10 to 309 across and 10 to 209 down. Inside the right frame, which begins
    // at 306, the maximize box takes 287 to 305 and the minimize box 268 to 286. The corners reach
    // further than the frame is thick: 11,200 lies only on the left frame, yet it is a bottom
    // corner.
    struct Case {
        HWND hwnd;
        int x, y;
        LRESULT code;
        const char *what;
    } cases[] = {
        {w, 150, 100, HTCLIENT, "inside"},
        {w, 150, 20, HTCAPTION, "the caption bar"},
        {w, 20, 20, HTSYSMENU, "the system-menu box"},
        {w, 300, 20, HTZOOM, "the maximize box"},
        {w, 280, 20, HTREDUCE, "the minimize box"},
        {w, 11, 100, HTLEFT, "the left frame"},
        {w, 308, 100, HTRIGHT, "the right frame"},
        {w, 150, 11, HTTOP, "the top frame"},
        {w, 150, 208, HTBOTTOM, "the bottom frame"},
        {w, 11, 11, HTTOPLEFT, "the top left corner"},
        {w, 308, 12, HTTOPRIGHT, "the top right corner, on the top frame"},
        {w, 11, 200, HTBOTTOMLEFT, "the bottom left corner, on the left frame"},
        {w, 308, 208, HTBOTTOMRIGHT, "the bottom right corner"},
        {w, 400, 100, HTNOWHERE, "outside the window"},
        {dialogLike, 150, 20, HTCAPTION, "the dialog's caption"},
        {dialogLike, 11, 100, HTBORDER, "a dialog frame, which does not size"},
        {dialogLike, 20, 20, HTSYSMENU, "the dialog's system-menu box"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HitAt(c.hwnd, c.x, c.y), c.code) << c.what;
}

TEST_F(HitTest, WindowFromPointPassesOverHiddenDisabledAndTransparentWindows) {
    HWND top = Top("Top", WS_POPUP | WS_VISIBLE);
    // Three children at the same place, in z-order: a group box, a disabled button, an edit;
    // beside them a static over a list box.
    HWND group = CreateWindow("BUTTON", "Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 200, 100, top,
                              HMENU(1), HINSTANCE{}, nullptr);
    HWND disabled = CreateWindow("BUTTON", "Off", WS_CHILD | WS_VISIBLE | WS_DISABLED, 20, 20, 60, 20, top,
                                 HMENU(2), HINSTANCE{}, nullptr);
    HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 150, 20, top, HMENU(3),
                             HINSTANCE{}, nullptr);
    HWND label = CreateWindow("STATIC", "Label", WS_CHILD | WS_VISIBLE, 20, 60, 60, 20, top, HMENU(4),
                              HINSTANCE{}, nullptr);
    HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 60, 150, 30, top, HMENU(5),
                             HINSTANCE{}, nullptr);
    // Made without WS_VISIBLE. It covers the point 120,30, which the edit covers too.
    HWND hidden = CreateWindow("BUTTON", "Hidden", WS_CHILD, 100, 20, 60, 20, top, HMENU(6), HINSTANCE{}, nullptr);
    HWND front = CreateWindow(kRecorder, "Front", WS_POPUP | WS_VISIBLE, 150, 150, 100, 100, HWND{}, HMENU{},
                              HINSTANCE{}, nullptr);
    POINT o{0, 0};
    ClientToScreen(top, &o);
    // Turns a point in top's client area into a screen point, the form WindowFromPoint takes;
    // ChildWindowFromPoint wants client coordinates, hence the way back in the loop.
    auto at = [&](int x, int y) { return POINT{int16_t(o.x + x), int16_t(o.y + y)}; };
    struct Case {
        POINT pt;
        HWND window, child;
        const char *what;
    } cases[] = {
        {at(30, 30), edit, group, "the disabled button and the group box let the pointer through to the edit"},
        {at(120, 30), edit, group, "a hidden button is not there"},
        {at(30, 70), list, group, "a static lets the pointer through to the list box"},
        {at(190, 5), top, group, "inside the group box, over nothing else: the window"},
        {at(205, 195), front, front, "a top-level window above the other"},
        {POINT{int16_t(o.x - 5), int16_t(o.y - 5)}, HWND{}, HWND{}, "the desktop"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WindowFromPoint(c.pt), c.window) << c.what;
        POINT local = c.pt;
        ScreenToClient(top, &local);
        // These points lie in another window or outside top, so the question about top's children
        // is left out.
        if (c.window == front || c.window == HWND{})
            continue;
        // ChildWindowFromPoint takes every child, the first in z-order: here the group box.
        EXPECT_EQ(ChildWindowFromPoint(top, local), c.child) << c.what;
    }
    // With the edit disabled too, the only other children at 120,30 are the group box and the
    // hidden button, so the answer falls back to the parent.
    EnableWindow(edit, FALSE);
    EXPECT_EQ(WindowFromPoint(at(120, 30)), top) << "the disabled edit too is passed over";
    ShowWindow(group, SW_HIDE);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{120, 30}), group) << "hidden windows count for ChildWindowFromPoint";
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{-1, 5}), HWND{}) << "outside the client area";
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{30, 30}), group);
    // Confirms that the children passed over were really created; otherwise the checks above could
    // hold simply because nothing was there.
    EXPECT_TRUE(IsWindow(disabled) && IsWindow(label) && IsWindow(hidden));
}

TEST_F(HitTest, TheMouseGoesToTheWindowFoundAndACaptionMovesItsWindow) {
    HWND w = Top("Framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Log().clear();
    win16::MouseButtonDown(150, 100, 1000);
    win16::MouseButtonUp(150, 100);
    win16::MouseButtonDown(150, 20, 5000); // the caption
    // The window's own loop takes the pointer's moves until the button is released: the
    // window stays where it is meanwhile (an outline shows where it is to go).
    RECT during{};
    bool moving = false;
    input.Add([&] {
        moving = win16::MovingWindow();
        win16::MouseMove(170, 60, true);
    });
    input.Add([&] {
        GetWindowRect(w, &during);
        win16::MouseButtonUp(180, 70);
    });
    win16::PumpMessages(GetCurrentTask());
    std::vector<UINT> mouse;
    for (const Received &r : Log())
        if ((r.msg >= WM_MOUSEMOVE && r.msg <= WM_LBUTTONDBLCLK) ||
            (r.msg >= WM_NCMOUSEMOVE && r.msg <= WM_NCLBUTTONDBLCLK))
            mouse.push_back(r.msg);
    EXPECT_EQ(mouse, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCLBUTTONDOWN}));
    EXPECT_EQ(Only(WM_NCLBUTTONDOWN).at(0).wParam, WPARAM(HTCAPTION));
    EXPECT_EQ(Only(WM_LBUTTONDOWN).at(0).lParam, MAKELPARAM(150 - 14, 100 - 34)) << "client coordinates";
    ASSERT_EQ(Only(WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(Only(WM_SYSCOMMAND).at(0).wParam, WPARAM(SC_MOVE | HTCAPTION));
    EXPECT_TRUE(moving);
    EXPECT_EQ(during.left, 10) << "the window waits for the release";
    EXPECT_EQ(during.top, 10);
    RECT rc;
    GetWindowRect(w, &rc);
    EXPECT_EQ(rc.left, 40);
    EXPECT_EQ(rc.top, 60);
    EXPECT_FALSE(win16::MovingWindow());
    win16::MouseMove(300, 300, false);
    win16::PumpMessages(GetCurrentTask());
    GetWindowRect(w, &rc);
    EXPECT_EQ(rc.left, 40) << "after the release the window stays";
}

TEST_F(HitTest, AClickOnTheSystemMenuBoxOpensItsMenuAndADoubleClickClosesTheWindow) {
    HWND w = Top("Framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    size_t menusOpen = 0;
    // The first click opens the system menu, whose loop takes the second click as its input.
    input.Add([&] {
        menusOpen = win16::automation::OpenMenus().size();
        win16::MouseButtonDown(20, 20, 1200);
        win16::MouseButtonUp(20, 20);
    });
    win16::MouseButtonDown(20, 20, 1000);
    win16::MouseButtonUp(20, 20);
    win16::PumpMessages(GetCurrentTask());
    EXPECT_EQ(menusOpen, 1u) << "one click on the system-menu box opens its menu";
    EXPECT_FALSE(IsWindow(w)) << "a double click closes";
    EXPECT_TRUE(win16::automation::OpenMenus().empty());
}

TEST_F(HitTest, ADisabledWindowAndTheWindowsOfADisabledOwnerTakeNoClick) {
    HWND w = Top("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(w, 7);
    POINT p{10, 10};
    // The point is taken inside the child and turned into screen coordinates, which
    // MouseButtonDown expects.
    ClientToScreen(child, &p);
    EnableWindow(w, FALSE); // as a modal dialog disables its owner
    Log().clear();
    // The child itself is enabled; the press is refused because its parent is not. The result is
    // the window that takes the press, or a null handle.
    EXPECT_EQ(win16::MouseButtonDown(p.x, p.y, 1000), HWND{});
    EXPECT_EQ(win16::MouseButtonDown(150, 20, 3000), HWND{}) << "nor its caption";
    // Pumped before the log is read, so that a message wrongly posted would be seen.
    win16::PumpMessages(GetCurrentTask());
    EXPECT_TRUE(Only(WM_LBUTTONDOWN).empty());
    EXPECT_FALSE(win16::MovingWindow());
    EnableWindow(w, TRUE);
    // The same point now reaches the child, which shows that the earlier refusal was due to the
    // disabled parent and not to a wrong position.
    EXPECT_EQ(win16::MouseButtonDown(p.x, p.y, 9000), child);
}

} // namespace
} // namespace usertest
