// Registration of the embedded button's window class.
#include "host/embedded_button.h"
#include "host/exports.h"

WORD FINITEMBEDDEDWINDOW(HINSTANCE instance) {
    ClearButtonTable();
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = BUTTONPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = (HICON)0;
    wc.hCursor = LoadCursor((HINSTANCE)0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = "QVBTN";
    return RegisterClass(&wc) != 0 ? 1 : 0;
}
