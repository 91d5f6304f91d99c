// The module that holds the Windows 95 viewer's resources (winhelp95.rc): the viewer program
// owns them as a program owns its own, under the module name WINHELP.
#pragma once

#include <windows.h>

namespace viewer::win95 {

HINSTANCE ViewerModule();

} // namespace viewer::win95
