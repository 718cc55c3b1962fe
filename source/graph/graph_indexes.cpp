/*
 * Frees a graph's name, hub, link and paint indexes, or hands them whole to another graph and
 * empties the source's.
 */
#include "graph_indexes.h"

void FreeIndexes(Graph *graph) {
    GraphIndexes *indexes = IndexesOf(graph);
    OpenTableFree(&indexes->names);
    OpenTableFree(&indexes->links.hubs);
    OpenTableFree(&indexes->links.links);
    DropPaintIndex(graph);
}

void MoveIndexes(Graph *source, Graph *target) {
    *IndexesOf(target) = *IndexesOf(source);
    *IndexesOf(source) = GraphIndexes{};
}
