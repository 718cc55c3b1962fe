// A hash table of fixed-size slots with open addressing and linear probing,
// in one platform block. The graph's name and link indexes are built on it.
// A slot is empty when Traits::Empty says so (a zero-filled slot must be
// empty); Traits::Home gives the hash of a used slot. Deleting shifts the
// following slots back, so no tombstones pile up under long churn.
#pragma once

#include <cstdint>

#include "block_memory.h"

template <typename Slot> struct OpenTable {
    Slot *slots;       // null until the first slot is needed
    uint32_t capacity; // a power of two, or 0
    uint32_t count;
};

// Smallest table ever allocated, in slots.
constexpr uint32_t kOpenTableMinSlots = 16;

// Mixes a word so that addresses and nearby values spread over the table.
inline uint32_t MixHash(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return uint32_t(x);
}

template <typename Slot> void OpenTableFree(OpenTable<Slot> *table) {
    BlockFree(table->slots);
    *table = OpenTable<Slot>{nullptr, 0, 0};
}

// The index of the first slot at or after `hash`'s home for which
// match(slot) is true, or of the empty slot that ends the probe.
template <typename Traits, typename Slot, typename Match>
uint32_t OpenTableProbe(const OpenTable<Slot> *table, uint32_t hash, Match match) {
    uint32_t mask = table->capacity - 1;
    for (uint32_t i = hash & mask;; i = (i + 1) & mask)
        if (Traits::Empty(table->slots[i]) || match(table->slots[i])) return i;
}

// Starts fetching the slot where a probe for `hash` begins, for a caller
// that knows its next lookups ahead; nothing while the table has no slots.
template <typename Slot> void OpenTablePrefetch(const OpenTable<Slot> *table, uint32_t hash) {
    if (table->slots) __builtin_prefetch(&table->slots[hash & (table->capacity - 1)]);
}

// Puts a slot whose key the table does not hold; the table has room.
template <typename Traits, typename Slot>
void OpenTablePut(OpenTable<Slot> *table, const Slot &slot) {
    uint32_t i = OpenTableProbe<Traits>(table, Traits::Home(slot), [](const Slot &) { return false; });
    table->slots[i] = slot;
    ++table->count;
}

// Makes room for `more` further slots, keeping the load at most three
// quarters; false, with the table unchanged, when the block is refused.
template <typename Traits, typename Slot>
bool OpenTableReserve(OpenTable<Slot> *table, uint32_t more) {
    uint64_t wanted = uint64_t(table->count) + more;
    if (wanted * 4 <= uint64_t(table->capacity) * 3) return true;
    uint64_t capacity = kOpenTableMinSlots;
    while (capacity < wanted * 2) capacity *= 2; // at most half full after growing
    if (capacity > (uint64_t(1) << 31) || capacity * sizeof(Slot) > SIZE_MAX) return false;
    auto *slots = static_cast<Slot *>(BlockAlloc(size_t(capacity) * sizeof(Slot)));
    if (!slots) return false;
    OpenTable<Slot> grown{slots, uint32_t(capacity), 0};
    for (uint32_t i = 0; i < table->capacity; ++i)
        if (!Traits::Empty(table->slots[i])) OpenTablePut<Traits>(&grown, table->slots[i]);
    BlockFree(table->slots);
    *table = grown;
    return true;
}

// Empties slot i and moves back the slots of its probe run that may now be
// found earlier.
template <typename Traits, typename Slot> void OpenTableErase(OpenTable<Slot> *table, uint32_t i) {
    uint32_t mask = table->capacity - 1;
    for (uint32_t j = (i + 1) & mask; !Traits::Empty(table->slots[j]); j = (j + 1) & mask) {
        uint32_t home = Traits::Home(table->slots[j]) & mask;
        // Slot j may move to i unless its home lies cyclically in (i, j].
        bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (homeBetween) continue;
        table->slots[i] = table->slots[j];
        i = j;
    }
    table->slots[i] = Slot{};
    --table->count;
}
