// The module that holds the viewer's own resources (winhelp.rc): the viewer program owns them
// as a program owns its own, under the module name WINHELP.
#pragma once

#include <windows.h>

namespace viewer {

HINSTANCE ViewerModule();

} // namespace viewer
