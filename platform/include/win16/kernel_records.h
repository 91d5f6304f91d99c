// Records of KERNEL and CTL3D calls that tests read, and the hooks through which the CTL3D
// kit (a static library linked into a module) reports to the stand-in.
#pragma once

#include "types.h"

#include <vector>

namespace win16 {

// Every UnlockSegment call, with its segment argument (0xFFFF: the current data segment),
// oldest first. Cleared by win16::Reset.
std::vector<UINT> &UnlockSegmentCalls();

} // namespace win16

namespace win16::internal {

// Called by the CTL3D kit: appends {function, instance} to win16::Ctl3dCalls().
void RecordCtl3dCall(const char *function, HINSTANCE instance);
// Called by the CTL3D kit: the module's dialogs get (or lose) the three-dimensional look.
// Forgotten when the module is freed.
void SetCtl3dSubclassing(HINSTANCE module, bool on);

} // namespace win16::internal
