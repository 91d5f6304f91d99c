// What the module loader tells the rest of the stand-in.
#pragma once

#include <win16/types.h>

#include <functional>

namespace win16::internal {
// A part that keeps something per module registers how to forget it:
//   win16::internal::ModuleGoneHook forgetMine{[](HINSTANCE module) { ... }};
void AddModuleGoneHook(std::function<void(HINSTANCE)> hook);
struct ModuleGoneHook {
    explicit ModuleGoneHook(std::function<void(HINSTANCE)> hook) {
        AddModuleGoneHook(std::move(hook));
    }
};

// A module instance goes away (its last FreeLibrary, or a refused load): runs the hooks, so
// its window classes, CTL3D state and the like go with it, as on Windows 3.1.
void ForgetModuleState(HINSTANCE instance);
} // namespace win16::internal
