// Centring a window on the screen.
#pragma once

#include <windows.h>

// Moves the window to the middle of the screen, keeping its size and z-order. The position
// is computed in signed 16-bit arithmetic, so a window larger than the screen gets a
// negative one.
void CentreWindow(HWND window);
