// Values of the search windows that the library's start clears. They belong with the search
// windows and move there when those are written.
#pragma once

#include <windows.h>

// The topicIds of the found topics, each followed by ";"; nullptr while no found list exists.
extern char *PreviouslyFound;
// The window whose found list the next search window takes over; 0 when none.
extern HWND FoundListSource;
