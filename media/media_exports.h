// The exported entry points of qvmedia, with the argument widths a help file registers them
// with. C linkage: the viewer finds them by name.
#pragma once

#include <windows.h>

extern "C" {
LONG LDLLHANDLER(WORD message, LPARAM param1, LPARAM param2);
WORD FINITEMBEDDEDWINDOW(HINSTANCE instance);
WORD WEP(WORD exitKind);
void EXPORTBAG(WORD, WORD, WORD, WORD, WORD, WORD);

// The window procedure of the QVMCI class.
LRESULT QVMCIPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}
