#include "graph.h"

#include "block_memory.h"
#include "graph_indexes.h"
#include "pane_calls.h"
#include "pane_ring.h"
#include "ring_table.h"
#include "vert_link.h"

Graph *CreateGraph() {
    // The record and, behind it in the same block, the graph's indexes.
    auto *graph = static_cast<Graph *>(BlockAlloc(sizeof(GraphBlock)));
    if (!graph) return nullptr;
    PoolInit(&graph->vertPool, 0, sizeof(Vert));
    PoolInit(&graph->linkPool, 0, sizeof(Link));
    PoolInit(&graph->panePool, 2, kPaneRecordBytes);
    RingInit(&graph->paneRing);
    ResetGraph(graph, 1);
    return graph;
}

void DestroyGraph(Graph *graph) {
    // Destroying the last pane must not destroy this graph a second time.
    graph->flags &= ~GraphPaneOwned;
    DestroyGraphPanes(graph);
    ResetGraph(graph, 0);
    BlockFree(graph);
}

void DescribeGraph(const Graph *graph, GraphInfo *info) {
    uint32_t bytes = sizeof(Graph) + PoolBytes(&graph->vertPool) + PoolBytes(&graph->linkPool) +
                     PoolBytes(&graph->panePool);
    if (graph->ringBase < graph->ringEnd)
        bytes += uint32_t(sizeof(Ring)) * uint32_t(graph->ringEnd - graph->ringBase);
    info->reserved = 0;
    info->bytes = bytes;
    info->vertices = PoolCount(&graph->vertPool);
    info->placed = graph->placedCount;
    info->links = PoolCount(&graph->linkPool);
    info->panes = PoolCount(&graph->panePool);
    info->partCount = graph->partCount;
    info->cycleFrom = graph->cycleFrom;
    info->cycleTo = graph->cycleTo;
    info->left = graph->levelFirst;
    info->top = graph->rowFirst;
    info->right = graph->levelEnd;
    info->bottom = graph->rowEnd;
}

void ResetResult(Graph *graph, int keepRings) {
    DropPaintIndex(graph); // made from the level rings and rows
    if (!keepRings && graph->levelRings) RingTableSet(0, &graph->levelRings, 0);
    graph->levelFirst = graph->levelEnd = 0;
    graph->rowFirst = graph->rowEnd = 0;
    graph->ringBase = graph->ringEnd = 0;
    graph->levelRings = nullptr;
    graph->cycleFrom = graph->cycleTo = nullptr;
    graph->partCount = 0;
    graph->placedCount = 0;
}

void ResetGraph(Graph *graph, int keepRings) {
    ResetResult(graph, keepRings);
    for (Ring &bucket : graph->nameBuckets) RingInit(&bucket);
    RingInit(&graph->vertRing);
    // Vertices and links are not visited: their memory goes with the blocks.
    PoolFreeAll(&graph->linkPool);
    PoolFreeAll(&graph->vertPool);
    FreeIndexes(graph);
}

void RefreshPanes(Graph *graph) {
    if (!graph) return;
    // The drawing's first cell: level in the low half, row in the high half.
    uint32_t pos = (uint32_t(graph->levelFirst) & 0xFFFF) | (uint32_t(graph->rowFirst) << 16);
    EachPane(graph, [pos](Pane *pane) { RefreshPane(pane, pos); });
}

void UpdatePanes(Graph *graph) {
    if (!graph) return;
    EachPane(graph, UpdatePaneWindow);
}

void RepaintChangedPanes(Graph *graph, Vert *verts, Link *links, int force) {
    EachPane(graph, [=](Pane *pane) { RepaintChanged(pane, verts, links, force); });
}

void RepaintLinksChangedPanes(Graph *graph, Link *chain) {
    EachPane(graph, [chain](Pane *pane) { RepaintLinksChanged(pane, chain); });
}
