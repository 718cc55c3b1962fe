// Component exploration and cycle test: forward and backward walks find the
// whole component from one source, stamp each vertex with a walk number, and
// leave the marks that tell level assignment which way each link feeds.
#include "brindle.h"
#include "layout.h"

namespace {

// The branch stack, and beside it the walk numbers of its entries: they
// rise from the bottom up (a vertex is pushed with the number it was
// stamped with, and the walk counter has moved on before the next stamp),
// so the walk test finds a number by bisection.
void Push(LocGraph *g, uint32_t v) {
    g->branchVerts[g->branchDepth] = v;
    g->branchWalks[g->branchDepth++] = g->vertCells[v].walkNo;
}

// Pops the stack down to stop (kNone: empties it).
void Unwind(LocGraph *g, uint32_t stop) {
    while (g->branchDepth && g->branchVerts[g->branchDepth - 1] != stop) --g->branchDepth;
}

// Increments the walk counter; false when it wraps.
bool NextWalk(LocPart *part) { return ++part->walkCount != 0; }

// The front link of a queue, marked taken, or kNone.
uint32_t PopTaken(LocGraph *g, uint32_t head) {
    uint32_t e = QueuePop(g, head);
    if (e != kNone) g->linkCells[e].flags |= kQueued; // taken
    return e;
}

uint32_t PopFwd(LocPart *part) { return PopTaken(part->cells, FwdQueueHead(part->cells)); }
uint32_t PopBack(LocPart *part) { return PopTaken(part->cells, BackQueueHead(part->cells)); }

void MarkQueue(LocGraph *g, uint32_t head, uint32_t bit) {
    LinkCell *cells = g->linkCells;
    for (uint32_t e = cells[head].queueNext; e != head; e = cells[e].queueNext)
        cells[e].flags |= bit;
}

// -1 nothing chosen, 1 chosen with others deferred, 0 chosen alone.
int32_t ScanResult(LocPart *part, uint32_t chosen, bool deferred) {
    part->current = chosen;
    if (chosen == kNone) return -1;
    return deferred ? 1 : 0;
}

// Defers link e into a queue, or chooses it when nothing is chosen yet and
// choose is set; a link deferred the other way is taken over.
struct Scan {
    LocGraph *g;
    bool choose;       // the scan's direction is the walk's
    uint32_t queued;   // the bit of the queue this scan defers into
    uint32_t other;    // the bit of the other queue
    uint32_t head;
    uint32_t chosen = kNone;
    bool deferred = false;

    void Visit(uint32_t e) {
        LinkCell *cell = &g->linkCells[e];
        if (cell->flags & kQueued) {
            if (!choose || (cell->flags & kQueued) != other) return;
            QueueUnlink(g, e);
            cell->flags &= ~other;
        }
        if (choose && chosen == kNone) {
            cell->flags |= kQueued;
            chosen = e;
        } else {
            cell->flags |= queued;
            QueueAppend(g, e, head);
            deferred = true;
        }
    }
};

int32_t ScanOut(LocPart *part) {
    LocGraph *g = part->cells;
    bool forward = part->dir == 0;
    uint32_t v = forward ? (part->current != kNone ? g->linkCells[part->current].target
                                                   : part->sources.first)
                         : g->linkCells[part->current].source;
    // A forward walk takes over a link deferred backwards.
    Scan scan{g, forward, FwdQueued, BackQueued, FwdQueueHead(g)};
    for (uint32_t e = g->outStart[v], end = g->outStart[v + 1]; e < end; ++e) scan.Visit(e);
    return forward ? ScanResult(part, scan.chosen, scan.deferred) : 0;
}

int32_t ScanIn(LocPart *part) {
    LocGraph *g = part->cells;
    bool backward = part->dir == 1;
    const LinkCell &current = g->linkCells[part->current];
    uint32_t v = backward ? current.source : current.target;
    Scan scan{g, backward, BackQueued, FwdQueued, BackQueueHead(g)};
    for (uint32_t i = g->inStart[v], end = g->inStart[v + 1]; i < end; ++i)
        scan.Visit(g->inLinks[i]);
    return backward ? ScanResult(part, scan.chosen, scan.deferred) : 0;
}

bool StackHolds(const LocGraph *g, uint32_t walkNo) {
    const uint32_t *walks = g->branchWalks;
    uint32_t low = 0, high = g->branchDepth;
    while (low < high) {
        uint32_t mid = low + (high - low) / 2;
        if (walks[mid] < walkNo) low = mid + 1;
        else high = mid;
    }
    return low < g->branchDepth && walks[low] == walkNo;
}

// A vertex met again: a cycle when it was stamped since this walk began or
// carries the stamp of a branch vertex still on the stack.
int32_t MetAgain(const LocGraph *g, uint32_t walkNo, uint32_t walkStart) {
    return (walkNo >= walkStart || StackHolds(g, walkNo)) ? E_CYCLE : 0;
}

// Appends v to the component's sources or sinks, once.
void List(LocPart *part, VertList *list, uint32_t v) {
    PlaceCell *cells = part->cells->placeCells;
    if (cells[v].flags & InList) return;
    cells[v].flags |= InList;
    ListAppend(cells, list, v);
}

void StartPart(LocPart *part, uint32_t s) {
    LocGraph *g = part->cells;
    part->dir = 0;
    part->walkCount = 0;
    part->current = kNone;
    g->branchDepth = 0;
    part->sources = part->sinks = VertList{kNone, kNone};
    List(part, &part->sources, s);
    g->vertCells[s].walkNo = 1;
    part->vertCount = 1;
    if (ScanOut(part) == 1) {
        ++part->walkCount;
        Push(g, s);
    }
}

int32_t WalkFwd(LocPart *part) {
    LocGraph *g = part->cells;
    Unwind(g, g->linkCells[part->current].source);
    if (!NextWalk(part)) return E_WALKS;
    uint32_t walkStart = part->walkCount;
    for (;;) {
        uint32_t t = g->linkCells[part->current].target;
        VertCell *cell = &g->vertCells[t];
        if (OutCount(g, t) == 0) List(part, &part->sinks, t);
        if (cell->walkNo != 0) return MetAgain(g, cell->walkNo, walkStart);
        cell->walkNo = part->walkCount;
        ++part->vertCount;
        ScanIn(part);
        int32_t scan = ScanOut(part);
        if (scan == -1) return 0;
        if (scan == 1) {
            if (!NextWalk(part)) return E_WALKS;
            Push(g, t);
        }
    }
}

int32_t WalkBack(LocPart *part) {
    LocGraph *g = part->cells;
    Unwind(g, g->linkCells[part->current].target);
    if (!NextWalk(part)) return E_WALKS;
    uint32_t walkStart = part->walkCount;
    for (;;) {
        uint32_t u = g->linkCells[part->current].source;
        VertCell *cell = &g->vertCells[u];
        // Now one of this component's sources: its walk number keeps the
        // driver from starting another component from it.
        if (InCount(g, u) == 0) List(part, &part->sources, u);
        if (cell->walkNo != 0) return MetAgain(g, cell->walkNo, walkStart);
        cell->walkNo = part->walkCount;
        ++part->vertCount;
        ScanOut(part);
        int32_t scan = ScanIn(part);
        if (scan == -1) return 0;
        if (scan == 1) {
            if (!NextWalk(part)) return E_WALKS;
            Push(g, u);
        }
    }
}

} // namespace

int32_t Explore(LocPart *part, uint32_t start) {
    LocGraph *g = part->cells;
    uint32_t fwd = FwdQueueHead(g), back = BackQueueHead(g);
    int32_t result = 0;
    StartPart(part, start);
    while (part->current != kNone) {
        part->dir = 0;
        g->linkCells[part->current].flags |= FwdMark;
        MarkQueue(g, fwd, FwdMark);
        do {
            if ((result = WalkFwd(part)) < 0) goto done;
            part->current = PopFwd(part);
        } while (part->current != kNone);
        Unwind(g, kNone);
        part->dir = 1;
        MarkQueue(g, back, BackMark);
        for (part->current = PopBack(part); part->current != kNone; part->current = PopBack(part))
            if ((result = WalkBack(part)) < 0) goto done;
        Unwind(g, kNone);
        part->current = PopFwd(part);
    }
done:
    // On failure current stays on the link that closed the cycle.
    QueueClear(g, back);
    QueueClear(g, fwd);
    Unwind(g, kNone);
    return result;
}
