// What the standard controls offer the rest of the stand-in: their registration, the row
// height of list boxes, the tab stops a list box keeps, and a hook through which the
// painting code draws the controls' faces.
#pragma once

#include <windows.h>

#include <vector>

namespace win16::internal {

// Registers "BUTTON", "STATIC", "EDIT", "LISTBOX" and "COMBOBOX", and the common controls'
// WC_TABCONTROL and PROGRESS_CLASS (commctrl.h), as global classes. Safe to
// call again at any time: a class that is still registered is left alone, one that is gone
// (after win16::Reset) is registered anew.
void RegisterControlClasses();

// The default row height of a list box (or of a combo box's list) in pixels, used until
// LB_SETITEMHEIGHT / CB_SETITEMHEIGHT sets another one.
int ListItemHeight(HWND list);

// The tab stops a list box was given with LB_SETTABSTOPS, in dialog units (empty: none set,
// the default stops every 32 dialog units apply).
std::vector<int> ListTabStops(HWND list);

// Called by every standard control while it handles WM_PAINT (between BeginPaint and
// EndPaint, hdc being the paint context) so that the drawing code can paint its face.
// In an owner-drawn list the hook runs first; the rows are then drawn by the owner
// through WM_DRAWITEM.
// nullptr (the default) paints nothing.
using ControlPaintHook = void (*)(HWND control, HDC hdc);
void SetControlPaintHook(ControlPaintHook hook);
ControlPaintHook GetControlPaintHook();

// How many pixels along the edges of a control's client area its face draws as a border
// (the sunken ring of the CTL3D look); a list box scrolls only what lies inside them.
// Without a hook (the default) there is none.
using ControlEdgeHook = int (*)(HWND control);
void SetControlEdgeHook(ControlEdgeHook hook);
int ControlFaceEdge(HWND control);

// A BUTTON with BS_GROUPBOX: it paints only its frame and caption, so it hides none of the
// siblings it frames (the painting code does not clip them by it).
bool IsGroupBox(HWND hwnd);

// The window procedures of the classes.
LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The common controls of commctrl.h.
LRESULT TabControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ProgressBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace win16::internal
