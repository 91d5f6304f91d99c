// The parts of the stand-in whose look or behaviour follows the Windows version register
// what to do when it changes (SetWindowsVersion to another version): the painting code
// paints the whole screen again, as Windows does after a change of the system's settings.
#pragma once

#include <functional>

namespace win16::internal {
void AddVersionChangeHook(std::function<void()> hook);

// At namespace scope in a source file:  win16::internal::VersionChangeHook mine{[] { ... }};
struct VersionChangeHook {
    explicit VersionChangeHook(std::function<void()> hook) { AddVersionChangeHook(std::move(hook)); }
};
} // namespace win16::internal
