// The three-dimensional controls kit: registration, automatic subclassing of a module's
// dialogs, and the colour-change operation.
#pragma once

#include <windows.h>

extern "C" {
BOOL Ctl3dRegister(HINSTANCE hinstApp);
BOOL Ctl3dUnregister(HINSTANCE hinstApp);
BOOL Ctl3dAutoSubclass(HINSTANCE hinstApp);
BOOL Ctl3dColorChange(void);
BOOL Ctl3dEnabled(void);
WORD Ctl3dGetVer(void);
}
