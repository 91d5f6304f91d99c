// Menus inside the stand-in: the menu records (menus.cpp), the layout of a window's bar and
// of popups (menu_layout.cpp), their drawing (gdi/menu_look.cpp), the system menu
// (system_menu.cpp), tracking a menu with the mouse and the keys (menu_track.cpp), and the
// part DefWindowProc plays (menu_keys.cpp).
#pragma once

#include "window_internal.h"

#include <win16/menu.h>

#include <string>
#include <vector>

namespace win16::internal {

struct MenuItem {
    UINT flags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, MF_MENUBREAK,
                    // MF_MENUBARBREAK, MF_HELP, MF_HILITE, MF_BITMAP, MF_OWNERDRAW
    WORD id = 0;
    HMENU popup{};
    std::string text;
    RECT rect{}; // laid out: in a bar from the bar's top-left corner, in a popup its client area
};

struct Menu {
    HMENU handle{};
    bool popup = false;  // made by CreatePopupMenu (or a popup of a template)
    bool system = false; // a system menu (its items carry SC_ commands)
    std::vector<MenuItem> items;
    int shortcutColumn = 0; // laid out popup: where the accelerators' names begin, from an item's left
};

// nullptr for 0 or a handle that is no (longer a) menu.
Menu *FindMenu(HMENU menu);
// The item by command (searching popups too: *owner tells the menu that holds it) or by
// position; nullptr when there is none.
MenuItem *FindMenuItem(HMENU menu, UINT item, UINT byFlags, HMENU *owner = nullptr);
// The underlined letter of an item's text (after a single '&'), in lower case; 0 for none.
char MnemonicOf(const std::string &text);

// ---- layout (menu_layout.cpp) ----
// Lays the window's bar out for its width (items in rows, MF_MENUBREAK starts a row, MF_HELP
// puts the item and those after it at the right end) and keeps its height in the window's
// record (each row SM_CYMENU pixels, its last pixel row the line under the bar).
void LayOutMenuBar(HWND hwnd);
// The bar's top-left corner in window coordinates (below the caption).
POINT MenuBarOrigin(const Window &w);
// The item of the bar under a screen point, -1 for none.
int MenuBarItemAt(HWND hwnd, POINT screen);
// An item of the bar on the screen.
RECT MenuBarItemOnScreen(HWND hwnd, int index);
// The system-menu box of a caption on the screen (empty when the window has none).
RECT SystemBoxOnScreen(HWND hwnd);
// Lays a popup out (item rectangles in its client area); answers its window's size.
SIZE LayOutPopup(Menu &menu);
// The item of a laid-out popup at a client point, -1 for none.
int PopupItemAt(const Menu &menu, POINT client);
// The text of an item before its tab (or \a), and what follows it (the accelerator's name).
std::string ItemLabel(const std::string &text);
std::string ItemShortcut(const std::string &text);

// ---- drawing (gdi/menu_look.cpp) ----
// The window's bar, on a device context of the whole window (its frame); the system-menu box
// inverted while its menu is tracked.
void DrawMenuBarLook(HWND hwnd, HDC windowDc);
// The face of a popup window: border, items, the selected one highlighted.
void DrawPopupLook(HDC dc, const Menu &menu, const RECT &client, int selected);

// ---- the system menu (system_menu.cpp) ----
// The menu the window's system-menu box opens: its own copy (GetSystemMenu), else one made
// for its style now (Restore, Move, Size, Maximize, Close), greyed as its state asks.
HMENU SystemMenuFor(HWND hwnd);
// The window's style has a system menu.
bool HasSystemMenu(HWND hwnd);
// WM_SYSCOMMAND's work in DefWindowProc (SC_MOVE, SC_SIZE, SC_MAXIMIZE, SC_RESTORE, SC_CLOSE,
// SC_MOUSEMENU, SC_KEYMENU); false for a command it does not know.
bool SystemCommand(HWND hwnd, WPARAM command, LPARAM lParam);

// ---- tracking (menu_track.cpp) ----
// SC_MOUSEMENU: a press on the bar (HTMENU) or on the system-menu box (HTSYSMENU).
void TrackMenuFromMouse(HWND hwnd, LRESULT hit, POINT screen);
// SC_KEYMENU: Alt or F10 alone (key 0), Alt+Space (' '), Alt with a letter.
void TrackMenuFromKey(HWND hwnd, char key);
// The popup windows of the menu being tracked, top first (automation reads them).
std::vector<HWND> OpenPopupWindows();
// The menu that a popup window shows, and its selected item (-1 for none).
HMENU PopupWindowMenu(HWND popup);
int PopupWindowSelection(HWND popup);
// The selected item of a window's bar while its menu is tracked (-1: none, -2: the
// system-menu box).
int TrackedBarSelection(HWND hwnd);

// ---- DefWindowProc (menu_keys.cpp) ----
// The keys and presses DefWindowProc turns into menus and system commands; false for a
// message it leaves alone.
bool MenuDefaultProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result);

// A new top-level window's bar (CreateWindow's hMenu or its class's menu), laid out, without
// the messages SetMenu sends.
void SetWindowBar(HWND hwnd, HMENU menu);

// A window goes: its bar and system menu go with it.
void DestroyWindowMenus(HWND hwnd);

} // namespace win16::internal
