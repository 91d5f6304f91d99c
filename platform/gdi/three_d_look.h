// The three-dimensional look of dialogs: that of the CTL3D kit on Windows 3.1, for the dialogs
// of a module that switched on the kit's automatic subclassing (the module whose instance made
// the dialog, its GWW_HINSTANCE), and Windows 95's own, for every dialog on a Windows 95
// stand-in: a grey (COLOR_3DFACE) background, statics, check boxes, radio buttons and group
// boxes on grey, and a sunken two-pixel border around edits, list boxes and combo boxes.
// Also the edges Windows 95 draws its elements with.
#pragma once

#include <win16/gdi.h>
#include <win16/user.h>

namespace win16::internal {

// The window is a dialog with the 3-D look.
bool ThreeDDialog(HWND hwnd);
// The window is a control on such a dialog (its parent is one).
bool ThreeDControl(HWND hwnd);
// A control that gets the sunken border there: an edit or list box with WS_BORDER. (A
// combo box draws the sunken border around its own field.)
bool SunkenControl(HWND hwnd);

// A one-pixel ring along the edge of rc: topLeft along the top and left, bottomRight along
// the bottom and right (which has the corners at the top right and bottom left).
void DrawRing(HDC hdc, const RECT &rc, COLORREF topLeft, COLORREF bottomRight);
// The two rings of the sunken border: the outer one shadow grey at the top and left and
// white at the bottom and right, the inner one black at the top and left and light grey
// at the bottom and right.
void DrawOuterRing(HDC hdc, const RECT &rc);
void DrawInnerRing(HDC hdc, const RECT &rc);

// Windows 95's raised edges, two rings inside rc, filled with COLOR_3DFACE inside them: a push
// button's (white and black outside, light grey and shadow grey inside) and the one of the
// scroll bars' arrows, the combo box's button and the caption buttons (light grey and black
// outside, white and shadow grey inside). Pushed, either is flat: a shadow-grey ring.
void DrawRaisedButton95(HDC hdc, const RECT &rc, bool pushed);
void DrawRaisedBox95(HDC hdc, const RECT &rc, bool pushed);
// A black triangle of four rows, seven pixels at its base, centred in rc and pointing up,
// down, left or right, moved down and right by shift.
enum class Pointing { Up, Down, Left, Right };
void DrawArrowGlyph(HDC hdc, const RECT &rc, Pointing way, int shift);

} // namespace win16::internal
