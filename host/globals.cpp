#include "host/globals.h"

HINSTANCE LibraryInstance;
WORD OnWindows95;
WORD RestoreWindowPosition;
char SavedWindowPosition[kWindowPositionSize];
HWND GaugeWindow;
WORD EndJumpCount;

void CopyText(char *buffer, int size, LPCSTR text) {
    if (size <= 0)
        return;
    int n = 0;
    if (text) {
        // The bound is tested first and leaves room for the zero: size 4 turns HELLO into HEL.
        while (n < size - 1 && text[n] != '\0') {
            buffer[n] = text[n];
            ++n;
        }
    }
    buffer[n] = '\0';
}
