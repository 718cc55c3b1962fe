#include "graph.h"

#include "graph_indexes.h"
#include "pane_calls.h"
#include "pane_ring.h"
#include "ring_table.h"

void ResetResult(Graph *graph, int keepRings) {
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
    EachPane(graph, [pos](Pane *pane) {
        if (YacPane(pane, YacPaneScrollToCell, intptr_t(pos)) < 0)
            YacPane(pane, YacPaneRefresh, 0x10001);
    });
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
