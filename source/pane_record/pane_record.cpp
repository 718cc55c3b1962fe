/*
 * Takes pane records from a graph's panePool and gives them back; a record with a window is also
 * entered among the live panes, and release undoes both.
 */
#include "pane_record.h"

#include "graph.h"
#include "item_pool.h"
#include "live_panes.h"

Pane *NewPaneRecord(Graph *graph, HWND window, uint32_t flags) {
    auto *pane = static_cast<Pane *>(PoolAlloc(&graph->panePool));
    if (!pane) return nullptr;
    // When the live table cannot grow, the item goes back to its pool, so no half-made pane
    // remains.
    if (window && !AddLivePane(pane)) {
        PoolFree(pane);
        return nullptr;
    }
    RingInit(&pane->link);
    pane->magic = kPaneMagic;
    pane->hwnd = window;
    pane->graph = graph;
    pane->flags = flags;
    pane->curBrush = pane->curPen = pane->curFont = pane->curTextColor = kSlotNotCached;
    return pane;
}

void ReleasePaneRecord(Pane *pane) {
    RemoveLivePane(pane);
    pane->magic = 0;
    pane->hwnd = nullptr;
    pane->hdc = nullptr;
    pane->graph = nullptr;
    RingUnlink(&pane->link);
    PoolFree(pane);
}
