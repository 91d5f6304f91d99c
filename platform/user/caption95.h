// The caption of a top-level window on Windows 95, for hit testing (geometry.cpp), for
// DefWindowProc's press on its close box, and for drawing it (gdi/frame95.cpp).
//
// The caption bar is SM_CYCAPTION - 1 pixels high (a line of the face grey below it). At its
// left stands the small icon of the system menu (16 x 16), except on a window with the modal
// dialog frame (WS_EX_DLGMODALFRAME), which has none; at its right the caption buttons, 16 x 14,
// two pixels from the top and the right edge: the close box of a window with WS_SYSMENU, and
// left of it, two pixels apart, the maximize and then the minimize box of a window with those
// styles.
#pragma once

#include "window_internal.h"

namespace win16::internal {

struct Caption95 {
    RECT bar{};      // window coordinates, as are the parts; empty: no caption
    RECT icon{};     // empty: none
    RECT close{};
    RECT maximize{};
    RECT minimize{};
};
Caption95 LayOutCaption95(HWND hwnd);

// What lies at a point of the caption (window coordinates): HTSYSMENU, HTCLOSE, HTZOOM,
// HTREDUCE or HTCAPTION.
LRESULT CaptionHitTest95(HWND hwnd, POINT windowPoint);

// DefWindowProc's WM_NCLBUTTONDOWN on the close box: the box is drawn pushed in while the
// pointer stays over it, and the release there sends WM_SYSCOMMAND SC_CLOSE; the mouse is the
// box's until the release (the window procedure sees none of it, as with a scroll bar).
void StartCaptionButtonPress(HWND hwnd, LRESULT hit);
bool CaptionButtonTakes(const MSG &msg);
// The caption button drawn pushed in (HTCLOSE), or HTNOWHERE.
LRESULT PushedCaptionButton(HWND hwnd);

} // namespace win16::internal
