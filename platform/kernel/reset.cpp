/*
 * Collects callbacks in one list that is never emptied, so every Reset replays them all.
 */
#include "reset.h"

#include <win16/host.h>

#include <vector>

namespace win16::internal {
namespace {
std::vector<std::function<void()>> &Hooks() {
    // Built on first call, so namespace-scope hooks in other source files can register during
    // static initialisation.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace

void AddResetHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }
} // namespace win16::internal

namespace win16 {
void Reset() {
    auto &hooks = internal::Hooks();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        (*it)();
}
} // namespace win16
