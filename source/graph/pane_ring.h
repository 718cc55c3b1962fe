// The one walk over a graph's panes. A pane record begins with its link in
// the graph's paneRing.
#pragma once

#include <cstdint>

#include "graph.h"

inline Pane *PaneOfLink(Ring *link) { return reinterpret_cast<Pane *>(link); }

// Calls visit(pane) for every pane after `from` (the ring head: from the
// first, or backwards from the last) in creation order or its reverse. Each
// pane's neighbour is noted before the pane is visited, so a visit may
// destroy the pane it is given (but not the next one). A non-zero result of
// a visit ends the walk and is returned; otherwise 0.
template <typename Visit>
intptr_t WalkPanes(Graph *graph, Ring *from, bool backward, Visit visit) {
    Ring *head = &graph->paneRing;
    for (Ring *r = backward ? from->prev : from->next, *next; r != head; r = next) {
        next = backward ? r->prev : r->next;
        if (intptr_t result = visit(PaneOfLink(r))) return result;
    }
    return 0;
}

// Every pane of the graph in creation order.
template <typename Visit> void EachPane(Graph *graph, Visit visit) {
    WalkPanes(graph, &graph->paneRing, false, [&visit](Pane *pane) -> intptr_t {
        visit(pane);
        return 0;
    });
}
