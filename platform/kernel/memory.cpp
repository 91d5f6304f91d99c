// Memory: segment locking, which has no meaning in one flat address space (UnlockSegment
// calls are recorded so that tests see what a start-up routine did with its data segment),
// and global memory blocks by handle (GlobalAlloc and the rest), which the clipboard takes.
#include "reset.h"

#include <win16/kernel.h>
#include <win16/kernel_records.h>

#include <map>
#include <vector>

namespace win16 {
std::vector<UINT> &UnlockSegmentCalls() {
    static std::vector<UINT> calls;
    return calls;
}

namespace {

constexpr DWORD kLargestBlock = 16u << 20;

struct Block {
    std::vector<char> bytes; // at least one byte, so that a locked empty block has an address
    DWORD size = 0;          // as asked for
    int locks = 0;
};

struct Blocks {
    std::map<WORD, Block> byHandle;
    WORD next = 0x0106; // handles are even and never 0, as selectors were
};

Blocks &GlobalBlocks() {
    static Blocks blocks;
    return blocks;
}

Block *FindBlock(HGLOBAL h) {
    auto it = GlobalBlocks().byHandle.find(WORD(h));
    return it == GlobalBlocks().byHandle.end() ? nullptr : &it->second;
}

internal::ResetHook resetMemory{[] {
    UnlockSegmentCalls().clear();
    GlobalBlocks() = Blocks{};
}};

} // namespace
} // namespace win16

extern "C" void UnlockSegment(UINT segment) { win16::UnlockSegmentCalls().push_back(segment); }

extern "C" void LockSegment(UINT) {}

extern "C" HGLOBAL GlobalAlloc(UINT, DWORD cbAlloc) {
    auto &blocks = win16::GlobalBlocks();
    if (cbAlloc > win16::kLargestBlock || blocks.byHandle.size() >= 0x7FF0)
        return HGLOBAL{};
    while (blocks.next == 0 || blocks.byHandle.count(blocks.next))
        blocks.next = WORD(blocks.next + 2);
    WORD handle = blocks.next;
    blocks.next = WORD(blocks.next + 2);
    win16::Block &b = blocks.byHandle[handle];
    b.bytes.assign(cbAlloc == 0 ? 1 : cbAlloc, 0);
    b.size = cbAlloc;
    return HGLOBAL(handle);
}

extern "C" HGLOBAL GlobalFree(HGLOBAL hglb) {
    if (!win16::FindBlock(hglb))
        return hglb;
    win16::GlobalBlocks().byHandle.erase(WORD(hglb));
    return HGLOBAL{};
}

extern "C" void *GlobalLock(HGLOBAL hglb) {
    win16::Block *b = win16::FindBlock(hglb);
    if (!b)
        return nullptr;
    ++b->locks;
    return b->bytes.data();
}

extern "C" BOOL GlobalUnlock(HGLOBAL hglb) {
    win16::Block *b = win16::FindBlock(hglb);
    if (!b || b->locks == 0)
        return FALSE;
    return --b->locks > 0;
}

extern "C" DWORD GlobalSize(HGLOBAL hglb) {
    win16::Block *b = win16::FindBlock(hglb);
    return b ? b->size : 0;
}
