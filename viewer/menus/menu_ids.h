// The ids of the help window's menu commands and of the viewer's own dialogs, shared by the
// resource script (winhelp.rc) and the code.
#pragma once

// The standard items of the bar (winhelp.rc's WINHELP menu).
#define IDM_OPEN 0x0101
#define IDM_PRINT_TOPIC 0x0102
#define IDM_EXIT 0x0103
#define IDM_COPY 0x0201
#define IDM_BOOKMARK_DEFINE 0x0301
#define IDM_ALWAYS_ON_TOP 0x0401
#define IDM_ABOUT 0x0402
// The Bookmark menu's list: "&1 name" ... "&9 name", then "&More..." (bookmark_menu.cpp).
#define IDM_BOOKMARK_FIRST 0x0310
#define IDM_BOOKMARK_LAST 0x0318
#define IDM_BOOKMARK_MORE 0x0319
// Items that a help file adds (AppendItem, InsertItem) take ids from here up.
#define IDM_AUTHOR_FIRST 0x1000
#define IDM_AUTHOR_LAST 0x7FFF

// The bookmark dialogs (bookmark_dialogs.dlg).
#define IDC_BOOKMARK_NAME 101
#define IDC_BOOKMARK_LIST 102
#define IDC_BOOKMARK_DELETE 103
