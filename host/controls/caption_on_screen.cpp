/*
 * Measures the caption from the window and client origins, then clamps the corner and moves the
 * window only if it changed.
 */
#include "host/controls/caption_on_screen.h"

#include <algorithm>

void KeepCaptionOnScreen(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int width = rect.right - rect.left;
    int caption = std::max(0, client.y - rect.top);
    int left = std::max(0, std::min<int>(rect.left, screenWidth - width));
    // With a screen 480 high and a caption of 23, top is at most 457. The outer max makes 0 win.
    int top = std::max(0, std::min<int>(rect.top, screenHeight - caption));
    if (left != rect.left || top != rect.top)
        SetWindowPos(window, (HWND)0, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
