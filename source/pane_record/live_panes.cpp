#include "live_panes.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "block_memory.h"
#include "pane_record.h"

namespace {

// Few panes live at once: a plain array, searched from the end (the pane
// made last is the one most asked about). Its block goes when the last
// pane does, so a process without panes holds nothing here.
Pane **table = nullptr;
uint32_t count = 0;
uint32_t capacity = 0;
constexpr uint32_t kFirstCapacity = 16;

// Panes of several threads share the table; each access is a few
// instructions long, so a spinning flag is enough.
std::atomic_flag busy = ATOMIC_FLAG_INIT;

struct TableGuard {
    TableGuard() {
        while (busy.test_and_set(std::memory_order_acquire)) SwitchToThread();
    }
    ~TableGuard() { busy.clear(std::memory_order_release); }
};

int32_t Find(const void *handle) {
    for (uint32_t i = count; i-- > 0;)
        if (table[i] == handle) return int32_t(i);
    return -1;
}

bool Grow() {
    uint32_t wanted = capacity ? capacity * 2 : kFirstCapacity;
    auto *bigger = static_cast<Pane **>(BlockAlloc(wanted * sizeof(Pane *)));
    if (!bigger) return false;
    if (table) std::memcpy(bigger, table, count * sizeof(Pane *));
    BlockFree(table);
    table = bigger;
    capacity = wanted;
    return true;
}

} // namespace

bool AddLivePane(Pane *pane) {
    TableGuard guard;
    if (count == capacity && !Grow()) return false;
    table[count++] = pane;
    return true;
}

void RemoveLivePane(Pane *pane) {
    TableGuard guard;
    int32_t at = Find(pane);
    if (at < 0) return;
    table[at] = table[--count];
    if (count == 0) {
        BlockFree(table);
        table = nullptr;
        capacity = 0;
    }
}

Pane *LivePane(const void *handle) {
    if (!handle) return nullptr;
    TableGuard guard;
    if (Find(handle) < 0) return nullptr;
    Pane *pane = static_cast<Pane *>(const_cast<void *>(handle));
    return pane->magic == kPaneMagic ? pane : nullptr;
}
