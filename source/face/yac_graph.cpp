// YacGraph: the graph-wide operations without an export of their own.
#include "graph_cells.h"
#include "graph_control.h"
#include "graph_move.h"
#include "pane_ring.h"
#include "render_graph.h"
#include "select.h"
#include "vert.h"

namespace {

// The pane control code each broadcast code sends.
constexpr int32_t kBroadcast[] = {YacPaneScrollToCell, YacPaneCentreVert, YacPaneRefresh,
                                  YacPaneRedraw};

// Sends the same pane control code and argument to each pane that EachPane visits, discarding
// every result.
void BroadcastToPanes(Graph *graph, int32_t paneCode, intptr_t argument) {
    EachPane(graph, [=](Pane *pane) { YacPane(pane, paneCode, argument); });
}

} // namespace

extern "C" BRD_EXPORT intptr_t BRDAPI YacGraph(Graph *graph, int32_t code, intptr_t argument) {
    // A null graph yields 0 for every code, the same value an unknown code gets.
    if (!graph) return 0;
    switch (code) {
    case YacGraphHandle: return reinterpret_cast<intptr_t>(graph);
    case YacGraphNothing: return 0;
    case YacGraphHostWord: return intptr_t(graph->hostWord);
    // The argument becomes the new host word and the previous one is returned, so reading and
    // replacing happen in one call.
    case YacGraphSetHostWord: {
        uintptr_t old = graph->hostWord;
        graph->hostWord = uintptr_t(argument);
        return intptr_t(old);
    }
    case YacGraphScrollPanes:
    case YacGraphCentrePanes:
    case YacGraphRefreshPanes:
    case YacGraphRedrawPanes:
        // kBroadcast is indexed by the offset from YacGraphScrollPanes, so these four codes must
        // stay consecutive and in the array's order: for example, YacGraphRefreshPanes at offset 2
        // sends YacPaneRefresh.
        BroadcastToPanes(graph, kBroadcast[code - YacGraphScrollPanes], argument);
        return 0;
    case YacGraphMoveInto: {
        auto *target = reinterpret_cast<Graph *>(argument);
        int32_t status = MoveGraph(graph, target);
        // Panes are refreshed only after a successful move, and those of both graphs, since the
        // move touches the source and the target.
        if (status == 0) {
            RefreshPanes(graph);
            RefreshPanes(target);
        }
        return status;
    }
    case YacGraphHiliteAll: return HiliteAllVerts(graph, argument);
    // Each count is read from the pool holding that kind of object.
    case YacGraphVertCount: return intptr_t(PoolCount(&graph->vertPool));
    case YacGraphLinkCount: return intptr_t(PoolCount(&graph->linkPool));
    case YacGraphPaneCount: return intptr_t(PoolCount(&graph->panePool));
    case YacGraphExtent: return GraphExtent(graph, argument);
    case YacGraphNextPane: return StepGraphPane(graph, argument, true);
    case YacGraphPrevPane: return StepGraphPane(graph, argument, false);
    // StepVert is passed 1 to step forward and 0 to step back, and the vertex it returns is cast
    // back into the result.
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
        // On success only the target's panes are refreshed.
        if (status == 0) RefreshPanes(target);
        return status;
    }
    default: return 0;
    }
}
