#include "graph_indexes.h"

#include "link_reach.h"

void FreeIndexes(Graph *graph) {
    GraphIndexes *indexes = IndexesOf(graph);
    OpenTableFree(&indexes->names);
    OpenTableFree(&indexes->links.hubs);
    OpenTableFree(&indexes->links.links);
    DropLinkReach(graph);
}

void MoveIndexes(Graph *source, Graph *target) {
    *IndexesOf(target) = *IndexesOf(source);
    *IndexesOf(source) = GraphIndexes{};
}
