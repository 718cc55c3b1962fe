// What YacGraph's codes do to a graph beyond reading a field.
#pragma once

#include <cstdint>

#include "graph.h"

// How 0 counts the highlighted vertices; 1 clears, 2 sets and 3 toggles
// every vertex's highlight and counts the vertices that changed; any other
// value does nothing and gives 0.
intptr_t HiliteAllVerts(Graph *graph, intptr_t how);

// Writes the drawing's first level, first row, end level and end row to the
// four 32-bit words at `argument` (when not 0); 1 when the drawing is not
// empty, else 0.
intptr_t GraphExtent(Graph *graph, intptr_t argument);

// The pane after (forward) or before the live pane `handle` of this graph,
// or the first (last) for handle 0; 0 at the end or for a handle that is
// no live pane of this graph.
intptr_t StepGraphPane(Graph *graph, intptr_t handle, bool forward);
