// An index of a graph's vertex names beside its 101 name buckets, so that a
// lookup takes expected constant time however many vertices the graph has.
// The buckets stay the graph's list of names; the index only finds a name's
// vertex faster. It is built when first needed and kept exact from then on;
// without it (or when it cannot be built) lookups walk the buckets.
#pragma once

#include <cstdint>

#include "open_table.h"

struct Graph;
struct Vert;

struct NameSlot {
    Vert *vert; // null: empty slot
    uint32_t key;
};

using NameIndex = OpenTable<NameSlot>;

// The index's key of a valid name: every byte before the NUL counts, unlike
// the 16-bit bucket hash. Inline, since callers that look names up ahead
// work it out themselves.
inline uint32_t NameKey(const char *name) {
    uint32_t key = 2166136261u;
    for (int i = 0; i < 16 && name[i]; ++i) key = (key ^ uint8_t(name[i])) * 16777619u;
    return MixHash(key);
}

// The vertex of that valid name, whose key is given, through the index,
// setting *indexed; with *indexed false the index is absent and the caller
// walks the buckets.
Vert *NameIndexFind(Graph *graph, const char *name, uint32_t key, bool *indexed);

// Starts fetching the slot of the graph's index (IndexesOf(graph)->names)
// where a lookup of that key begins, for a caller that knows its next names
// ahead; changes nothing.
inline void NameIndexPrefetch(const NameIndex *index, uint32_t key) {
    OpenTablePrefetch(index, key);
}

// Makes room for one more vertex, building the index from the graph's
// vertices when it is absent; false, with nothing changed, when memory is
// short.
bool NameIndexReserve(Graph *graph);

// Enters a vertex after NameIndexReserve; takes one out (no allocation).
void NameIndexAdd(Graph *graph, Vert *v);
void NameIndexRemove(Graph *graph, Vert *v);
