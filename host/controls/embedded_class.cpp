/*
 * Fills in a window class and registers it; a name already registered by the same module makes
 * RegisterClass fail, giving 0.
 */
#include "host/controls/embedded_class.h"

WORD RegisterEmbeddedClass(HINSTANCE instance, LPCSTR className, WNDPROC proc) {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = (HICON)0;
    wc.hCursor = LoadCursor((HINSTANCE)0, IDC_ARROW);
    // A system colour stands for a brush only as its index plus 1.
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = className;
    return RegisterClass(&wc) != 0 ? 1 : 0;
}
