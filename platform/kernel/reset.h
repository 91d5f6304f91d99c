// Each part of the stand-in that keeps state registers how to forget it; win16::Reset runs
// the hooks, newest first.
#pragma once

#include <functional>

namespace win16::internal {
void AddResetHook(std::function<void()> hook);

// At namespace scope in a source file:  win16::internal::ResetHook resetMine{[] { ... }};
struct ResetHook {
    explicit ResetHook(std::function<void()> hook) { AddResetHook(std::move(hook)); }
};
} // namespace win16::internal
