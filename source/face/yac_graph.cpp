// YacGraph: the graph-wide operations without an export of their own.
#include "graph_cells.h"
#include "graph_move.h"
#include "pane_calls.h"
#include "pane_ring.h"
#include "render_graph.h"
#include "select.h"
#include "vert.h"

namespace {

// The pane control code each broadcast code sends.
constexpr int32_t kBroadcast[] = {YacPaneScrollToCell, YacPaneCentreVert, YacPaneRefresh,
                                  YacPaneRedraw};

void BroadcastToPanes(Graph *graph, int32_t paneCode, intptr_t argument) {
    EachPane(graph, [=](Pane *pane) { YacPane(pane, paneCode, argument); });
}

intptr_t HiliteAll(Graph *graph, intptr_t how) {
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

intptr_t Extent(Graph *graph, intptr_t argument) {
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
intptr_t StepPane(Graph *graph, intptr_t handle, bool forward) {
    Ring *from = &graph->paneRing;
    if (handle) {
        Pane *pane = LivePaneOf(graph, reinterpret_cast<void *>(handle));
        if (!pane) return 0;
        from = reinterpret_cast<Ring *>(pane);
    }
    return WalkPanes(graph, from, !forward,
                     [](Pane *next) { return reinterpret_cast<intptr_t>(next); });
}

} // namespace

extern "C" BRD_EXPORT intptr_t BRDAPI YacGraph(Graph *graph, int32_t code, intptr_t argument) {
    if (!graph) return 0;
    switch (code) {
    case YacGraphHandle: return reinterpret_cast<intptr_t>(graph);
    case YacGraphNothing: return 0;
    case YacGraphHostWord: return intptr_t(graph->hostWord);
    case YacGraphSetHostWord: {
        uintptr_t old = graph->hostWord;
        graph->hostWord = uintptr_t(argument);
        return intptr_t(old);
    }
    case YacGraphScrollPanes:
    case YacGraphCentrePanes:
    case YacGraphRefreshPanes:
    case YacGraphRedrawPanes:
        BroadcastToPanes(graph, kBroadcast[code - YacGraphScrollPanes], argument);
        return 0;
    case YacGraphMoveInto: {
        auto *target = reinterpret_cast<Graph *>(argument);
        int32_t status = MoveGraph(graph, target);
        if (status == 0) {
            RefreshPanes(graph);
            RefreshPanes(target);
        }
        return status;
    }
    case YacGraphHiliteAll: return HiliteAll(graph, argument);
    case YacGraphVertCount: return intptr_t(PoolCount(&graph->vertPool));
    case YacGraphLinkCount: return intptr_t(PoolCount(&graph->linkPool));
    case YacGraphPaneCount: return intptr_t(PoolCount(&graph->panePool));
    case YacGraphExtent: return Extent(graph, argument);
    case YacGraphNextPane: return StepPane(graph, argument, true);
    case YacGraphPrevPane: return StepPane(graph, argument, false);
    case YacGraphNextVert: return reinterpret_cast<intptr_t>(StepVert(graph, reinterpret_cast<Vert *>(argument), 1));
    case YacGraphPrevVert: return reinterpret_cast<intptr_t>(StepVert(graph, reinterpret_cast<Vert *>(argument), 0));
    case YacGraphRender: return RenderGraph(graph, reinterpret_cast<const RenderRequest *>(argument));
    case YacGraphCellVert: return reinterpret_cast<intptr_t>(VertAtCell(graph, uint32_t(argument)));
    case YacGraphNextInReading: return reinterpret_cast<intptr_t>(NextInReadingOrder(graph, uint32_t(argument)));
    case YacGraphPrevInReading: return reinterpret_cast<intptr_t>(PrevInReadingOrder(graph, uint32_t(argument)));
    case YacGraphSelect: return SelectVerts(graph, reinterpret_cast<const SelectRequest *>(argument));
    case YacGraphCopyInto: {
        auto *target = reinterpret_cast<Graph *>(argument);
        int32_t status = CopyGraph(graph, target);
        if (status == 0) RefreshPanes(target);
        return status;
    }
    default: return 0;
    }
}
