// The menu functions as a program calls them: a menu from the module's template as qvrc
// compiled it, the changes of items by command and by position with the states they answer,
// a window's bar set and taken away (its client area follows), menus going with their
// window.
#include "menu_fixture.h"

namespace menutest {
namespace {

std::string Text(HMENU menu, UINT item, UINT by) {
    char text[64] = "";
    GetMenuString(menu, item, text, sizeof text, by);
    return text;
}

TEST_F(MenuTest, AMenuFromTheTemplateHoldsItsPopupsItemsAndStates) {
    HMENU bar = LoadMenu(lib, "main"); // names without regard to case
    ASSERT_NE(bar, HMENU{});
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(Text(bar, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(GetMenuItemID(bar, 0), UINT(-1)) << "a popup item has no id";
    EXPECT_EQ(GetMenuItemID(bar, 2), UINT(IDM_ABOUT));
    HMENU file = GetSubMenu(bar, 0), edit = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(Text(file, IDM_OPEN, MF_BYCOMMAND), "&Open...\tCtrl+O");
    EXPECT_EQ(GetMenuState(file, IDM_PRINT, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), UINT(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(bar, IDM_WRAP, MF_BYCOMMAND), UINT(MF_CHECKED)) << "found in a popup by command";
    EXPECT_EQ(GetMenuState(edit, 2, MF_BYPOSITION), UINT(MF_POPUP | (2 << 8))) << "Font: a popup of two items";
    EXPECT_EQ(GetMenuItemID(GetSubMenu(edit, 2), 1), UINT(IDM_FONT_LARGE));
    EXPECT_EQ(GetSubMenu(bar, 2), HMENU{});
    EXPECT_EQ(LoadMenu(lib, "NONE"), HMENU{});
    EXPECT_EQ(LoadAccelerators(lib, "NONE"), HACCEL{});
    DestroyMenu(bar);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file)) << "its popups go with it";
}

TEST_F(MenuTest, ItemsChangeByCommandAndByPositionAndAnswerTheirOldState) {
    HMENU m = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(m, MF_STRING, 10, "&Ten"));
    ASSERT_TRUE(AppendMenu(m, MF_STRING | MF_GRAYED, 30, "T&hirty"));
    ASSERT_TRUE(InsertMenu(m, 30, MF_BYCOMMAND | MF_STRING, 20, "T&wenty")) << "before the item 30";
    ASSERT_TRUE(InsertMenu(m, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(InsertMenu(m, 99, MF_BYPOSITION | MF_STRING, 40, "Forty")) << "past the end: appended";
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(m); ++i)
        ids.push_back(GetMenuItemID(m, i));
    EXPECT_EQ(ids, (std::vector<UINT>{0, 10, 20, 30, 40}));

    EXPECT_EQ(CheckMenuItem(m, 20, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(m, 20, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(m, 30, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(m, 4, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(CheckMenuItem(m, 77, MF_BYCOMMAND | MF_CHECKED), -1) << "no such item";
    EXPECT_EQ(EnableMenuItem(m, 9, MF_BYPOSITION | MF_GRAYED), -1);

    ASSERT_TRUE(ModifyMenu(m, 10, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 11, "&Eleven"));
    EXPECT_EQ(Text(m, 11, MF_BYCOMMAND), "&Eleven");
    EXPECT_EQ(GetMenuState(m, 11, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_FALSE(ModifyMenu(m, 10, MF_BYCOMMAND, 12, "x")) << "10 is no more";

    HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 50, "Fifty");
    ASSERT_TRUE(AppendMenu(m, MF_POPUP, sub, "&More"));
    EXPECT_FALSE(AppendMenu(m, MF_POPUP, 0x7777, "&Bad")) << "no such popup";
    ASSERT_TRUE(RemoveMenu(m, 5, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub)) << "RemoveMenu keeps the popup";
    AppendMenu(m, MF_POPUP, sub, "&More");
    ASSERT_TRUE(DeleteMenu(m, 5, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub)) << "DeleteMenu destroys it";
    EXPECT_TRUE(DeleteMenu(m, 40, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(m), 4);
    EXPECT_FALSE(DeleteMenu(m, 40, MF_BYCOMMAND));
    DestroyMenu(m);
}

TEST_F(MenuTest, TheBarSetAndTakenAwayGivesTheClientAreaItsRow) {
    RECT with;
    GetClientRect(window, &with);
    HMENU bar = GetMenu(window);
    ASSERT_NE(bar, HMENU{});
    ASSERT_TRUE(SetMenu(window, HMENU{}));
    RECT without;
    GetClientRect(window, &without);
    EXPECT_EQ(without.bottom, with.bottom + GetSystemMetrics(SM_CYMENU));
    EXPECT_TRUE(au::MenuBar(window).empty());
    EXPECT_EQ(qvtest::StalePixels(), 0) << "the bar's row shows the client area now";
    ASSERT_TRUE(SetMenu(window, bar));
    GetClientRect(window, &without);
    EXPECT_EQ(without.bottom, with.bottom);

    // A change to the bar's items shows once DrawMenuBar is called.
    AppendMenu(bar, MF_STRING, 999, "&Window");
    DrawMenuBar(window);
    EXPECT_EQ(au::MenuBar(window).size(), 4u);
    EXPECT_GT(Count(BarItem("&Window"), kBlack), 10);
    EXPECT_EQ(qvtest::StalePixels(), 0);

    // A child window has no bar (its hMenu is its id).
    HWND child = CreateWindow("MenuOwner", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, window, HMENU(7),
                              HINSTANCE{}, nullptr);
    EXPECT_FALSE(SetMenu(child, bar));
    EXPECT_EQ(GetMenu(child), HMENU{});

    // The bar and the system menu go with their window.
    HMENU sys = GetSystemMenu(window, FALSE);
    DestroyWindow(window);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(sys));
}

// A class may name its menu: a top-level window of the class gets it as its bar.
TEST_F(MenuTest, AClassMenuBecomesTheBarOfItsWindows) {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = lib;
    wc.lpszMenuName = "MAIN";
    wc.lpszClassName = "WithMenu";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = CreateWindow("WithMenu", "Class menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND{},
                          HMENU{}, lib, nullptr);
    ASSERT_NE(w, HWND{});
    EXPECT_EQ(au::MenuBar(w).size(), 3u);
}

} // namespace
} // namespace menutest
