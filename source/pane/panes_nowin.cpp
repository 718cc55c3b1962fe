// The pane side of a library without a window system: no pane can be made,
// so no handle is ever a live pane, and the calls give the answers of a
// pane that does not exist.
#include "brindle.h"
#include "graph.h"
#include "item_pool.h"
#include "new_pane_check.h"
#include "pane_calls.h"
#include "pane_class_names.h"
#include "pane_style.h"

void DestroyGraphPanes(Graph *graph) {
    // Only records that never were panes can be on the ring here.
    while (Ring *link = RingPop(&graph->paneRing)) PoolFree(link);
}

void UpdatePaneWindow(Pane *) {}

Pane *LivePaneOf(const Graph *, const void *) { return nullptr; }

// Nothing is drawn without a window system.
void RepaintChanged(Pane *, Vert *, Link *, int) {}
void RepaintLinksChanged(Pane *, Link *) {}

extern "C" {

// No parent can be a window, and no window can be made.
BRD_EXPORT int32_t BRDAPI NewPane(Pane **out, const NewPaneRec *rec, Graph *graph) {
    if (out) *out = nullptr;
    int32_t status = CheckNewPane(rec, graph, false);
    return status != 0 ? status : E_WINDOW;
}

BRD_EXPORT int32_t BRDAPI DelPane(Pane *) { return E_ARG; }

BRD_EXPORT int32_t BRDAPI GetPane(Pane *pane, PaneStyle *style) {
    if (!style || pane) return E_ARG;
    *style = DefaultPaneStyle;
    return 0;
}

BRD_EXPORT int32_t BRDAPI SetPane(Pane *, const PaneStyle *) { return E_ARG; }

BRD_EXPORT int32_t BRDAPI IncPane(Pane *, PaneInfo *) { return E_ARG; }

BRD_EXPORT intptr_t BRDAPI YacPane(Pane *, int32_t code, intptr_t argument) {
    switch (code) {
    case YacPaneClassName: return CopyClassName(kPaneClassName, argument);
    case YacPaneFifaClassName: return CopyClassName(kFifaClassName, argument);
    default: return 0;
    }
}

} // extern "C"
