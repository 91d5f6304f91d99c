// The viewer's window classes: the main help window, the topic window, the non-scrolling
// region's window above it and the popup window.
#pragma once

#include <windows.h>

namespace viewer {

// A posted message to the main window: run the next queued macro of the instance.
inline constexpr UINT kRunQueuedMacro = WM_USER + 0x100;

// The child ids of the main window's windows: the topic window is 0, the buttons 100 on.
inline constexpr int kNonScrollingId = 1;

// Registers the classes once (again after the stand-in was reset).
void RegisterViewerClasses();

} // namespace viewer
