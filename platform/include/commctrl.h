// The common controls a Windows 95 program uses beyond the standard ones, as the stand-in
// offers them to 16-bit code: the tab control and the progress bar, with the messages,
// notifications and records of their documented interface. The classes are registered with
// the standard controls (InitCommonControls is there for programs that call it, and does
// nothing more). A control tells its parent of events with WM_NOTIFY: wParam is the
// control's id, lParam points to an NMHDR (or a larger record that starts with one).
#pragma once

#include "windows.h"

extern "C" {

void InitCommonControls(void);

#define WM_NOTIFY 0x004E

typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT idFrom;
    UINT code;
} NMHDR, *LPNMHDR;

// ---- the tab control ----
#define WC_TABCONTROL "SysTabControl"

#define TCS_FOCUSNEVER 0x8000L

#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEM (TCM_FIRST + 5)
#define TCM_SETITEM (TCM_FIRST + 6)
#define TCM_INSERTITEM (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)

#define TCIF_TEXT 0x0001
#define TCIF_PARAM 0x0008

typedef struct tagTC_ITEM {
    UINT mask;
    UINT lpReserved1;
    UINT lpReserved2;
    LPSTR pszText;
    int cchTextMax; // TCM_GETITEM: the size of pszText's buffer
    int iImage;
    LPARAM lParam;
} TC_ITEM, *LPTC_ITEM;

#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM 0x0006

typedef struct tagTC_HITTESTINFO {
    POINT pt;
    UINT flags;
} TC_HITTESTINFO, *LPTC_HITTESTINFO;

#define TCN_FIRST (0U - 550U)
#define TCN_KEYDOWN ((UINT)(TCN_FIRST - 0))
#define TCN_SELCHANGE ((UINT)(TCN_FIRST - 1))
#define TCN_SELCHANGING ((UINT)(TCN_FIRST - 2))

// ---- the progress bar ----
#define PROGRESS_CLASS "msctls_progress"

#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)

typedef struct tagPBRANGE {
    int iLow;
    int iHigh;
} PBRANGE, *LPPBRANGE;

} // extern "C"
