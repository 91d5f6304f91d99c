// The system menu of every window that has one, and what its commands do: Close, Move and
// Size by the keys and by the mouse, Maximize and Restore; Alt+F4; sizing by the border.
#include "menu_fixture.h"

namespace menutest {
namespace {

std::vector<std::string> Texts(const au::OpenMenuInfo &menu) {
    std::vector<std::string> texts;
    for (const auto &item : menu.items)
        texts.push_back(item.separator ? "-" : item.text + (item.grayed ? " (grey)" : ""));
    return texts;
}

// What the system-menu box opens, for each kind of window.
TEST_F(MenuTest, TheSystemMenuHoldsTheCommandsTheWindowsStyleHas) {
    struct Kind {
        const char *what;
        DWORD style;
        DWORD exStyle;
        std::vector<std::string> items;
    } kinds[] = {
        {"an overlapped window", WS_OVERLAPPEDWINDOW, 0,
         {"&Restore (grey)", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-", "&Close\tAlt+F4"}},
        {"a dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, {"&Move", "-", "&Close\tAlt+F4"}},
        {"a popup with a sizing border", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0,
         {"&Restore (grey)", "&Move", "&Size", "-", "&Close\tAlt+F4"}},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.what);
        HWND w = CreateWindowEx(k.exStyle, "MenuOwner", k.what, k.style | WS_VISIBLE, 300, 200, 250, 150, HWND{},
                                HMENU{}, HINSTANCE{}, nullptr);
        std::vector<std::string> seen;
        Then([&] {
            std::vector<au::OpenMenuInfo> open = au::OpenMenus();
            ASSERT_EQ(open.size(), 1u);
            seen = Texts(open[0]);
            EXPECT_TRUE(au::SystemMenuBoxPressed(w));
            RECT box = au::SystemMenuBox(w);
            EXPECT_EQ(open[0].rect.left, box.left) << "under the box";
            EXPECT_GT(Count(box, 0xFFFFFF - 0xC0C0C0), Area(box) / 2) << "the box shows inverted";
            Keys("esc"); // the popup closes, the box stays selected
        });
        Then([&] {
            EXPECT_TRUE(au::OpenMenus().empty());
            EXPECT_TRUE(au::SystemMenuBoxPressed(w));
            Keys("esc");
        });
        Keys("alt+space");
        Pump();
        EXPECT_EQ(seen, k.items);
        EXPECT_FALSE(au::SystemMenuBoxPressed(w));
        EXPECT_EQ(qvtest::StalePixels(), 0);
        DestroyWindow(w);
    }
}

// A way to close a window: it hears WM_SYSCOMMAND SC_CLOSE, then WM_CLOSE, and goes.
struct Closing {
    const char *what;
    void (*act)(MenuTest &t);
};

void PrintTo(const Closing &c, std::ostream *os) { *os << c.what; }

class ClosingWays : public MenuTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosingWays, CloseTheWindow) {
    GetParam().act(*this);
    Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Commands(WM_SYSCOMMAND).empty(), false);
    EXPECT_TRUE(au::OpenMenus().empty());
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

const Closing kClosings[] = {
    {"Alt+F4", [](MenuTest &t) { t.Keys("alt+f4"); }},
    {"Alt+Space and C", [](MenuTest &t) {
         t.Then([&t] { t.Keys("c"); });
         t.Keys("alt+space");
     }},
    {"a click on the system-menu box and one on Close", [](MenuTest &t) {
         t.Then([&t] { t.Click(t.OpenItem("&Close\tAlt+F4").rect); });
         t.Click(au::SystemMenuBox(t.window));
     }},
    {"a double click on the system-menu box", [](MenuTest &t) {
         POINT p = Centre(au::SystemMenuBox(t.window));
         au::PointerDoubleClick(p.x, p.y);
     }},
    {"two quick clicks on the box, the second while its menu is open", [](MenuTest &t) {
         POINT p = Centre(au::SystemMenuBox(t.window));
         t.Then([p] {
             win16::MouseButtonDown(p.x, p.y, 5300); // within the double-click time of the first
             win16::MouseButtonUp(p.x, p.y);
         });
         win16::MouseButtonDown(p.x, p.y, 5000);
         win16::MouseButtonUp(p.x, p.y);
         t.Pump();
     }},
    {"Alt, Left to the system-menu box, Down, Up and Enter", [](MenuTest &t) {
         for (const char *k : {"left", "down", "up", "enter"})
             t.Then([&t, k] { t.Keys(k); });
         t.Keys("alt");
     }},
};

INSTANTIATE_TEST_SUITE_P(Ways, ClosingWays, ::testing::ValuesIn(kClosings),
                         [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

// Alt+F4 in a dialog closes the dialog (as its Cancel), not its owner; the owner's turn comes
// after.
TEST_F(MenuTest, AltF4ClosesTheActiveDialogThenItsOwner) {
    struct Dialog {
        static BOOL Proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
            if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
                EndDialog(dlg, wParam);
                return TRUE;
            }
            return msg == WM_INITDIALOG;
        }
    };
    Then([&] {
        EXPECT_NE(au::Find("Keys"), HWND{});
        Keys("alt+f4");
    });
    int result = DialogBox(lib, "KEYS", window, Dialog::Proc);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(IsWindow(window));
    Keys("alt+f4");
    EXPECT_FALSE(IsWindow(window));
}

// Move and Size from the system menu: the arrow keys, 8 pixels a press (for Size the first
// arrow takes hold of its border), Enter keeps the place, Esc puts the window back; the mouse
// moves it as far as the pointer goes and a press ends.
TEST_F(MenuTest, MoveAndSizeByTheKeysAndTheMouse) {
    struct Case {
        const char *what;
        const char *command; // the system menu's item
        std::vector<const char *> keys;
        int dx, dy, dw, dh; // the change of place and size
    } cases[] = {
        {"Move, Right twice, Down, Enter", "&Move", {"right", "right", "down", "enter"}, 16, 8, 0, 0},
        {"Move, Left, Esc", "&Move", {"left", "left", "esc"}, 0, 0, 0, 0},
        {"Size, Right takes the right border, Right twice, Enter", "&Size", {"right", "right", "right", "enter"}, 0, 0, 16, 0},
        {"Size, Up takes the top border, Up, Left takes the left border, Left, Enter", "&Size",
         {"up", "up", "left", "left", "enter"}, -8, -8, 8, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RECT before;
        GetWindowRect(window, &before);
        Then([&] { Click(OpenItem(c.command).rect); });
        for (const char *k : c.keys)
            Then([&, k] { Keys(k); });
        Keys("alt+space");
        Pump();
        RECT after;
        GetWindowRect(window, &after);
        EXPECT_EQ(after.left - before.left, c.dx);
        EXPECT_EQ(after.top - before.top, c.dy);
        EXPECT_EQ((after.right - after.left) - (before.right - before.left), c.dw);
        EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), c.dh);
        EXPECT_EQ(GetCapture(), HWND{});
        std::string where;
        EXPECT_EQ(qvtest::StalePixels(&where), 0) << where;
    }

    // By the mouse after the keys chose Move: the window follows the pointer; a press ends.
    RECT before;
    GetWindowRect(window, &before);
    Then([&] { Keys("m"); });
    Then([] { au::PointerMove(300, 300); });
    Then([] { au::PointerMove(340, 280); });
    Then([] { au::PointerClick(340, 280); });
    Keys("alt+space");
    Pump();
    RECT after;
    GetWindowRect(window, &after);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, -20);
}

// A press on a sizing border drags it; a press on a corner drags both of its borders; the
// window keeps the least size of its frame and caption boxes.
TEST_F(MenuTest, TheSizingBorderFollowsThePointer) {
    RECT r;
    GetWindowRect(window, &r);
    struct Case {
        const char *what;
        POINT grab;
        int dx, dy;
        RECT expected; // relative change of left, top, right, bottom
    } cases[] = {
        {"the right border", POINT{int16_t(r.right - 2), int16_t((r.top + r.bottom) / 2)}, 30, 10, RECT{0, 0, 30, 0}},
        {"the bottom-left corner", POINT{int16_t(r.left + 1), int16_t(r.bottom - 1)}, -20, 25, RECT{-20, 0, 0, 25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GetWindowRect(window, &r);
        POINT grab = c.grab;
        // The window's loop takes the moves and the release as its input.
        Then([&] { au::PointerMove(grab.x + c.dx / 2, grab.y + c.dy / 2); });
        Then([&] { au::PointerUp(grab.x + c.dx, grab.y + c.dy); });
        au::PointerDown(grab.x, grab.y);
        RECT after;
        GetWindowRect(window, &after);
        EXPECT_EQ(after.left - r.left, c.expected.left);
        EXPECT_EQ(after.top - r.top, c.expected.top);
        EXPECT_EQ(after.right - r.right, c.expected.right);
        EXPECT_EQ(after.bottom - r.bottom, c.expected.bottom);
        // The corners were found where the border was grabbed.
        cases[1].grab = POINT{int16_t(after.left + 1), int16_t(after.bottom - 1)};
    }
    // Dragged far past the left border: no narrower than the frame and three caption boxes.
    GetWindowRect(window, &r);
    Then([&] { au::PointerUp(r.left - 100, (r.top + r.bottom) / 2); });
    au::PointerDown(r.right - 2, (r.top + r.bottom) / 2);
    RECT after;
    GetWindowRect(window, &after);
    EXPECT_EQ(after.right - after.left, 2 * GetSystemMetrics(SM_CXFRAME) + 3 * GetSystemMetrics(SM_CXSIZE));
    EXPECT_EQ(after.right - after.left, GetSystemMetrics(SM_CXMINTRACK));
    std::string where;
    EXPECT_EQ(qvtest::StalePixels(&where), 0) << where;
}

TEST_F(MenuTest, MaximizeAndRestoreFromTheSystemMenu) {
    RECT before;
    GetWindowRect(window, &before);
    Then([&] { Keys("x"); });
    Keys("alt+space");
    Pump();
    EXPECT_TRUE(IsZoomed(window));
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN) + 2 * GetSystemMetrics(SM_CXFRAME))
        << "the sizing frame stands just outside the screen";
    std::vector<std::string> seen;
    Then([&] {
        seen = Texts(au::OpenMenus().front());
        Keys("r");
    });
    Keys("alt+space");
    Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"&Restore", "&Move (grey)", "&Size (grey)", "Mi&nimize", "Ma&ximize (grey)", "-",
                                              "&Close\tAlt+F4"}));
    EXPECT_FALSE(IsZoomed(window));
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, before.left);
    EXPECT_EQ(r.right, before.right);
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

// GetSystemMenu gives the window's own copy, which it may change; TRUE puts the standard one
// back.
TEST_F(MenuTest, AWindowChangesItsSystemMenuAndPutsItBack) {
    HMENU sys = GetSystemMenu(window, FALSE);
    ASSERT_NE(sys, HMENU{});
    EXPECT_EQ(GetSystemMenu(window, FALSE), sys);
    AppendMenu(sys, MF_STRING, 0x1230, "&Always on Top");
    Then([&] { Keys("a"); });
    Keys("alt+space");
    Pump();
    EXPECT_EQ(Commands(WM_SYSCOMMAND).back(), 0x1230u) << "an item of the system menu comes as WM_SYSCOMMAND";
    EXPECT_EQ(GetSystemMenu(window, TRUE), HMENU{});
    EXPECT_FALSE(IsMenu(sys));
    HMENU fresh = GetSystemMenu(window, FALSE);
    EXPECT_EQ(GetMenuItemCount(fresh), 7);
}

} // namespace
} // namespace menutest
