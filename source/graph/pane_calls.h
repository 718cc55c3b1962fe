// What the graph model asks of the panes that show a graph: destroying
// them, refreshing and updating them, and repainting what changed. The
// model owns this interface and calls only it; the pane windows and the
// painter implement it. The model never paints and never sees a window.
//
// Two implementations, chosen by the build: pane windows and the painter
// (Windows), and panes_nowin.cpp, for a library without a window system,
// where no pane can ever exist.
#pragma once

#include <cstddef>
#include <cstdint>

#include "brindle.h"

struct Vert;
struct Link;

// Bytes of a pane record, the item size of a graph's panePool.
constexpr size_t kPaneRecordBytes = sizeof(void *) == 4 ? 536 : 1024;

// Destroys every pane on the graph's paneRing, windows first. Always ends
// with the ring empty: a pane whose window this thread cannot destroy (it
// belongs to another thread, or is being destroyed already) has its record
// released directly, and its window is left without a pane.
void DestroyGraphPanes(Graph *graph);

// Has the pane paint its pending invalid area now.
void UpdatePaneWindow(Pane *pane);

// Has a live pane show the drawing afresh from `firstCell` (level in the low
// half, row in the high half): it scrolls there or, when it cannot, computes
// its scroll bars again and redraws everything. A handle that is not a
// live pane is left alone.
void RefreshPane(Pane *pane, uint32_t firstCell);

// A vertex (and the chain of vertices behind it through scratch) changed
// its flags or pictures; links, when not null, is a chain of changed links.
void RepaintChanged(Pane *pane, Vert *vertex, Link *links, int force);

// Links on the chain (through scratch) were removed or changed; the area
// they covered is invalidated. The answer of InvalidateLinks (0 nothing to
// do, 1 polygons invalidated, 2 the whole pane), or 0 when the pane shows
// its message text or no cell.
int32_t RepaintLinksChanged(Pane *pane, Link *chain);

// `handle` when it is a live pane showing `graph`, else null. The handle is
// checked among the live panes before anything of it is read.
Pane *LivePaneOf(const Graph *graph, const void *handle);

#if !defined(_WIN32)
// Process attach and detach of a library without a window system: record
// in InitStatus that it is missing. (On Windows the window classes take
// their place, with the module handle.)
void PaneProcessAttach();
void PaneProcessDetach();
#endif
