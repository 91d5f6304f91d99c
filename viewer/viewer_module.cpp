/*
 * Registers the viewer's resources as module WINHELP and looks up its handle by that name.
 */
#include "viewer_module.h"

#include <win16/module.h>

extern const ::win16::res::ModuleResources WinhelpResources;
WIN16_MODULE("WINHELP", nullptr, 0, &WinhelpResources);

namespace viewer {

HINSTANCE ViewerModule() { return GetModuleHandle("WINHELP"); }

} // namespace viewer
