// The layout as the rest of the library calls it.
#pragma once

#include <cstdint>

#include "graph.h"

// Lays out the graph (not null) and publishes levels, rows and the result
// block; 0 or the failure status LocVerts reports. Panes are not told: the
// caller refreshes them.
int32_t LayOutGraph(Graph *graph);
