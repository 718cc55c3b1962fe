// What YacGraph's codes do to a graph beyond reading a field: highlight
// every vertex, report the drawing's extent, step through its panes.
#include "graph_control.h"

#include "pane_calls.h"
#include "pane_ring.h"
#include "vert.h"

intptr_t HiliteAllVerts(Graph *graph, intptr_t how) {
    intptr_t count = 0;
    for (Ring *r = graph->vertRing.next; r != &graph->vertRing; r = r->next) {
        Vert *v = VertOfOrder(r);
        uint32_t flags = v->rec.flags;
        switch (how) {
        case 0: count += (flags & VertHilite) ? 1 : 0; break;
        case 1: count += SetVertFlags(v, flags & ~VertHilite, 0) != 0; break;
        case 2: count += SetVertFlags(v, flags | VertHilite, 0) != 0; break;
        case 3: count += SetVertFlags(v, flags ^ VertHilite, 0) != 0; break;
        default: return 0;
        }
    }
    return count;
}

intptr_t GraphExtent(Graph *graph, intptr_t argument) {
    if (auto *rect = reinterpret_cast<int32_t *>(argument)) {
        rect[0] = graph->levelFirst;
        rect[1] = graph->rowFirst;
        rect[2] = graph->levelEnd;
        rect[3] = graph->rowEnd;
    }
    return graph->levelFirst < graph->levelEnd ? 1 : 0;
}

// A pane handle that is not a live pane of this graph leads nowhere: its
// record may be gone, or belong to another graph.
intptr_t StepGraphPane(Graph *graph, intptr_t handle, bool forward) {
    Ring *from = &graph->paneRing;
    if (handle) {
        Pane *pane = LivePaneOf(graph, reinterpret_cast<void *>(handle));
        if (!pane) return 0;
        from = reinterpret_cast<Ring *>(pane);
    }
    return WalkPanes(graph, from, !forward,
                     [](Pane *next) { return reinterpret_cast<intptr_t>(next); });
}

