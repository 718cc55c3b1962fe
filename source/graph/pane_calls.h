// What the graph model asks of the pane side: destroying a graph's panes,
// refreshing and updating them, repainting what changed, and the pane
// control codes it sends (YacPane, declared with its codes in brindle.h).
// The model never paints and never sees a window: it calls only these.
//
// Two implementations, chosen by the build: pane windows (Windows) and
// panes_nowin.cpp, for a library without a window system, where no pane can
// ever exist.
#pragma once

#include <cstddef>
#include <cstdint>

#include "brindle.h"
#include "repaint.h" // RepaintChanged, RepaintLinksChanged

// Bytes of a pane record, the item size of a graph's panePool.
constexpr size_t kPaneRecordBytes = sizeof(void *) == 4 ? 536 : 1024;

// Destroys every pane on the graph's paneRing, windows first. Always ends
// with the ring empty: a pane whose window this thread cannot destroy (it
// belongs to another thread, or is being destroyed already) has its record
// released directly, and its window is left without a pane.
void DestroyGraphPanes(Graph *graph);

// Has the pane paint its pending invalid area now.
void UpdatePaneWindow(Pane *pane);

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
