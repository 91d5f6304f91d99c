// Painting belongs to GDI; until it is there, asking for a repaint does nothing.
#include <win16/user.h>

void InvalidateRect(HWND, LPCRECT, BOOL) {}
void ValidateRect(HWND, LPCRECT) {}
void UpdateWindow(HWND) {}
