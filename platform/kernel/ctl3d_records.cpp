// What the CTL3D kit reports: its calls, and which modules have automatic subclassing on.
// The subclassing state belongs to the module and lives until the module is freed.
#include "module_internal.h"
#include "reset.h"

#include <win16/host.h>
#include <win16/kernel_records.h>

#include <set>

namespace win16 {
namespace {
std::set<WORD> &Subclassing() {
    static std::set<WORD> modules;
    return modules;
}
internal::ResetHook resetCtl3d{[] { Ctl3dCalls().clear(); }};
} // namespace

std::vector<Ctl3dCall> &Ctl3dCalls() {
    static std::vector<Ctl3dCall> calls;
    return calls;
}

bool Ctl3dSubclassing(HINSTANCE module) { return Subclassing().count(module) != 0; }

namespace internal {
void RecordCtl3dCall(const char *function, HINSTANCE instance) {
    Ctl3dCalls().push_back({function, instance});
}

void SetCtl3dSubclassing(HINSTANCE module, bool on) {
    if (on)
        Subclassing().insert(module);
    else
        Subclassing().erase(module);
}

namespace {
ModuleGoneHook forgetSubclassing{[](HINSTANCE module) { SetCtl3dSubclassing(module, false); }};
} // namespace
} // namespace internal
} // namespace win16
