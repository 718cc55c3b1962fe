// The pane side of a library without a window system: no pane can be made,
// so no handle is ever a live pane, and the calls give the answers of a
// pane that does not exist. The calls on a live pane are never reached.
#include "graph.h"
#include "item_pool.h"
#include "pane_calls.h"
#include "pane_control.h"

void DestroyGraphPanes(Graph *graph) {
    // Only records that never were panes can be on the ring here.
    while (Ring *link = RingPop(&graph->paneRing)) PoolFree(link);
}

void UpdatePaneWindow(Pane *) {}

void RefreshPane(Pane *, uint32_t) {}

Pane *LivePaneOf(const Graph *, const void *) { return nullptr; }

// Nothing is drawn without a window system.
void RepaintChanged(Pane *, Vert *, Link *, int) {}
int32_t RepaintLinksChanged(Pane *, Link *) { return 0; }

// No parent can be a window, and no window can be made.
bool ParentIsWindow(const void *) { return false; }
int32_t OpenNewPane(Pane **, const NewPaneRec *, Graph *) { return E_WINDOW; }

intptr_t PaneOfWindow(intptr_t) { return 0; }

int32_t DestroyPaneWindow(Pane *) { return E_ARG; }
int32_t SetPaneStyle(Pane *, const PaneStyle *) { return E_ARG; }
int32_t DescribePane(const Pane *, PaneInfo *) { return E_ARG; }
intptr_t PaneKind(const Pane *) { return 0; }
intptr_t PaneHostValue(const Pane *) { return 0; }
intptr_t SwapPaneHostValue(Pane *, intptr_t) { return 0; }
intptr_t InstallPaneCallback(Pane *, intptr_t) { return 0; }
intptr_t PaneViewport(const Pane *) { return 0; }
intptr_t ScrollPane(Pane *, int, intptr_t) { return 0; }
intptr_t PaneHitTest(const Pane *, intptr_t) { return 0; }
intptr_t RefreshPaneWindow(Pane *, intptr_t) { return 0; }
intptr_t SetPaneRedraw(Pane *, intptr_t) { return 0; }
intptr_t CopyPaneText(const Pane *, intptr_t) { return 0; }
intptr_t SetPaneText(Pane *, intptr_t) { return 0; }
intptr_t MeasurePaneText(Pane *, intptr_t) { return 0; }
intptr_t StepPaneFrom(Pane *, intptr_t, bool) { return 0; }
intptr_t MovePaneTo(Pane *, intptr_t) { return 0; }
