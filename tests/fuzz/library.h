// The system's libraries as the viewer loads them, for the fuzz targets that drive their
// windows: loaded once with LoadLibrary from the build's program folder, told the task with
// DW_CALLBACKS (the macros they send come to SentMacros), then left loaded.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qvfuzz {

// "qvnav" or "qvmedia"; the instance, 0 when the library cannot be loaded.
HINSTANCE LoadSystemLibrary(const char *name);
// The macros sent through HE_API since the last ForgetMacros.
std::vector<std::string> &SentMacros();
inline void ForgetMacros() { SentMacros().clear(); }

} // namespace qvfuzz
