#include "block_chunks.h"

#if !defined(_WIN32)
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

// Under the address sanitizer the bytes outside the blocks handed out are
// poisoned, and the leak checker scans the chunks for pointers as it scans
// the heap.
#if defined(__SANITIZE_ADDRESS__)
#define CHUNK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHUNK_ASAN 1
#endif
#endif
#if defined(CHUNK_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define CHUNK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CHUNK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#define CHUNK_SCANNED(p, n) __lsan_register_root_region(p, n)
#define CHUNK_UNSCANNED(p, n) __lsan_unregister_root_region(p, n)
#else
#define CHUNK_POISON(p, n) ((void)(p), (void)(n))
#define CHUNK_UNPOISON(p, n) ((void)(p), (void)(n))
#define CHUNK_SCANNED(p, n) ((void)(p), (void)(n))
#define CHUNK_UNSCANNED(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr uint32_t kSlots = uint32_t(kChunkBytes / kChunkBlockBytes);

// A chunk's bookkeeping lives outside it, so every block of the chunk is
// whole. Slots from `fresh` on were never handed out and are still the
// kernel's zeros; released slots wait in a list threaded through their
// first word.
struct Chunk {
    char *base;       // aligned to kChunkBytes
    void *freeHead;   // released slots
    uint32_t fresh;   // first slot never handed out
    uint32_t used;    // slots handed out
    uint64_t live[kSlots / 64]; // a bit per slot handed out
};

bool IsLive(const Chunk *c, uint32_t slot) { return (c->live[slot / 64] >> (slot % 64)) & 1u; }
void SetLive(Chunk *c, uint32_t slot, bool live) {
    uint64_t bit = uint64_t(1) << (slot % 64);
    c->live[slot / 64] = live ? c->live[slot / 64] | bit : c->live[slot / 64] & ~bit;
}

// The chunks, sorted by base, so that a block finds its chunk by a binary
// search; chunk records live in the C library's heap.
struct Registry {
    std::mutex lock;
    Chunk **chunks = nullptr;
    size_t count = 0;
    size_t capacity = 0;
    Chunk *spare = nullptr; // an empty chunk kept mapped, also in `chunks`
    Chunk *last = nullptr;  // the chunk the last block came from
};

Registry &TheRegistry() {
    static Registry registry;
    return registry;
}

// Maps kChunkBytes at an address aligned to kChunkBytes: over-map by the
// alignment and return both ends.
char *MapAligned() {
    size_t span = kChunkBytes * 2;
    void *raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    uintptr_t aligned = (start + kChunkBytes - 1) & ~(uintptr_t(kChunkBytes) - 1);
    if (aligned > start) munmap(raw, aligned - start);
    uintptr_t tail = aligned + kChunkBytes, end = start + span;
    if (end > tail) munmap(reinterpret_cast<void *>(tail), end - tail);
    char *base = reinterpret_cast<char *>(aligned);
#if defined(MADV_HUGEPAGE)
    madvise(base, kChunkBytes, MADV_HUGEPAGE); // only advice
#endif
    CHUNK_POISON(base, kChunkBytes);
    CHUNK_SCANNED(base, kChunkBytes);
    return base;
}

// The address range goes back to the system clean: whatever is mapped
// there next is not ours to check.
void Unmap(char *base) {
    CHUNK_UNSCANNED(base, kChunkBytes);
    CHUNK_UNPOISON(base, kChunkBytes);
    munmap(base, kChunkBytes);
}

// Index of the first chunk whose base is not below `base`.
size_t LowerBound(const Registry &r, const char *base) {
    size_t lo = 0, hi = r.count;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (r.chunks[mid]->base < base) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

bool Insert(Registry &r, Chunk *c) {
    if (r.count == r.capacity) {
        size_t capacity = r.capacity ? r.capacity * 2 : 16;
        auto *grown = static_cast<Chunk **>(std::realloc(r.chunks, capacity * sizeof(Chunk *)));
        if (!grown) return false;
        r.chunks = grown;
        r.capacity = capacity;
    }
    size_t at = LowerBound(r, c->base);
    std::memmove(r.chunks + at + 1, r.chunks + at, (r.count - at) * sizeof(Chunk *));
    r.chunks[at] = c;
    ++r.count;
    return true;
}

Chunk *NewChunk(Registry &r) {
    auto *c = static_cast<Chunk *>(std::malloc(sizeof(Chunk)));
    if (!c) return nullptr;
    *c = Chunk{MapAligned(), nullptr, 0, 0, {}};
    if (!c->base || !Insert(r, c)) {
        if (c->base) Unmap(c->base);
        std::free(c);
        return nullptr;
    }
    return c;
}

void DropChunk(Registry &r, size_t at) {
    Chunk *c = r.chunks[at];
    if (r.last == c) r.last = nullptr;
    std::memmove(r.chunks + at, r.chunks + at + 1, (r.count - at - 1) * sizeof(Chunk *));
    --r.count;
    Unmap(c->base);
    std::free(c);
}

bool HasRoom(const Chunk *c) { return c->freeHead || c->fresh < kSlots; }

// A chunk with a slot to give: the one the last block came from while it
// has room, so that a graph's blocks follow one another in memory; then any
// with room; a new one when none has.
Chunk *ChunkWithRoom(Registry &r) {
    if (r.last && HasRoom(r.last)) return r.last;
    for (size_t i = 0; i < r.count; ++i)
        if (HasRoom(r.chunks[i])) return r.last = r.chunks[i];
    return r.last = NewChunk(r);
}

// The registry index of the chunk that holds `block`, or r.count.
size_t ChunkOf(const Registry &r, const void *block) {
    const char *base = reinterpret_cast<const char *>(reinterpret_cast<uintptr_t>(block) &
                                                      ~(uintptr_t(kChunkBytes) - 1));
    size_t at = LowerBound(r, base);
    return at < r.count && r.chunks[at]->base == base ? at : r.count;
}

} // namespace

void *ChunkBlockAlloc(size_t bytes, bool zero) {
    Registry &r = TheRegistry();
    std::lock_guard<std::mutex> hold(r.lock);
    Chunk *c = ChunkWithRoom(r);
    if (!c) return nullptr;
    if (c == r.spare) r.spare = nullptr;
    ++c->used;
    char *slot;
    if (c->freeHead) {
        slot = static_cast<char *>(c->freeHead);
        CHUNK_UNPOISON(slot, sizeof(void *));
        std::memcpy(&c->freeHead, slot, sizeof(void *));
        CHUNK_UNPOISON(slot, bytes);
        if (zero) std::memset(slot, 0, bytes);
    } else {
        slot = c->base + size_t(c->fresh++) * kChunkBlockBytes; // the kernel's zeros
        CHUNK_UNPOISON(slot, bytes);
    }
    SetLive(c, uint32_t((slot - c->base) / kChunkBlockBytes), true);
    return slot;
}

bool ChunkBlockOwns(const void *block) {
    Registry &r = TheRegistry();
    std::lock_guard<std::mutex> hold(r.lock);
    return ChunkOf(r, block) != r.count;
}

bool ChunkBlockFree(void *block) {
    Registry &r = TheRegistry();
    std::lock_guard<std::mutex> hold(r.lock);
    size_t at = ChunkOf(r, block);
    if (at == r.count) return false;
    Chunk *c = r.chunks[at];
    // Only the start of a block handed out and not yet released: anything
    // else (a pointer inside a block, a second release) would corrupt the
    // chunk, and the C library would have stopped the process too.
    size_t offset = size_t(static_cast<char *>(block) - c->base);
    uint32_t slot = uint32_t(offset / kChunkBlockBytes);
    if (offset % kChunkBlockBytes != 0 || !IsLive(c, slot)) std::abort();
    SetLive(c, slot, false);
    CHUNK_UNPOISON(block, sizeof(void *));
    std::memcpy(block, &c->freeHead, sizeof(void *));
    c->freeHead = block;
    CHUNK_POISON(block, kChunkBlockBytes);
    if (--c->used != 0) return true;
    // Empty: kept as the spare unless there is one already.
    if (!r.spare) {
        r.spare = c;
    } else {
        DropChunk(r, at);
    }
    return true;
}

size_t ChunkCount() {
    Registry &r = TheRegistry();
    std::lock_guard<std::mutex> hold(r.lock);
    return r.count;
}

#else

void *ChunkBlockAlloc(size_t, bool) { return nullptr; }
bool ChunkBlockOwns(const void *) { return false; }
bool ChunkBlockFree(void *) { return false; }
size_t ChunkCount() { return 0; }

#endif
