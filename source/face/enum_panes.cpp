// EnumPanes: the host's walk over a graph's panes.
#include "pane_calls.h"
#include "pane_ring.h"

extern "C" BRD_EXPORT int32_t BRDAPI EnumPanes(Graph *graph, int32_t order, Pane *start,
                                               EnumPanesProc callback, intptr_t user) {
    if (!graph || !callback || (order & 0xF0)) return 0;
    Ring *from = &graph->paneRing;
    if (start) {
        // A start that is no live pane of this graph leads nowhere.
        Pane *pane = LivePaneOf(graph, start);
        if (!pane) return 0;
        from = reinterpret_cast<Ring *>(pane);
    }
    return int32_t(WalkPanes(graph, from, (order & EnumPanesBackward) != 0,
                             [=](Pane *pane) -> intptr_t { return callback(graph, pane, user); }));
}
