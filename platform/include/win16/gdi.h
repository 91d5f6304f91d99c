// GDI: device contexts, objects, drawing and painting.
#pragma once

#include "types.h"

extern "C" {

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT *LPPAINTSTRUCT;

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
void EndPaint(HWND hWnd, const PAINTSTRUCT *lpPaint);
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

} // extern "C"
