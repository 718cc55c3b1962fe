#include "block_memory.h"

#include "block_chunks.h"

#include <atomic>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>
#endif

namespace {
// Hosts may build and draw graphs on several threads at once: the counts
// are shared by all of them.
std::atomic<uint32_t> liveBlocks{0};
std::atomic<uint32_t> failCountdown{0}; // 0: off; otherwise allocations left until the failing one
int rawFill = -1;                       // BlockFillRaw's byte, or -1

bool InjectedFailure() {
    uint32_t left = failCountdown.load(std::memory_order_relaxed);
    while (left != 0 &&
           !failCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    return left == 1;
}

// A large block fresh from the system (a big graph's indexes, the layout's
// working block) costs a page fault for every 4 KB page its first pass
// writes, and a layout of 10^6 vertices writes 350 MB. Where the system
// lends huge pages on request, the block's whole 2 MB stretches ask for
// them: one fault per 2 MB. Only advice; the block is the same memory.
#if !defined(_WIN32)
void AdviseLarge(void *block, size_t bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    if (!block || bytes < 2 * kHuge) return;
    uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kHuge - 1) & ~(kHuge - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kHuge - 1);
    if (end > start) madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

// The item pools' blocks come from chunks (block_chunks.h); a chunk that
// cannot be had leaves them to the C library.
bool FromChunk(size_t bytes) { return bytes > kChunkBlockMin && bytes <= kChunkBlockBytes; }
#endif
} // namespace

void *BlockAlloc(size_t bytes) {
    if (InjectedFailure()) return nullptr;
#if defined(_WIN32)
    // Movable and zero-filled, locked at once and never unlocked while in
    // use: the lock's address is the block's address for its whole life. A
    // failed allocation gives a null handle, and locking that gives null.
    void *block = GlobalLock(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes));
#else
    void *block = FromChunk(bytes) ? ChunkBlockAlloc(bytes, true) : nullptr;
    if (!block) {
        block = std::calloc(1, bytes);
        AdviseLarge(block, bytes);
    }
#endif
    if (block) ++liveBlocks;
    return block;
}

void *BlockAllocRaw(size_t bytes) {
    if (InjectedFailure()) return nullptr;
#if defined(_WIN32)
    void *block = GlobalLock(GlobalAlloc(GMEM_MOVEABLE, bytes));
#else
    void *block = FromChunk(bytes) ? ChunkBlockAlloc(bytes, false) : nullptr;
    if (!block) {
        block = std::malloc(bytes);
        AdviseLarge(block, bytes);
    }
#endif
    if (block) ++liveBlocks;
    if (block && rawFill >= 0) std::memset(block, rawFill, bytes);
    return block;
}

void BlockFree(void *block) {
    if (!block) return;
#if defined(_WIN32)
    HGLOBAL handle = GlobalHandle(block);
    GlobalUnlock(handle);
    GlobalFree(handle);
#else
    if (!ChunkBlockFree(block)) std::free(block);
#endif
    --liveBlocks;
}

size_t BlockBytes(const void *block) {
#if defined(_WIN32)
    return GlobalSize(GlobalHandle(block));
#else
    return ChunkBlockOwns(block) ? kChunkBlockBytes : malloc_usable_size(const_cast<void *>(block));
#endif
}

uint32_t BlockLiveCount() { return liveBlocks; }

void BlockFailAt(uint32_t nth) { failCountdown = nth; }

void BlockFillRaw(int byte) { rawFill = byte; }
