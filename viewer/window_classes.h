// The viewer's window classes: the main help window, the topic window and the popup window.
#pragma once

#include <windows.h>

namespace viewer {

// A posted message to the main window: run the next queued macro of the instance.
inline constexpr UINT kRunQueuedMacro = WM_USER + 0x100;

// Registers the classes once (again after the stand-in was reset).
void RegisterViewerClasses();

} // namespace viewer
