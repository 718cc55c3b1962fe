// The indexes a graph keeps beside its specified record: they live in the
// same platform block, right after the 960 bytes of the record, so every
// graph has them without a field of its own and without a global table.
#pragma once

#include "graph.h"
#include "link_index.h"
#include "name_index.h"

struct LinkReach;

struct GraphIndexes {
    NameIndex names;
    LinkIndex links;
    LinkReach *reach; // for painting links; see link_reach.h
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

// Releases every index of the graph (they are rebuilt when needed).
void FreeIndexes(Graph *graph);

// Hands the source's indexes to the target, whose own are already released;
// they stay exact since vertices and links keep their addresses in a move.
void MoveIndexes(Graph *source, Graph *target);
