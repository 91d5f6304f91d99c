// The window class of an embedded window (the button's QVBTN, the media window's QVMCI).
#pragma once

#include <windows.h>

// Registers className for every module (CS_GLOBALCLASS) with the window procedure proc: no
// class or window extra bytes, no icon, the arrow cursor, the window colour's brush, no menu.
// Answers 1 when the class was registered, else 0.
WORD RegisterEmbeddedClass(HINSTANCE instance, LPCSTR className, WNDPROC proc);
