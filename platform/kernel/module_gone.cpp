/*
 * Keeps hooks in one list and runs them in registration order.
 */
#include "module_internal.h"

#include <vector>

namespace win16::internal {
namespace {
std::vector<std::function<void(HINSTANCE)>> &Hooks() {
    // Built on first use, so static objects' constructors can register hooks in any order.
    static std::vector<std::function<void(HINSTANCE)>> hooks;
    return hooks;
}
} // namespace

void AddModuleGoneHook(std::function<void(HINSTANCE)> hook) { Hooks().push_back(std::move(hook)); }

void ForgetModuleState(HINSTANCE instance) {
    for (auto &hook : Hooks())
        hook(instance);
}
} // namespace win16::internal
