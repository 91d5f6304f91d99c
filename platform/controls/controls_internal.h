// What the standard controls offer the rest of the stand-in: their registration, the row
// height of list boxes, the tab stops a list box keeps, and a hook through which the
// painting code draws the controls' faces.
#pragma once

#include <windows.h>

#include <string>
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

// ---- what the faces show, read from the controls' own state ----
// The painting code reads these instead of sending the control messages, as Windows' own
// controls read their state when they paint: a subclass of the control sees no queries.
HFONT ControlFont(HWND control);                        // WM_SETFONT's font, else the system font
const std::string &ControlWindowText(HWND control);     // the window text as kept for it
struct EditFace {
    std::string text;  // as shown (ES_PASSWORD: asterisks)
    int selFirst = 0;  // the selection, [selFirst, selLast)
    int selLast = 0;
    int firstVisible = 0; // the first character at the left edge (the field scrolls sideways)
};
bool ReadEditFace(HWND edit, EditFace &face);
struct ButtonFace {
    int check = 0;       // 0, 1 or 2 (indeterminate)
    bool pushed = false; // held down by the mouse or the space bar, or BM_SETSTATE
};
bool ReadButtonFace(HWND button, ButtonFace &face);
HICON StaticIcon(HWND control);
class ItemList;
struct ListFace {
    const ItemList *items = nullptr;
    int top = 0;
    int rowHeight = 13;
    int selection = -1;
};
bool ReadListFace(HWND list, ListFace &face);
struct ComboFace {
    int selection = -1;
    std::string text; // the field's text
    bool dropped = false;
};
bool ReadComboFace(HWND combo, ComboFace &face);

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
