// What the pane calls and YacPane's codes do to a live pane: the pane side
// below the exports. Every function takes a live pane (the caller checked
// the handle) unless it says otherwise.
//
// Two implementations, chosen by the build: pane windows (Windows) and
// panes_nowin.cpp, where no pane is ever live and none of those is reached.
#pragma once

#include <cstdint>

#include "brindle.h"

// NewPane after its checks: true when the record's parent is a window.
bool ParentIsWindow(const void *parent);

// NewPane after its checks: creates the window and its pane; 0 with the
// handle in *out (when out is not null), or the failure status.
int32_t OpenNewPane(Pane **out, const NewPaneRec *rec, Graph *graph);

// DelPane: destroys the pane's window (an MDI child through its client),
// unless it is being destroyed already. Always 0. (With the pane objects:
// destroying a graph's panes uses it too.)
int32_t DestroyPaneWindow(Pane *pane);

// SetPane: installs the style with its drawing objects, then fits the
// scroll bars and redraws; 0, or ApplyStyle's status with nothing changed.
int32_t SetPaneStyle(Pane *pane, const PaneStyle *style);

// IncPane: the pane's state and the cells it shows. Always 0.
int32_t DescribePane(const Pane *pane, PaneInfo *info);

// The pane of a window handle (any pointer-sized value), or 0.
intptr_t PaneOfWindow(intptr_t window);

// YacPane's codes, one function each.
intptr_t PaneKind(const Pane *pane);
intptr_t PaneHostValue(const Pane *pane);
intptr_t SwapPaneHostValue(Pane *pane, intptr_t value);
intptr_t InstallPaneCallback(Pane *pane, intptr_t argument);
intptr_t PaneViewport(const Pane *pane);
// Scroll to a cell (centre 0) or centre a vertex (centre 1).
intptr_t ScrollPane(Pane *pane, int centre, intptr_t argument);
intptr_t PaneHitTest(const Pane *pane, intptr_t argument);
intptr_t RefreshPaneWindow(Pane *pane, intptr_t argument);
intptr_t SetPaneRedraw(Pane *pane, intptr_t on);
intptr_t CopyPaneText(const Pane *pane, intptr_t buffer);
intptr_t SetPaneText(Pane *pane, intptr_t argument);
intptr_t MeasurePaneText(Pane *pane, intptr_t text);
// The pane after this one (fromThis), or the first; before it, or the last.
intptr_t StepPaneFrom(Pane *pane, intptr_t fromThis, bool forward);
intptr_t MovePaneTo(Pane *pane, intptr_t graph);
