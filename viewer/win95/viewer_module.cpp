/*
 * Sets up the WINHELP module with its resources; ViewerModule finds it by that name.
 */
#include "viewer_module.h"

#include <win16/module.h>

extern const ::win16::res::ModuleResources Winhelp95Resources;
WIN16_MODULE("WINHELP", nullptr, 0, &Winhelp95Resources);

namespace viewer::win95 {

HINSTANCE ViewerModule() { return GetModuleHandle("WINHELP"); }

} // namespace viewer::win95
