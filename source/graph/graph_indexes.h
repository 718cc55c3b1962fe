// The indexes a graph keeps beside its specified record: they live in the
// same platform block, right after the 960 bytes of the record, so every
// graph has them without a field of its own and without a global table.
#pragma once

#include "block_memory.h"
#include "graph.h"
#include "link_index.h"
#include "name_index.h"

struct GraphIndexes {
    NameIndex names;
    LinkIndex links;
    // One block of the painter's, derived from the level rings, the rows and
    // the links: its index of which links reach which cells. The model knows
    // nothing of its contents; it frees the block whenever any of those
    // change, and the painter makes it again when it next needs it.
    void *paintIndex;
};

struct GraphBlock {
    Graph graph;
    GraphIndexes indexes;
};

// The public header states what the block carries beyond the record.
static_assert(sizeof(GraphIndexes) == (sizeof(void *) == 4 ? 40 : 56),
              "indexes' anchors, as documented");

inline GraphIndexes *IndexesOf(Graph *graph) {
    return &reinterpret_cast<GraphBlock *>(graph)->indexes;
}

// Frees the painter's block, if any: the layout or the links changed.
inline void DropPaintIndex(Graph *graph) {
    GraphIndexes *indexes = IndexesOf(graph);
    BlockFree(indexes->paintIndex);
    indexes->paintIndex = nullptr;
}

// Releases every index of the graph (they are rebuilt when needed).
void FreeIndexes(Graph *graph);

// Hands the source's indexes to the target, whose own are already released;
// they stay exact since vertices and links keep their addresses in a move.
void MoveIndexes(Graph *source, Graph *target);
