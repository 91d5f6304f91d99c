// What GDI offers the rest of the stand-in (the dialog manager, the window manager).
#pragma once

#include "../user/window_internal.h"

namespace win16::internal {

// The base units of a dialog font, by Windows' rule: x is the average width of the letters
// "A" to "Z" and "a" to "z", rounded; y is the font's height. A null or empty name (or a
// size of 0) is the system font; any other name is measured at pointSize points on the
// screen (96 dots per inch), at normal weight.
BaseUnits FontBaseUnits(const char *fontName, int pointSize);
// The height of a line of the font selected into a device context, as GetTextExtent answers
// it for any text (the cell: ascent and descent), without rendering a glyph; 0 for a bad
// handle. The controls size their fields and rows by it.
int FontLineHeight(HDC hdc);

// Painting, for the message loop and DefWindowProc.
//
// TakePaintMessage: when a task's queue holds nothing else, a WM_PAINT for the first of its
// visible windows (parents before their children, top-level windows in z-order) that has
// something to paint and matches the filter (0, the window or one of its ancestors); false
// when there is none.
bool TakePaintMessage(HTASK task, MSG *msg, HWND filter);
// What DefWindowProc does for WM_ERASEBKGND: fills the client area with the class brush
// (COLOR_xxx + 1 values included) and answers 1; 0 when the class has no brush.
LRESULT EraseBackground(HWND hwnd, HDC hdc);
// A window hidden, moved or destroyed uncovers a rectangle of its parent's client area (of
// the screen for a top-level window, parent 0): the parent and every window inside it
// there paint again, whatever their WS_CLIPCHILDREN, and for the screen the desktop too.
void InvalidateUncovered(HWND parent, const RECT &rect);
// A window that moved or changed its size paints again whole, with every window inside it
// (whatever its WS_CLIPCHILDREN: nothing of its old picture stands where it now is).
void InvalidateMoved(HWND hwnd);
// Draws the window's frame, caption and system-menu box again (after activation changes).
void RedrawFrame(HWND hwnd);
// Puts the caret's pixels on the screen where USER's caret is now (CaretOnScreen), or takes
// them off when it does not show: after painting, dispatching, and caret changes.
void SyncCaretPixels();
// Draws the window's scroll bars again (after their range or position changed, or while the
// mouse holds one of their parts).
void RedrawScrollBars(HWND hwnd);
// Draws the window's frame, its scroll bars with it, at the window's next painting (the
// message loop's when its queue is empty, UpdateWindow's, BeginPaint's), once however often
// it is asked for before then.
void InvalidateFrame(HWND hwnd);

// The outline that moving or sizing a window shows on the screen (track_outline.cpp): a frame
// thickness pixels wide along the inside of rect (screen coordinates), every other pixel of it
// inverted, as Windows 3.1 draws where a dragged window is to go; nullptr takes it away.
// Painting lifts it while it paints and UpdateScreen shows it again; ShowTrackOutline puts it
// back at once (a loop that waits for the next input calls it).
void SetTrackOutline(const RECT *rect, int thickness);
void ShowTrackOutline();
// Puts the caret and the outline back over the screen (SyncCaretPixels, ShowTrackOutline):
// at the ends of painting, of dispatching a message and of UpdateScreen.
void SyncOverlays();

} // namespace win16::internal
