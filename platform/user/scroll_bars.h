// The scroll bars of windows with WS_VSCROLL / WS_HSCROLL, for the rest of the stand-in: where
// their parts lie (for hit testing and drawing), and the press that the mouse holds on one.
//
// A bar lies in the non-client area, inside the border: the vertical one along the right
// edge, SM_CXVSCROLL wide, the horizontal one along the bottom, SM_CYHSCROLL high, and the
// client area shrinks by that much. Whether a bar is shown is its style bit, as on Windows:
// ShowScrollBar and a range whose minimum equals its maximum clear it, a range with room in
// it sets it again. Each bar is an arrow button at each end (a square as wide as the bar),
// the track between them, and the thumb (a square box too) standing in the track where the
// position puts it; the track left above and below the thumb is the page areas. A bar too
// short for two arrows has two half-length arrows and no thumb; a bar whose range is empty
// (shown by ShowScrollBar) has no thumb.
#pragma once

#include "window_internal.h"

namespace win16::internal {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarLayout {
    bool shown = false;
    bool vertical = true;
    RECT bar{}; // window coordinates, as are the parts
    RECT lineUp{};
    RECT lineDown{};
    RECT pageUp{};   // empty when there is no thumb: then the whole track is pageUp
    RECT pageDown{};
    RECT thumb{};    // empty: no thumb
};

// SB_VERT or SB_HORZ. While the mouse drags the thumb, it stands where the pointer put it.
ScrollBarLayout LayOutScrollBar(HWND hwnd, int bar);
// HTVSCROLL or HTHSCROLL when a screen point lies on a bar the window shows, else HTNOWHERE.
LRESULT ScrollBarHitTest(HWND hwnd, POINT screen);
ScrollPart ScrollPartAt(const ScrollBarLayout &layout, POINT windowPoint);

// The part the mouse holds pressed, with the pointer still over it (drawn pushed in);
// part None when nothing is pressed.
struct ScrollPress {
    HWND hwnd{};
    int bar = 0;
    ScrollPart part = ScrollPart::None;
};
ScrollPress CurrentScrollPress();

// The bars' rectangle part of the frame (window coordinates), SB_VERT or SB_HORZ; empty
// when the bar is not shown.
RECT ScrollBarRect(HWND hwnd, int bar);

// Mouse input while a press on a scroll bar is held: the bar takes the mouse messages
// (WM_MOUSEMOVE, WM_LBUTTONUP and their non-client forms) before the window procedure, as
// Windows' tracking loop does. Answers whether it took the message.
bool ScrollTrackTakes(const MSG &msg);
// WM_NCLBUTTONDOWN on HTVSCROLL / HTHSCROLL (DefWindowProc): starts a press at a screen point.
void StartScrollTrack(HWND hwnd, int bar, POINT screen);

// Between scroll_bars.cpp and scroll_track.cpp: how far the thumb moves along the track (-1:
// the bar has no room for one), the position an offset of the thumb into the track stands
// for, and where a dragged thumb stands (-1: this bar's thumb is not being dragged).
int ThumbRoom(HWND hwnd, int bar);
int PositionFor(HWND hwnd, int bar, int offset);
int DraggedThumbOffset(HWND hwnd, int bar);

} // namespace win16::internal
