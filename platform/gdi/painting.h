// The painting code shared by the source files of GDI.
#pragma once

#include <win16/types.h>

namespace win16::internal {

// Adds a rectangle of the client area (all of it for nullptr, and then the frame too) to
// what the window has to paint; the children there too when the window has no
// WS_CLIPCHILDREN (InvalidateRect's rule) or allChildren (a part of the screen uncovered).
void Invalidate(HWND hwnd, const RECT *rect, bool erase, bool allChildren);
// A part of the screen: the desktop there is painted at once, the top-level windows there
// (but except) are invalidated.
void InvalidateScreen(const RECT &screenRect, bool erase, HWND except);
void Validate(HWND hwnd, const RECT *rect);
// Paints the window at once if it has something to paint, then its children.
void Update(HWND hwnd);
// The frame, caption, system-menu box and minimize and maximize boxes that the style gives.
void DrawWindowFrame(HWND hwnd);
// DrawWindowFrame's border and caption on a device context of the whole window, as Windows 3.1
// (frame.cpp) and Windows 95 (frame95.cpp) draw them; DrawWindowFrame adds the scroll bars.
void DrawFrameAndCaption31(HWND hwnd, HDC hdc, int width, int height, bool active);
void DrawFrameAndCaption95(HWND hwnd, HDC hdc, int width, int height, bool active);
// The scroll bars the window shows, on a device context of the whole window.
void DrawScrollBars(HWND hwnd, HDC windowDc);

} // namespace win16::internal
