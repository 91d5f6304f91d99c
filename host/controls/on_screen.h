// Keeping a window that is put back at a saved place on the screen.
#pragma once

#include <windows.h>

// Moves a place (left, top, width by height, in screen coordinates) onto the screen: the
// size to at most the screen's (SM_CXSCREEN, SM_CYSCREEN), then the corner so that the whole
// window is on the screen. A saved place from another screen, or one edited by hand, then
// never puts the window out of sight or past the 16-bit coordinates.
void KeepOnScreen(int &left, int &top, int &width, int &height);
