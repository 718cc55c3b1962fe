/*
 * Keeps an open table of (vertex, name key) slots beside the name buckets. NameIndexReserve builds
 * it from every vertex on its first call, and otherwise grows it by one slot. NameIndexAdd then
 * enters a vertex without allocating. NameIndexFind probes by key and compares the full name, and
 * NameIndexRemove erases the slot holding the vertex itself.
 */
#include "name_index.h"

#include <cstring>

#include "graph_indexes.h"
#include "vert.h"

namespace {

struct NameTraits {
    static bool Empty(const NameSlot &s) { return s.vert == nullptr; }
    static uint32_t Home(const NameSlot &s) { return s.key; }
};

NameIndex *IndexOf(Graph *graph) { return &IndexesOf(graph)->names; }

NameSlot SlotOf(Vert *v) { return NameSlot{v, NameKey(v->rec.name)}; }

// Builds the index from every vertex of the graph, with room for one more.
bool Build(Graph *graph) {
    // Built aside, so a failure leaves the index absent; one spare slot lets the following
    // NameIndexAdd need no growth.
    NameIndex built{nullptr, 0, 0};
    if (!OpenTableReserve<NameTraits>(&built, PoolCount(&graph->vertPool) + 1)) return false;
    for (Ring *r = graph->vertRing.next; r != &graph->vertRing; r = r->next)
        OpenTablePut<NameTraits>(&built, SlotOf(VertOfOrder(r)));
    *IndexOf(graph) = built;
    return true;
}

} // namespace

Vert *NameIndexFind(Graph *graph, const char *name, uint32_t key, bool *indexed) {
    NameIndex *index = IndexOf(graph);
    *indexed = index->slots != nullptr;
    if (!*indexed) return nullptr;
    uint32_t i = OpenTableProbe<NameTraits>(index, key, [key, name](const NameSlot &s) {
        // Different names can share a key, so the full name is compared too.
        return s.key == key && std::strcmp(s.vert->rec.name, name) == 0;
    });
    // An empty slot ends the probe and gives null.
    return index->slots[i].vert;
}

bool NameIndexReserve(Graph *graph) {
    NameIndex *index = IndexOf(graph);
    if (!index->slots) return Build(graph);
    return OpenTableReserve<NameTraits>(index, 1);
}

void NameIndexAdd(Graph *graph, Vert *v) { OpenTablePut<NameTraits>(IndexOf(graph), SlotOf(v)); }

void NameIndexRemove(Graph *graph, Vert *v) {
    NameIndex *index = IndexOf(graph);
    if (!index->slots) return;
    uint32_t i = OpenTableProbe<NameTraits>(index, NameKey(v->rec.name),
                                            [v](const NameSlot &s) { return s.vert == v; });
    if (index->slots[i].vert == v) OpenTableErase<NameTraits>(index, i);
}
