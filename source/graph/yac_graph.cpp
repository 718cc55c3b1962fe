// YacGraph: the graph-wide operations without an export of their own.
#include "graph_cells.h"
#include "graph_move.h"
#include "pane_calls.h"
#include "render_graph.h"
#include "select.h"
#include "vert.h"

namespace {

// The codes YacGraph answers; 4 to 7 index kBroadcast by their distance from kPanesScrollToCell,
// so they must stay consecutive and in that order.
enum YacGraphCode : int32_t {
    kGraphHandle = 0, kGraphNothing = 1, kHostWordGet = 2, kHostWordSet = 3,
    kPanesScrollToCell = 4, kPanesCentreVert = 5, kPanesRefresh = 6, kPanesRedraw = 7,
    kMoveInto = 8, kHiliteAll = 9, kVertCount = 10, kLinkCount = 11, kPaneCount = 12,
    kExtent = 13, kPaneNext = 14, kPanePrev = 15, kVertNext = 16, kVertPrev = 17,
    kRender = 18,
    kCellVert = 19, kCellNext = 20, kCellPrev = 21, kSelect = 22, kCopyInto = 23,
};

// The pane control code each broadcast code sends.
constexpr int32_t kBroadcast[] = {9, 10, 12, 13};

// The next pane is taken before YacPane runs, so a pane the call takes out of the ring does not
// end the walk.
void EachPane(Graph *graph, int32_t paneCode, intptr_t argument) {
    for (Ring *r = graph->paneRing.next; r != &graph->paneRing;) {
        Ring *next = r->next;
        YacPane(reinterpret_cast<Pane *>(r), paneCode, argument);
        r = next;
    }
}

// How 0 only counts highlighted vertices; 1, 2 and 3 clear, set or toggle the bit on every vertex
// and count those whose SetVertFlags returned nonzero. Any other value returns 0 at the first
// vertex without changing it.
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

// The argument, when not null, is taken as four int32s and gets the level and row bounds. The
// result is 1 only while the level range is not empty: levelFirst 0 and levelEnd 3 give 1, and
// equal bounds give 0.
intptr_t Extent(Graph *graph, intptr_t argument) {
    if (auto *rect = reinterpret_cast<int32_t *>(argument)) {
        rect[0] = graph->levelFirst;
        rect[1] = graph->rowFirst;
        rect[2] = graph->levelEnd;
        rect[3] = graph->rowEnd;
    }
    return graph->levelFirst < graph->levelEnd ? 1 : 0;
}

// A zero pane starts from the ring's head, so forward gives the first pane and backward the last;
// arriving back at the head gives 0, which ends the host's walk.
intptr_t StepPane(Graph *graph, intptr_t pane, bool forward) {
    Ring *head = &graph->paneRing;
    Ring *from = pane ? reinterpret_cast<Ring *>(pane) : head;
    Ring *next = forward ? from->next : from->prev;
    return next == head ? 0 : reinterpret_cast<intptr_t>(next);
}

} // namespace

extern "C" BRD_EXPORT intptr_t BRDAPI YacGraph(Graph *graph, int32_t code, intptr_t argument) {
    // A null graph answers 0 to every code.
    if (!graph) return 0;
    switch (code) {
    case kGraphHandle: return reinterpret_cast<intptr_t>(graph);
    case kGraphNothing: return 0;
    case kHostWordGet: return intptr_t(graph->hostWord);
    case kHostWordSet: {
        uintptr_t old = graph->hostWord;
        graph->hostWord = uintptr_t(argument);
        return intptr_t(old);
    }
    case kPanesScrollToCell:
    case kPanesCentreVert:
    case kPanesRefresh:
    case kPanesRedraw:
        // For example, kPanesRefresh (6) sends kBroadcast[6 - 4], pane code 12, with the same
        // argument to each pane.
        EachPane(graph, kBroadcast[code - kPanesScrollToCell], argument);
        return 0;
    case kMoveInto: {
        auto *target = reinterpret_cast<Graph *>(argument);
        int32_t status = MoveGraph(graph, target);
        // Panes of both graphs are refreshed only after a move that returned 0.
        if (status == 0) {
            RefreshPanes(graph);
            RefreshPanes(target);
        }
        return status;
    }
    case kHiliteAll: return HiliteAll(graph, argument);
    // The counts are what each pool reports.
    case kVertCount: return intptr_t(PoolCount(&graph->vertPool));
    case kLinkCount: return intptr_t(PoolCount(&graph->linkPool));
    case kPaneCount: return intptr_t(PoolCount(&graph->panePool));
    case kExtent: return Extent(graph, argument);
    case kPaneNext: return StepPane(graph, argument, true);
    case kPanePrev: return StepPane(graph, argument, false);
    case kVertNext: return reinterpret_cast<intptr_t>(StepVert(graph, reinterpret_cast<Vert *>(argument), 1));
    case kVertPrev: return reinterpret_cast<intptr_t>(StepVert(graph, reinterpret_cast<Vert *>(argument), 0));
    case kRender: return RenderGraph(graph, reinterpret_cast<const RenderRequest *>(argument));
    case kCellVert: return reinterpret_cast<intptr_t>(VertAtCell(graph, uint32_t(argument)));
    case kCellNext: return reinterpret_cast<intptr_t>(NextInReadingOrder(graph, uint32_t(argument)));
    case kCellPrev: return reinterpret_cast<intptr_t>(PrevInReadingOrder(graph, uint32_t(argument)));
    case kSelect: return SelectVerts(graph, reinterpret_cast<const SelectRequest *>(argument));
    case kCopyInto: {
        auto *target = reinterpret_cast<Graph *>(argument);
        int32_t status = CopyGraph(graph, target);
        // Only the target's panes are refreshed after a copy that returned 0.
        if (status == 0) RefreshPanes(target);
        return status;
    }
    // Unknown codes answer 0, as kGraphNothing does, so a 0 does not tell them apart from an empty
    // answer.
    default: return 0;
    }
}
