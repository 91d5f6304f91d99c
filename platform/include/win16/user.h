// USER: window classes, windows, messages, the dialog manager, the standard controls,
// cursors, message boxes. Message numbers and constants are those of Windows 3.1.
#pragma once

#include "types.h"

extern "C" {

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// ---- window messages ----
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLOR 0x0019
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_USER 0x0400

// WM_SYSCOMMAND: the system menu's commands (the low four bits of wParam are the system's).
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_ICON SC_MINIMIZE
#define SC_ZOOM SC_MAXIMIZE

// WM_SIZE: what happened to the window (wParam).
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_GETMINMAXINFO (lParam points to it): the size and place a maximized window takes and
// the least and greatest size a person can give it with its border.
typedef struct tagMINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
} MINMAXINFO, *LPMINMAXINFO;

// WM_NCHITTEST answers: what part of a window lies under a screen point.
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTREDUCE HTMINBUTTON
#define HTMAXBUTTON 9
#define HTZOOM HTMAXBUTTON
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20 // Windows 95: the close box of a caption

#define MK_LBUTTON 0x0001

// Virtual keys. Letters and digits are their capital ASCII codes ('A' ... 'Z', '0' ... '9').
#define VK_LBUTTON 0x01
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12 // the Alt key
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21 // Page Up
#define VK_NEXT 0x22  // Page Down
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B

// ---- window styles ----
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW                                                                          \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TOPMOST 0x00000008L

#define CW_USEDEFAULT ((int16_t)0x8000)

// ---- class styles ----
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_PARENTDC 0x0080
#define CS_GLOBALCLASS 0x4000

// What RegisterClass takes and GetClassInfo fills in. cbWndExtra reserves bytes in each window of
// the class, reached by GetWindowWord and GetWindowLong with offsets from 0. By convention
// hbrBackground may hold a COLOR_ index plus one instead of a brush; the one is added because
// COLOR_SCROLLBAR is 0, which would read as no brush.
struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// The creation record handed to WM_NCCREATE and WM_CREATE through lParam.
struct CREATESTRUCT {
    void *lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Height comes before width and y before x, the reverse of CreateWindow's parameters, so an
    // initializer by position must follow this order.
    int16_t cy;
    int16_t cx;
    int16_t y;
    int16_t x;
    // Signed, while CreateWindow takes the style as a DWORD: with WS_POPUP set the value is
    // negative. Test bits with & and do not compare by size.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCT *LPCREATESTRUCT;

// One queue entry. A message from PostAppMessage has hwnd 0, so DispatchMessage has no window to
// give it to; the loop that takes it must handle it itself.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG *LPMSG;

// An atom of 0 means that the class was not registered.
ATOM RegisterClass(const WNDCLASS *lpWndClass);
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, WNDCLASS *lpWndClass);
int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);

// For a child window hMenu carries the control's id, the number that GetDlgItem and WM_COMMAND
// use. HMENU is a distinct type, so the id needs a cast. lpParam reaches the window procedure as
// lpCreateParams.
HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                  void *lpParam);
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                    int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                    HINSTANCE hInstance, void *lpParam);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
HWND GetParent(HWND hWnd);
HWND GetWindow(HWND hWnd, UINT uCmd);
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
// Tells under which task the window's procedure runs, since messages are handled as the task that
// created the window.
HTASK GetWindowTask(HWND hWnd);

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
// Answers whether the window was visible before the call, not whether the call succeeded.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
void SetWindowText(HWND hWnd, LPCSTR lpString);
// nMaxCount includes the terminating zero, so a caller needs GetWindowTextLength + 1 characters
// for the whole text.
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);
void GetWindowRect(HWND hWnd, LPRECT lpRect);
void GetClientRect(HWND hWnd, LPRECT lpRect);
// Converts the point in place. POINT holds 16-bit coordinates, so wider values must be brought
// into that range first.
void ClientToScreen(HWND hWnd, LPPOINT lpPoint);
void ScreenToClient(HWND hWnd, LPPOINT lpPoint);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND hWndParent, POINT pt);

// These stand in place of a window in hWndInsertAfter. HWND_TOP equals 0, the "none" handle, so
// passing 0 without SWP_NOZORDER moves the window to the top.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)0xFFFF)
#define HWND_NOTOPMOST ((HWND)0xFFFE)
// Most of these flags switch something off, so flags of 0 move, size, reorder and activate at
// once. SWP_NOMOVE | SWP_NOZORDER (0x0006) ignores X, Y and hWndInsertAfter and applies only the
// new size, though it still activates.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
void MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
HWND SetFocus(HWND hWnd);
HWND GetFocus(void);
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow(void);
BOOL BringWindowToTop(HWND hWnd);
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);
// While a window holds the capture, mouse input goes to it in client coordinates wherever the
// pointer is. Pair this with ReleaseCapture, or other windows get no mouse input.
HWND SetCapture(HWND hWnd);
void ReleaseCapture(void);
HWND GetCapture(void);

// Negative offsets name values the system keeps for each window; offsets from 0 address the
// cbWndExtra bytes. GWL_ values go with the Long functions and GWW_ values with the Word
// functions.
#define GWL_WNDPROC (-4)
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
// An offset into a dialog's own extra bytes. A dialog procedure stores a message result here with
// SetWindowLong and then answers TRUE.
#define DWL_MSGRESULT 0
// Carries 32 bits, which cannot hold a 64-bit procedure address; GetWindowProc and
// SubclassWindowProc exist for that.
LONG GetWindowLong(HWND hWnd, int nIndex);
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
WORD GetWindowWord(HWND hWnd, int nIndex);
WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord);
// Window procedures are pointers; these read and change them whole.
WNDPROC GetWindowProc(HWND hWnd);
WNDPROC SubclassWindowProc(HWND hWnd, WNDPROC proc);
// A subclassing procedure passes on the messages it does not handle through this, giving the
// procedure that was in place before it.
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// ---- messages and queues ----
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PostAppMessage(HTASK hTask, UINT Msg, WPARAM wParam, LPARAM lParam);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL TranslateMessage(const MSG *lpMsg);
LONG DispatchMessage(const MSG *lpMsg);
void PostQuitMessage(int nExitCode);
LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL InSendMessage(void);
DWORD GetMessageTime(void);

// ---- timers and the clock ----
// A timer falls due every uElapse milliseconds of the clock (GetTickCount); its task then gets
// WM_TIMER (wParam the id, lParam the procedure) once its queue holds nothing else, and
// DispatchMessage calls the procedure, when there is one, instead of the window procedure.
// Without a window the id is made anew and answered; with one, SetTimer with the same window
// and id replaces the timer. KillTimer answers FALSE for a timer that does not run.
typedef void (*TIMERPROC)(HWND hwnd, UINT msg, UINT idEvent, DWORD dwTime);
UINT SetTimer(HWND hWnd, UINT nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT uIDEvent);
// The milliseconds the clock has run (see win16/host.h: virtual time in tests and scripts).
DWORD GetTickCount(void);
DWORD GetCurrentTime(void);

// ---- the caret ----
// One caret on the screen, owned by one window: a rectangle (width 0: SM_CXBORDER wide, height
// 0: SM_CYBORDER high) at a point of the owner's client area, drawn inverted and blinking
// every GetCaretBlinkTime() milliseconds while its hide count is 0 and the owner is shown.
// CreateCaret makes it hidden (ShowCaret shows it) and destroys any other caret; the owner's
// destruction destroys it. HideCaret and ShowCaret count (the caret shows when each HideCaret
// has had its ShowCaret); both answer nothing for a window that owns no caret (0: the
// owner, whoever it is). A bitmap shape is drawn as the rectangle of its size.
void CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
void DestroyCaret(void);
void SetCaretPos(int X, int Y);
void GetCaretPos(LPPOINT lpPoint);
void ShowCaret(HWND hWnd);
void HideCaret(HWND hWnd);
void SetCaretBlinkTime(UINT uMSeconds);
UINT GetCaretBlinkTime(void);

// ---- system metrics and colours ----
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXSIZE 30 // the system-menu, minimize and maximize boxes of a caption
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34 // the least size a sizing border gives a window
#define SM_CYMINTRACK 35
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXEDGE 45 // Windows 95: the width of a three-dimensional edge (0 on Windows 3.1)
#define SM_CYEDGE 46
int GetSystemMetrics(int nIndex);

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
// Windows 95's names and its colours of three-dimensional elements (0 on Windows 3.1).
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT
// The colours of the default scheme: Windows 3.1's, or on a Windows 95 stand-in (a version
// from 3.53 on) Windows 95's, with the 3-D colours above.
DWORD GetSysColor(int nIndex);

// ---- dialog manager ----
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Returns only after EndDialog, with that call's nResult, or -1 when the dialog could not be
// created. If input runs out, NoInput leaves through this call instead of a result. A template
// known by number is given with MAKEINTRESOURCE.
int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc);
// dwInitParam arrives as lParam of WM_INITDIALOG. It is pointer-wide, so the address of a caller's
// structure can be passed whole; the caller's stack frame lives until the dialog ends.
int DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                   DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc);
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                       DLGPROC lpDialogFunc, LPARAM dwInitParam);
// For dialogs opened by DialogBox or DialogBoxParam. One made by CreateDialog has no modal loop to
// end and is closed with DestroyWindow.
void EndDialog(HWND hDlg, int nResult);
LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
// Call it in the message loop before TranslateMessage and DispatchMessage, and skip both when it
// answers TRUE, or the message is handled twice.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount);
void SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// A 0 may be a real value or a failed conversion; only *lpTranslated tells them apart. The answer
// is an unsigned 16-bit number, so with bSigned a text of "-1" comes back as 65535 and needs a
// cast to int16_t.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL *lpTranslated, BOOL bSigned);
void CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
void CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// Converts dialog units to pixels in place: a horizontal unit is a quarter of the font's average
// character width, a vertical one an eighth of its height. With an 8 x 16 font, 40 units across
// become 80 pixels and 40 down also become 80.
void MapDialogRect(HWND hDlg, LPRECT lpRect);
LONG GetDialogBaseUnits(void);

// ---- buttons ----
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L

#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
#define BST_UNCHECKED 0
#define BST_CHECKED 1

// Notification codes travel in WM_COMMAND: wParam is the control's id, LOWORD(lParam) its window
// and HIWORD(lParam) the code. BN_CLICKED is 0, as is the high word for a menu choice, so a
// nonzero window is what marks a control.
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5

// ---- statics ----
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
// With this kind the control's text is the name of an icon resource, not words to show. Like the
// button kinds, the static kinds are numbers to compare after masking; SS_NOPREFIX is a flag.
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L
#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)

// ---- edit ----
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L

// The answer packs the start in the low word and the end in the high word: characters 2 up to but
// not including 5 give 0x00050002. EM_SETSEL takes its range packed the same way in lParam, and
// MAKELPARAM(0, -1) selects the whole text.
#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_GETRECT (WM_USER + 2)
#define EM_REPLACESEL (WM_USER + 18)
#define EM_LIMITTEXT (WM_USER + 21)
#define EM_GETMODIFY (WM_USER + 8)
#define EM_SETMODIFY (WM_USER + 9)
#define EM_GETLINECOUNT (WM_USER + 10)

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
// Sent before the changed text is drawn, while EN_CHANGE follows the drawing. A handler that sets
// the same control's text causes further notifications and needs a guard against recursion.
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501

// ---- list boxes ----
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
// An owner-drawn list without this style keeps only the 32-bit value passed as the item, not a
// copy of its text.
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
// Mixes class styles with the general WS_VSCROLL and WS_BORDER, giving 0x00A00003. It includes
// LBS_SORT, so the index of an added string has to be taken from the LB_ADDSTRING answer.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETSEL (WM_USER + 6)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETSEL (WM_USER + 8)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_SELECTSTRING (WM_USER + 13)
#define LB_DIR (WM_USER + 14)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_FINDSTRING (WM_USER + 16)
#define LB_GETSELCOUNT (WM_USER + 17)
#define LB_GETSELITEMS (WM_USER + 18)
#define LB_SETTABSTOPS (WM_USER + 19)
#define LB_GETHORIZONTALEXTENT (WM_USER + 20)
#define LB_SETHORIZONTALEXTENT (WM_USER + 21)
#define LB_SETCOLUMNWIDTH (WM_USER + 22)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_GETITEMRECT (WM_USER + 25)
#define LB_GETITEMDATA (WM_USER + 26)
// Item data is 32 bits wide, as the DWORD itemData below shows. Store an index or a handle, since
// a 64-bit pointer would lose its upper half.
#define LB_SETITEMDATA (WM_USER + 27)
#define LB_SELITEMRANGE (WM_USER + 28)
#define LB_SETCARETINDEX (WM_USER + 31)
#define LB_GETCARETINDEX (WM_USER + 32)
#define LB_SETITEMHEIGHT (WM_USER + 33)
#define LB_GETITEMHEIGHT (WM_USER + 34)
#define LB_FINDSTRINGEXACT (WM_USER + 35)

#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// HIWORD yields an unsigned WORD, so this code arrives as 0xFFFE and never equals -2 directly.
// Cast the high word to int16_t before comparing; the same goes for CBN_ERRSPACE.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// ---- combo boxes ----
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// Equal to CBS_SIMPLE | CBS_DROPDOWN, so the kind must be read as style & 3 and compared whole.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L

#define CB_GETEDITSEL (WM_USER + 0)
#define CB_LIMITTEXT (WM_USER + 1)
#define CB_SETEDITSEL (WM_USER + 2)
// Combo box numbers do not match those of the list box: WM_USER + 3 adds a string here but is
// LB_DELETESTRING for a list box.
#define CB_ADDSTRING (WM_USER + 3)
#define CB_DELETESTRING (WM_USER + 4)
#define CB_DIR (WM_USER + 5)
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)
#define CB_GETLBTEXTLEN (WM_USER + 9)
#define CB_INSERTSTRING (WM_USER + 10)
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_FINDSTRING (WM_USER + 12)
#define CB_SELECTSTRING (WM_USER + 13)
#define CB_SETCURSEL (WM_USER + 14)
#define CB_SHOWDROPDOWN (WM_USER + 15)
#define CB_GETITEMDATA (WM_USER + 16)
#define CB_SETITEMDATA (WM_USER + 17)
#define CB_GETDROPPEDCONTROLRECT (WM_USER + 18)
#define CB_SETITEMHEIGHT (WM_USER + 19)
#define CB_GETITEMHEIGHT (WM_USER + 20)
#define CB_GETDROPPEDSTATE (WM_USER + 23)
#define CB_FINDSTRINGEXACT (WM_USER + 24)

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// ---- owner draw ----
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010

// Reaches the owner through lParam of WM_DRAWITEM. itemAction says why drawing is needed and
// itemState how the item should look afterwards, both as bit sets. For an empty list that has the
// focus itemID is 0xFFFF, so check it before using it as an index. Objects selected into hDC must
// be put back before returning.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    DWORD itemData;
};
typedef DRAWITEMSTRUCT *LPDRAWITEMSTRUCT;

// Reaches the owner through lParam of WM_MEASUREITEM, and the owner writes the size into it. For
// fixed-height lists it is asked while the control is being created, before WM_INITDIALOG, so the
// handler cannot rely on that message's set-up.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    DWORD itemData;
};
typedef MEASUREITEMSTRUCT *LPMEASUREITEMSTRUCT;

// ---- cursors and icons ----
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor(void);
// Changes a counter rather than a switch; the cursor shows while the count is 0 or more. Each
// hiding call therefore needs one showing call to match.
int ShowCursor(BOOL bShow);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);

// ---- message boxes ----
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000
#define MB_TYPEMASK 0x000F
#define MB_ICONMASK 0x00F0
int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
void MessageBeep(UINT uType);

// ---- scroll bars of a window (WS_VSCROLL / WS_HSCROLL) ----
// WM_NCHITTEST answers (those the stand-in gives).
#define HTNOWHERE 0
// Repeats the definitions near the top of the header. The preprocessor accepts this only while
// both have the same tokens, so a change must be made in both places.
#define HTCLIENT 1
#define HTCAPTION 2
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTBORDER 18
// WM_VSCROLL / WM_HSCROLL: wParam is the code, LOWORD(lParam) the position (SB_THUMBTRACK,
// SB_THUMBPOSITION), HIWORD(lParam) the scroll bar control (0 for a window's own bar).
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8
#define SB_HORZ 0
#define SB_VERT 1
// Not a union of the other two, since SB_HORZ | SB_VERT is 1. Compare these values instead of
// testing bits.
#define SB_BOTH 3
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
// Equal minimum and maximum hide the bar in Windows. Set the range before the position, as a
// position outside the range is brought back into it.
void SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
void GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);
void ShowScrollBar(HWND hWnd, int nBar, BOOL bShow);

// ---- painting hooks provided by GDI (win16/gdi.h declares the rest) ----
void InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL bErase);
// Takes an area out of what still needs painting. A WM_PAINT handler that validates nothing, by
// this or by BeginPaint, leaves its update pending.
void ValidateRect(HWND hWnd, LPCRECT lpRect);
void UpdateWindow(HWND hWnd);
void ScrollWindow(HWND hWnd, int dx, int dy, LPCRECT lpRect, LPCRECT lpClipRect);

// ---- strings ----
// Compared as the language driver sorts ANSI texts (code page 1252): signs, then digits, then
// letters with accented letters beside their base letters; lstrcmp puts a capital before its
// small letter when nothing else differs, lstrcmpi ignores case. Answers -1, 0 or 1.
int lstrcmp(LPCSTR lpString1, LPCSTR lpString2);
int lstrcmpi(LPCSTR lpString1, LPCSTR lpString2);
// The language driver's letters (A-Z, a-z and the accented letters of code page 1252) and
// digits; AnsiLowerBuff turns the capitals among the first length characters into small
// letters in place and answers length.
BOOL IsCharAlpha(char ch);
BOOL IsCharAlphaNumeric(char ch);
UINT AnsiLowerBuff(LPSTR lpString, UINT length);

// ---- rectangles ----
void SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
void SetRectEmpty(LPRECT lprc);
void CopyRect(LPRECT lprcDst, LPCRECT lprcSrc);
void OffsetRect(LPRECT lprc, int dx, int dy);
void InflateRect(LPRECT lprc, int dx, int dy);
// The right and bottom edges lie outside a rectangle, so (0,0,10,10) and (10,0,20,10) touch
// without intersecting: the answer is FALSE and the destination becomes empty.
BOOL IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2);
BOOL UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2);
// Left and top edges count as inside, right and bottom do not: in (0,0,10,10) the point (9,9) is
// inside and (10,9) is not.
BOOL PtInRect(LPCRECT lprc, POINT pt);
BOOL IsRectEmpty(LPCRECT lprc);
BOOL EqualRect(LPCRECT lprc1, LPCRECT lprc2);

} // extern "C"
