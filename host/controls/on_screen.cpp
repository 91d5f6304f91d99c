/*
 * Clamps the size before the corner, so that the upper limits for left and top can't be negative,
 * as std::clamp requires. Width 800 on a 640 screen becomes 640, and left 0.
 */
#include "host/controls/on_screen.h"

#include <algorithm>

void KeepOnScreen(int &left, int &top, int &width, int &height) {
    const int screenWidth = std::max(GetSystemMetrics(SM_CXSCREEN), 1);
    const int screenHeight = std::max(GetSystemMetrics(SM_CYSCREEN), 1);
    width = std::clamp(width, 0, screenWidth);
    height = std::clamp(height, 0, screenHeight);
    left = std::clamp(left, 0, screenWidth - width);
    top = std::clamp(top, 0, screenHeight - height);
}
