// What the module loader tells the rest of the stand-in.
#pragma once

#include <win16/types.h>

namespace win16::internal {
// A module instance goes away: forget what other parts keep per module (CTL3D state).
void ForgetModuleState(HINSTANCE instance);
} // namespace win16::internal
