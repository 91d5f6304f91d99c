// The menu bar worked as a person works it, by the pointer and by the keys: each row of the
// table is one way to reach (or not reach) a command, and what the window is told. After
// every row no popup is left open, the mouse is free and nothing stale stays on the screen.
#include "menu_fixture.h"

namespace menutest {
namespace {

struct Action {
    const char *what;
    std::function<void(MenuTest &)> act;
    std::vector<WPARAM> commands; // the WM_COMMAND ids the window gets, in order
};

void PrintTo(const Action &a, std::ostream *os) { *os << a.what; }

class MenuActions : public MenuTest, public ::testing::WithParamInterface<Action> {};

TEST_P(MenuActions, ReachTheirCommandAndLeaveNothingOpen) {
    GetParam().act(*this);
    Pump();
    EXPECT_EQ(Commands(), GetParam().commands);
    EXPECT_TRUE(au::OpenMenus().empty()) << "a popup is still open";
    EXPECT_EQ(GetCapture(), HWND{});
    for (const auto &item : au::MenuBar(window))
        EXPECT_FALSE(item.selected) << item.text << " is still highlighted";
    std::string where;
    EXPECT_EQ(qvtest::StalePixels(&where), 0) << "stale pixels at " << where;
}

const Action kActions[] = {
    {"a click on File then on Exit",
     [](MenuTest &t) {
         t.Then([&t] { t.Click(t.OpenItem("E&xit").rect); });
         t.Click(t.BarItem("&File"));
     },
     {IDM_EXIT}},
    {"a press on Edit dragged down to Copy and released there",
     [](MenuTest &t) {
         t.Then([&t] {
             POINT p = Centre(t.OpenItem("&Copy\tCtrl+Ins").rect);
             au::PointerMove(p.x, p.y);
             au::PointerUp(p.x, p.y);
         });
         POINT bar = Centre(t.BarItem("&Edit"));
         au::PointerDown(bar.x, bar.y);
     },
     {IDM_COPY}},
    {"Alt+F and the letter x", [](MenuTest &t) {
         t.Then([&t] { t.Keys("x"); });
         t.Keys("alt+f");
     },
     {IDM_EXIT}},
    {"F10, Right, Enter, Down and Enter",
     [](MenuTest &t) {
         for (const char *k : {"right", "enter", "down", "enter"})
             t.Then([&t, k] { t.Keys(k); });
         t.Keys("f10");
     },
     {IDM_WRAP}},
    {"Alt alone, Down and Up to Exit, Enter",
     [](MenuTest &t) {
         for (const char *k : {"down", "up", "enter"})
             t.Then([&t, k] { t.Keys(k); });
         t.Keys("alt");
     },
     {IDM_EXIT}},
    {"Alt+E, F for the submenu, L", [](MenuTest &t) {
         for (const char *k : {"f", "l"})
             t.Then([&t, k] { t.Keys(k); });
         t.Keys("alt+e");
     },
     {IDM_FONT_LARGE}},
    {"clicks on Edit, Font and Large",
     [](MenuTest &t) {
         t.Then([&t] { t.Click(t.OpenItem("&Font").rect); });
         t.Then([&t] { t.Click(t.OpenItem("&Large").rect); });
         t.Click(t.BarItem("&Edit"));
     },
     {IDM_FONT_LARGE}},
    {"Alt+E, Right to the Font submenu is no way: Right goes on to About", [](MenuTest &t) {
         for (const char *k : {"right", "enter"})
             t.Then([&t, k] { t.Keys(k); });
         t.Keys("alt+e"); // Copy is selected: it has no submenu, so Right moves along the bar
     },
     {IDM_ABOUT}},
    {"a click on the greyed Print Topic does nothing, Esc twice leaves",
     [](MenuTest &t) {
         t.Then([&t] { t.Click(t.OpenItem("&Print Topic").rect); });
         t.Then([&t] {
             EXPECT_EQ(au::OpenMenus().size(), 1u) << "the menu stays open";
             t.Keys("esc");
         });
         t.Then([&t] {
             EXPECT_TRUE(au::OpenMenus().empty()) << "Esc closes the popup";
             t.Keys("esc");
         });
         t.Click(t.BarItem("&File"));
     },
     {}},
    {"Alt+F, P on the greyed item, Esc", [](MenuTest &t) {
         t.Then([&t] { t.Keys("p"); });
         t.Then([&t] { t.Keys("esc"); });
         t.Then([&t] { t.Keys("esc"); });
         t.Keys("alt+f");
     },
     {}},
    {"a click on File, then one on the window's client area", [](MenuTest &t) {
         t.Then([&t] {
             RECT r;
             GetWindowRect(t.window, &r);
             au::PointerClick(r.right - 40, r.bottom - 40);
         });
         t.Click(t.BarItem("&File"));
     },
     {}},
    {"a click on the open File again closes it", [](MenuTest &t) {
         t.Then([&t] { t.Click(t.BarItem("&File")); });
         t.Click(t.BarItem("&File"));
     },
     {}},
    {"a click on About, an item without a popup", [](MenuTest &t) { t.Click(t.BarItem("&About")); }, {IDM_ABOUT}},
    {"Alt and a letter no item has", [](MenuTest &t) { t.Keys("alt+q"); }, {}},
    {"Ctrl+O, an accelerator", [](MenuTest &t) { t.Keys("ctrl+o"); }, {IDM_OPEN}},
    {"Ctrl+Insert and F1, accelerators of grey keys and function keys", [](MenuTest &t) {
         t.Keys("ctrl+insert");
         t.Keys("f1");
     },
     {IDM_COPY, IDM_ABOUT}},
    {"Ctrl+Shift+P, the accelerator of the greyed Print Topic", [](MenuTest &t) { t.Keys("ctrl+shift+p"); }, {}},
    {"Ctrl+Shift+P once Print Topic is enabled, and the same letters by the menu", [](MenuTest &t) {
         EnableMenuItem(GetMenu(t.window), IDM_PRINT, MF_BYCOMMAND | MF_ENABLED);
         t.Keys("ctrl+shift+p");
         t.Then([&t] { t.Keys("p"); });
         t.Keys("alt+f");
     },
     {IDM_PRINT, IDM_PRINT}},
    {"Ctrl+W, a character accelerator", [](MenuTest &t) { t.Keys("ctrl+w"); }, {IDM_WRAP}},
    {"Shift+O is no accelerator (Ctrl+O is)", [](MenuTest &t) { t.Keys("shift+o"); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Ways, MenuActions, ::testing::ValuesIn(kActions),
                         [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

// What the window hears on the way: WM_INITMENU with its bar, WM_INITMENUPOPUP with the popup
// and its place, WM_MENUSELECT for what is highlighted and at the end 0xFFFF; an accelerator
// sends WM_COMMAND with 1 in the high word of lParam, a menu 0.
TEST_F(MenuTest, TheWindowHearsTheMenuMessagesInWindowsOrder) {
    HMENU bar = GetMenu(window);
    HMENU edit = GetSubMenu(bar, 1);
    Then([&] { Keys("enter"); }); // Copy, selected as the popup opened by the keys
    Keys("alt+e");
    Pump();
    // Alt+E itself comes as WM_SYSCOMMAND SC_KEYMENU with the letter.
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front().msg, UINT(WM_SYSCOMMAND));
    EXPECT_EQ(Messages().front().wParam & 0xFFF0, WPARAM(SC_KEYMENU));
    EXPECT_EQ(Messages().front().lParam, 'e');
    Messages().erase(Messages().begin());
    std::vector<UINT> order;
    for (const Heard &h : Messages())
        if (order.empty() || order.back() != h.msg)
            order.push_back(h.msg);
    EXPECT_EQ(order, (std::vector<UINT>{WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND}));
    ASSERT_GE(Messages().size(), 5u);
    EXPECT_EQ(HMENU(Messages()[0].wParam), bar);
    auto popup = std::find_if(Messages().begin(), Messages().end(), [](const Heard &h) { return h.msg == WM_INITMENUPOPUP; });
    ASSERT_NE(popup, Messages().end());
    EXPECT_EQ(HMENU(popup->wParam), edit);
    EXPECT_EQ(LOWORD(popup->lParam), 1) << "the place of Edit on the bar";
    EXPECT_EQ(HIWORD(popup->lParam), FALSE) << "not the system menu";
    auto copy = std::find_if(Messages().begin(), Messages().end(),
                             [](const Heard &h) { return h.msg == WM_MENUSELECT && h.wParam == IDM_COPY; });
    ASSERT_NE(copy, Messages().end());
    EXPECT_EQ(HMENU(HIWORD(copy->lParam)), edit);
    EXPECT_TRUE(LOWORD(copy->lParam) & MF_HILITE);
    auto closed = std::find_if(Messages().begin(), Messages().end(),
                               [](const Heard &h) { return h.msg == WM_MENUSELECT && LOWORD(h.lParam) == 0xFFFF; });
    EXPECT_NE(closed, Messages().end()) << "the menu's end";
    EXPECT_EQ(Messages().back().lParam, 0) << "a menu's WM_COMMAND";

    Messages().clear();
    Keys("ctrl+o");
    Pump();
    ASSERT_EQ(Commands(), std::vector<WPARAM>{IDM_OPEN});
    auto command = std::find_if(Messages().begin(), Messages().end(), [](const Heard &h) { return h.msg == WM_COMMAND; });
    EXPECT_EQ(HIWORD(command->lParam), 1) << "an accelerator's WM_COMMAND";
    EXPECT_EQ(Messages().front().msg, UINT(WM_INITMENU)) << "the menu is readied before its command";
}

// The window may ready its popup at WM_INITMENUPOPUP: what it greys there cannot be chosen,
// neither from the menu nor by its accelerator.
TEST_F(MenuTest, WhatTheWindowGreysAsThePopupOpensCannotBeChosen) {
    HMENU bar = GetMenu(window);
    EnableMenuItem(bar, IDM_PRINT, MF_BYCOMMAND | MF_ENABLED);
    struct Greyer {
        static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
            if (msg == WM_INITMENUPOPUP)
                EnableMenuItem(HMENU(wParam), IDM_OPEN, MF_BYCOMMAND | MF_GRAYED);
            return OwnerProc(hwnd, msg, wParam, lParam);
        }
    };
    SubclassWindowProc(window, Greyer::Proc);
    Then([&] { Keys("o"); });
    Then([&] { Keys("p"); });
    Keys("alt+f");
    Keys("ctrl+o");
    Pump();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{IDM_PRINT});
}

} // namespace
} // namespace menutest
