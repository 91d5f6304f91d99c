// Keeping a window that goes back to a saved place within reach.
#pragma once

#include <windows.h>

// Moves the window, keeping its size and z-order, as little as it takes for its caption bar
// (the part of the window above its client area) to lie on the screen: its top edge at 0 or
// below and the caption's bottom at the screen's bottom or above; its left edge at 0 or to
// the right and its right edge at the screen's right or to the left (a window wider than the
// screen is put at the left edge). A window whose caption is on the screen does not move.
void KeepCaptionOnScreen(HWND window);
