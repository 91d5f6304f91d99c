/*
 * Halves the space left over on each axis to find the corner, so a window 801 wide on a 640 screen
 * gets left -80 (-161 / 2).
 */
#include "host/controls/centre_window.h"

void CentreWindow(HWND window) {
    int16_t screenWidth = (int16_t)GetSystemMetrics(SM_CXSCREEN);
    int16_t screenHeight = (int16_t)GetSystemMetrics(SM_CYSCREEN);
    RECT rect;
    GetWindowRect(window, &rect);
    int16_t width = (int16_t)(rect.right - rect.left);
    int16_t height = (int16_t)(rect.bottom - rect.top);
    // Division of signed values truncates toward zero.
    int16_t left = (int16_t)((int16_t)(screenWidth - width) / 2);
    int16_t top = (int16_t)((int16_t)(screenHeight - height) / 2);
    // SWP_NOZORDER makes the HWND_TOP argument count for nothing.
    SetWindowPos(window, HWND_TOP, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
