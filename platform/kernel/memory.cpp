// Segment locking has no meaning in one flat address space; UnlockSegment calls are
// recorded so that tests see what a start-up routine did with its data segment.
#include "reset.h"

#include <win16/kernel.h>
#include <win16/kernel_records.h>

namespace win16 {
std::vector<UINT> &UnlockSegmentCalls() {
    static std::vector<UINT> calls;
    return calls;
}

namespace {
internal::ResetHook resetMemory{[] { UnlockSegmentCalls().clear(); }};
}
} // namespace win16

extern "C" void UnlockSegment(UINT segment) { win16::UnlockSegmentCalls().push_back(segment); }

extern "C" void LockSegment(UINT) {}
