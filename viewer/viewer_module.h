// The module that holds the viewer's own resources (winhelp.rc): the help window's menu bar
// and accelerators and the viewer's dialogs. The viewer program owns them as a program owns
// its own, under the module name WINHELP.
#pragma once

#include <windows.h>

namespace viewer {

HINSTANCE ViewerModule();

} // namespace viewer
