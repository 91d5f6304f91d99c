// USER: menus (the menu bar of a window, popup menus, the system menu), accelerators and
// the state of the keys. Numbers and flags are those of Windows 3.1.
#pragma once

#include "user.h"

extern "C" {

// ---- messages ----
#define WM_INITMENU 0x0116      // wParam: the menu about to open (the bar, or the system menu)
#define WM_INITMENUPOPUP 0x0117 // wParam: the popup; LOWORD(lParam) its place, HIWORD TRUE for the system menu
#define WM_MENUSELECT 0x011F    // wParam: item id (a popup's handle); LOWORD(lParam) MF_ flags, HIWORD the menu
#define WM_MENUCHAR 0x0120      // wParam: the letter; LOWORD(lParam) MF_POPUP or MF_SYSMENU, HIWORD the menu
#define WM_ENTERIDLE 0x0121
// The answer to WM_MENUCHAR, in its high word: 0 beep, 1 close the menu, 2 choose the item
// whose place is the low word.
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2

// ---- menu flags ----
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_USECHECKBITMAPS 0x0200
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_UNHILITE 0x0000
#define MF_HILITE 0x0080
#define MF_SYSMENU 0x2000
#define MF_HELP 0x4000
#define MF_MOUSESELECT 0x8000
#define MF_END 0x0080 // in a menu template: the last item of its menu

#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008

HMENU CreateMenu(void);
HMENU CreatePopupMenu(void);
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
// For MF_POPUP, idNewItem is the popup's HMENU; for MF_SEPARATOR the text is not used.
BOOL AppendMenu(HMENU hMenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
BOOL InsertMenu(HMENU hMenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
BOOL ModifyMenu(HMENU hMenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
BOOL DeleteMenu(HMENU hMenu, UINT idItem, UINT fuFlags); // destroys the popup of the item
BOOL RemoveMenu(HMENU hMenu, UINT idItem, UINT fuFlags); // keeps it
// Both answer the item's previous state (MF_CHECKED / MF_UNCHECKED, MF_ENABLED / MF_GRAYED /
// MF_DISABLED), or -1 when there is no such item.
BOOL CheckMenuItem(HMENU hMenu, UINT idCheckItem, UINT uCheck);
BOOL EnableMenuItem(HMENU hMenu, UINT idEnableItem, UINT uEnable);
BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT idHiliteItem, UINT fuHilite);
// The item's flags (for a popup item, the count of its items in the high byte); -1 for none.
UINT GetMenuState(HMENU hMenu, UINT idItem, UINT fuFlags);
int GetMenuString(HMENU hMenu, UINT idItem, LPSTR lpsz, int cbMax, UINT fuFlags);
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int pos); // -1 for a popup item or no item
HMENU GetSubMenu(HMENU hMenu, int pos);
DWORD GetMenuCheckMarkDimensions(void);

// The menu bar of a top-level window.
BOOL SetMenu(HWND hWnd, HMENU hMenu);
HMENU GetMenu(HWND hWnd);
void DrawMenuBar(HWND hWnd);
// The window's own copy of the system menu (bRevert FALSE), which it may change; TRUE puts
// the standard one back and answers 0.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
// Shows a popup menu at a screen point and tracks it until the person chooses or cancels;
// the choice comes to hWnd as a posted WM_COMMAND.
BOOL TrackPopupMenu(HMENU hMenu, UINT fuFlags, int x, int y, int nReserved, HWND hWnd,
                    const RECT *lprc);

// ---- accelerators ----
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
// A key of the table: WM_COMMAND (WM_SYSCOMMAND for an item of the system menu) is sent to
// hWnd with HIWORD(lParam) 1, and the answer is TRUE (the message is not to be dispatched).
int TranslateAccelerator(HWND hWnd, HACCEL hAccel, LPMSG lpMsg);

// ---- keys ----
// Negative while the key is down; bit 0 toggles at each press. GetKeyState tells how the
// key was when the message being handled was taken from the queue, GetAsyncKeyState how it
// is now.
int GetKeyState(int nVirtKey);
int GetAsyncKeyState(int nVirtKey);

} // extern "C"
