// The QVBTN window procedure until the embedded button is built: every message goes to
// DefWindowProc, and there is no list of live buttons yet.
#include "host/embedded_button.h"
#include "host/exports.h"

void ClearButtonTable() {}

LRESULT BUTTONPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}
