// The window records of USER, for the other parts of the stand-in (controls, GDI, automation).
//
// Every window is a Window record, found by its handle. The records are owned by USER: read
// them freely, change only the fields documented as yours (GDI: `update`). A pointer stays
// valid until the window is destroyed; after anything that may run a window procedure
// (SendMessage, DestroyWindow, ...) look the window up again by handle.
#pragma once

#include <win16/user.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace win16::internal {

// Provided by platform/controls: registers BUTTON, STATIC, EDIT, LISTBOX and COMBOBOX as
// global classes. USER calls it once, lazily, on the first RegisterClass or CreateWindow
// (and again after a reset).
void RegisterControlClasses();

struct WindowClass {
    std::string name; // as registered ("Button"); matched without regard to case
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE instance{};
    HICON icon{};
    HCURSOR cursor{};
    HBRUSH background{};
    std::string menuName;
    bool global = false; // CS_GLOBALCLASS or a system class
    ATOM atom = 0;
};

// The part of the screen that waits to be painted. Managed by GDI; USER only clears it
// when the window goes.
struct UpdateState {
    RECT rect{};            // client coordinates
    bool needsErase = false;
    bool pending = false;   // there is something to paint
};

// Dialog-manager state of a dialog window (isDialog).
struct DialogState {
    DLGPROC proc = nullptr;
    bool modal = false;
    bool ended = false;
    int result = 0;
    HFONT font{};
    int baseX = 8, baseY = 16; // base units of the dialog's font
    HWND lastFocus{};          // the control that had the focus when the dialog lost activation
    WORD defId = 0;            // DM_SETDEFID; 0: the BS_DEFPUSHBUTTON control is the default
    bool initializing = false; // WM_INITDIALOG is running
    bool hiddenDuringInit = false;
};

struct Window {
    HWND hwnd{};
    std::shared_ptr<const WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    RECT rect{};            // window rectangle: parent's client coordinates (screen for top-level)
    RECT restoreRect{};     // rectangle before it was maximized or minimized
    bool restoreMaximized = false; // a minimized window that was maximized before
    HWND parent{};          // child windows only
    HWND owner{};           // top-level windows only
    std::vector<HWND> children; // z-order, top first
    HTASK task{};           // the task current when the window was created
    HINSTANCE instance{};
    WORD id = 0;            // child id (hMenu of a child)
    HFONT font{};           // WM_SETFONT storage of DefWindowProc
    std::vector<BYTE> extra; // cbWndExtra bytes
    bool destroying = false; // WM_DESTROY has been sent
    UpdateState update;
    bool isDialog = false;
    DialogState dialog;
    bool isMessageBox = false;
    UINT messageBoxStyle = 0;
    // Menus (menu_internal.h): the bar of a top-level window, the window's own copy of the
    // system menu, and the height the bar takes below the caption (0 without a bar).
    HMENU menu{};
    HMENU systemMenu{};
    int menuBarHeight = 0;
};

// nullptr for 0 or a handle that is no (longer a) window.
Window *FindWindowRecord(HWND hwnd);
// The window rectangle in screen coordinates.
RECT WindowScreenRect(HWND hwnd);
// The client area's top-left corner in screen coordinates.
POINT ClientOriginOnScreen(HWND hwnd);
// The frame around the client area that the style gives (caption, borders and the scroll
// bars that are shown), in pixels.
RECT FrameInsets(DWORD style, DWORD exStyle);
// The same without the scroll bars: the border and the caption.
RECT BorderInsets(DWORD style, DWORD exStyle);
// A window's own frame: FrameInsets (or BorderInsets without scrollBars) and its menu bar.
RECT WindowInsets(const Window &w, bool scrollBars);
// Direct children, top of the z-order first; top-level windows for 0.
std::vector<HWND> ChildrenInZOrder(HWND parent);
// A window and every ancestor has WS_VISIBLE, and (minimizedHides) none of its ancestors is
// minimized.
bool VisibleUpTheTree(HWND hwnd, bool minimizedHides);
// The window shows on the screen: VisibleUpTheTree with a minimized ancestor hiding it.
bool IsVisibleOnScreen(HWND hwnd);
HWND TopLevelAncestor(HWND hwnd);
// What DefWindowProc answers to WM_NCHITTEST: HTCLIENT, HTCAPTION, HTSYSMENU, HTREDUCE,
// HTZOOM, HTBORDER or a sizing code (HTLEFT ... HTBOTTOMRIGHT) for a WS_THICKFRAME window,
// HTNOWHERE outside the window.
LRESULT NonClientHitTest(HWND hwnd, POINT screen);
// The window under a screen point as WindowFromPoint finds it (withDisabled: disabled
// children count too), and its answer to WM_NCHITTEST there; 0 (and HTNOWHERE) when none.
HWND WindowUnderPoint(POINT screen, bool withDisabled, LRESULT *code);
// ScrollWindow of a whole client area: every child moves by (dx, dy) with the pixels (WM_MOVE
// tells it; the caller has moved the pixels and invalidates what they do not give).
void OffsetChildren(HWND parent, int dx, int dy);
// The left button is down now, and where the pointer was last (screen coordinates); the last
// press came soon after the one before it and near it (as a double click would).
bool MouseButtonHeld();
POINT PointerOnScreen();
bool LastPressWasQuick();

// ---- moving, sizing, maximizing, minimizing (window_sizing.cpp) ----
// DefWindowProc's WM_SYSCOMMAND for SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE and SC_RESTORE
// (false for another command): the loop that moves or sizes the window with the mouse (the
// low four bits of the command name the part the mouse holds) or the keys, and the state
// changes.
bool FrameCommand(HWND hwnd, WPARAM command, LPARAM lParam);
// DefWindowProc's WM_NCLBUTTONDOWN and WM_NCLBUTTONDBLCLK on a caption, a sizing border or a
// minimize or maximize box; false for another part.
bool FramePress(HWND hwnd, UINT message, WPARAM hit, POINT screen);
// The minimize or maximize box (HTREDUCE, HTZOOM) that shows pushed in now; HTNOWHERE for none.
LRESULT PushedCaptionBox(HWND hwnd);
// Where the minimize or maximize box (HTREDUCE, HTZOOM) of a top-level window stands on the
// screen, in the look of the Windows version; empty when it has none.
RECT CaptionBoxOnScreen(HWND hwnd, LRESULT box);
// What ShowWindow does to a window's size: maximized as WM_GETMINMAXINFO answers, minimized to
// its icon at the bottom of the screen (or of its parent), restored to where it was before.
void MaximizeWindow(HWND hwnd);
void MinimizeWindow(HWND hwnd);
void RestoreWindow(HWND hwnd);

// The base units of a dialog font: x_px = x_du * x / 4, y_px = y_du * y / 8. A null font name
// is the system font.
struct BaseUnits {
    int x = 8;
    int y = 16;
};
BaseUnits DialogBaseUnits(const char *fontName, int pointSize);

// Called with each window just before its record goes (after WM_NCDESTROY).
void AddWindowDestroyedHook(std::function<void(HWND)> hook);

// True while a Step() of the input source, asked for by a waiting loop, is running.
bool InInputStep();

// Whether the caret shows on the screen now (it exists, is not hidden, is in the "on" half
// of its blink and its owner shows), and where: its owner and its rectangle on the screen.
bool CaretOnScreen(HWND &owner, RECT &screenRect);

// The stand-in is a Windows 95 (a version from 3.53 on, as the libraries count it; Windows 95
// reports 3.95): its metrics, colours, frames, captions and controls have Windows 95's look.
bool Windows95Look();

// Message boxes, for automation.
bool IsMessageBoxWindow(HWND hwnd);
UINT MessageBoxStyle(HWND hwnd);

} // namespace win16::internal
