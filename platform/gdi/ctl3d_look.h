// The look of dialogs whose module switched on the CTL3D kit's automatic subclassing: a
// grey (COLOR_BTNFACE) background, statics, check boxes, radio buttons and group boxes on
// grey, and a sunken two-pixel border around edits, list boxes and combo boxes. The
// module is the one whose instance made the dialog (its GWW_HINSTANCE).
#pragma once

#include <win16/gdi.h>
#include <win16/user.h>

namespace win16::internal {

// The window is a dialog of a module that subclasses with the kit.
bool Ctl3dDialog(HWND hwnd);
// The window is a control on such a dialog (its parent is one).
bool Ctl3dControl(HWND hwnd);
// A control that gets the sunken border there: an edit or list box with WS_BORDER. (A
// combo box draws the sunken border around its own field.)
bool Ctl3dSunkenControl(HWND hwnd);

// The two rings of the sunken border: the outer one shadow grey at the top and left and
// white at the bottom and right, the inner one black at the top and left and light grey
// at the bottom and right. Each is one pixel wide, along the edge of rc.
void DrawOuterRing(HDC hdc, const RECT &rc);
void DrawInnerRing(HDC hdc, const RECT &rc);

} // namespace win16::internal
