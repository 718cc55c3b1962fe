// The layout driver: builds the cells from the graph, explores every
// component, gives each its levels, sorts its links and places its rows,
// then orders, packs and publishes.
#include <cstddef>
#include <cstring>

#include "block_memory.h"
#include "brindle.h"
#include "graph_indexes.h"
#include "layout.h"
#include "loc_verts.h"
#include "vert.h"

namespace {

struct Work {
    Graph *graph;
    LocGraph cells = {};
    void *block = nullptr; // every array of the cells
    ItemPool partPool;
    Ring partList;
    LocPart *partTree = nullptr; // the components laid out so far, in list order
};

// Lays out consecutive arrays in a block, in the order of the calls, each
// aligned for its own type; without a block it only adds up their size.
struct Carver {
    char *base;
    uint64_t used = 0;
    template <typename T> T *Take(uint64_t count) {
        used = (used + alignof(T) - 1) / alignof(T) * alignof(T);
        T *array = base ? reinterpret_cast<T *>(base + used) : nullptr;
        used += count * sizeof(T);
        return array;
    }
};

void Carve(LocGraph *g, Carver *c) {
    uint64_t n = g->vertCount, m = g->linkCount;
    g->verts = c->Take<Vert *>(n);
    g->outStart = c->Take<uint32_t>(n + 1);
    g->inStart = c->Take<uint32_t>(n + 1);
    g->inLinks = c->Take<uint32_t>(m);
    g->outOrder = c->Take<uint32_t>(m);
    g->level = c->Take<int32_t>(n);
    g->height = c->Take<int32_t>(n);
    g->span = c->Take<int32_t>(m);
    g->vertCells = c->Take<VertCell>(n);
    g->linkCells = c->Take<LinkCell>(m + 2);
    g->sortCells = c->Take<SortCell>(m);
    g->orderCells = c->Take<OrderCell>(n);
    g->listCells = c->Take<ListCell>(m);
    g->placeCells = c->Take<PlaceCell>(n);
    g->branchWalks = c->Take<uint32_t>(n);
    g->branchVerts = c->Take<uint32_t>(n);
    // Row placement's two arrays per row take the branch stack's place: the
    // exploration and the cycle test are done with it before any row is
    // placed (RowsReady fills them then).
    g->rowTrees = g->branchWalks;
    g->rowRefused = g->branchVerts;
}

// One block for the cells, not zero-filled by the platform: BuildCells
// writes every vertex's and link's cells and the queue heads, and each later
// phase writes its own arrays (outOrder, span, the sort and list cells, the
// branch stack) before it reads them, so that memory is walked once, not
// twice.
int32_t AllocCells(Work *w, uint32_t n, uint32_t m) {
    // Every number, and the two queue heads after the last link, must stay
    // below kNone.
    if (n >= kNone || m > kNone - 3) return E_MEMORY;
    LocGraph *g = &w->cells;
    g->vertCount = n;
    g->linkCount = m;
    Carver measure{nullptr};
    Carve(g, &measure);
    if (measure.used <= SIZE_MAX) w->block = BlockAllocRaw(size_t(measure.used));
    if (!w->block) return E_MEMORY;
    Carver place{static_cast<char *>(w->block)};
    Carve(g, &place);
    return 0;
}

// The cells of every vertex and link, in vertex-ring order and then
// outgoing order. Only the incoming lists need the links' scratch pointers:
// each link's number is set there in the first pass, read and cleared in the
// second, where every link is met once in its target's list. That second
// visit also marks the link placed (a successful layout leaves every link
// so) while its record is in the cache; a failed layout takes the mark back
// from the links whose cells say they had none before (UnmarkLinks).
int32_t BuildCells(Work *w) {
    Graph *graph = w->graph;
    if (int32_t status = AllocCells(w, PoolCount(&graph->vertPool), PoolCount(&graph->linkPool)))
        return status;
    LocGraph *g = &w->cells;
    uint32_t v = 0, e = 0;
    for (Ring *r = graph->vertRing.next; r != &graph->vertRing; r = r->next, ++v) {
        Vert *vert = VertOfOrder(r);
        g->verts[v] = vert;
        g->outStart[v] = e;
        g->vertCells[v] = VertCell{0, {0, kNoCell}, {0, kNoCell}};
        g->orderCells[v] = OrderCell{kNone, 0, 0};
        g->placeCells[v] = PlaceCell{kNone, kNone, kNone, kNone, kNone, kNone, kNone,
                                     kNone, kNone, kNoCell, kNoBound, kNoBound, 0};
        g->level[v] = kNoCell;
        g->height[v] = 0;
        for (Link *l = vert->outFirst; l; l = l->outNext, ++e) {
            uint32_t was = (l->flags & LinkPlaced) ? WasPlaced : 0u;
            g->linkCells[e] = LinkCell{v, 0, 0, was, kNone, kNone};
            l->scratch = reinterpret_cast<void *>(uintptr_t(e) + 1);
        }
    }
    g->outStart[v] = e;
    uint32_t i = 0;
    v = 0;
    for (Ring *r = graph->vertRing.next; r != &graph->vertRing; r = r->next, ++v) {
        g->inStart[v] = i;
        uint32_t pos = 0;
        for (Link *l = VertOfOrder(r)->inFirst; l; l = l->inNext) {
            e = uint32_t(reinterpret_cast<uintptr_t>(l->scratch) - 1);
            l->scratch = nullptr;
            l->flags |= LinkPlaced;
            g->linkCells[e].target = v;
            g->linkCells[e].inPos = pos++;
            g->inLinks[i++] = e;
        }
    }
    g->inStart[v] = i;
    QueueInit(g, FwdQueueHead(g));
    QueueInit(g, BackQueueHead(g));
    return 0;
}

// After a failure: the links that were not placed before lose the mark
// BuildCells gave them, in the numbering it gave them.
void UnmarkLinks(Work *w) {
    const LinkCell *cells = w->cells.linkCells;
    Graph *graph = w->graph;
    uint32_t e = 0;
    for (Ring *r = graph->vertRing.next; r != &graph->vertRing; r = r->next) {
        for (Link *l = VertOfOrder(r)->outFirst; l; l = l->outNext, ++e)
            if (!(cells[e].flags & WasPlaced)) l->flags &= ~LinkPlaced;
    }
}

void ReportCycle(Work *w, uint32_t link) {
    const LinkCell &cell = w->cells.linkCells[link];
    w->graph->cycleFrom = w->cells.verts[cell.source];
    w->graph->cycleTo = w->cells.verts[cell.target];
}

// The next vertex to start a component from: the first source in creation
// order that no component has reached.
uint32_t NextSource(LocGraph *g) {
    while (g->nextSource < g->vertCount &&
           (InCount(g, g->nextSource) != 0 || g->vertCells[g->nextSource].walkNo != 0))
        ++g->nextSource;
    return g->nextSource;
}

// Explores every component from the first of its sources; -13 when a walk
// meets a cycle or when vertices are left that no source reaches.
int32_t ExploreAll(Work *w) {
    LocGraph *g = &w->cells;
    uint32_t found = 0;
    for (uint32_t s = NextSource(g); s < g->vertCount; s = NextSource(g)) {
        auto *part = static_cast<LocPart *>(PoolAlloc(&w->partPool));
        if (!part) return E_MEMORY;
        part->cells = g;
        RingAppend(&part->partLink, &w->partList);
        int32_t status = Explore(part, s);
        if (status < 0) {
            if (status == E_CYCLE && part->current != kNone) ReportCycle(w, part->current);
            return status;
        }
        found += uint32_t(part->vertCount);
    }
    if (found != g->vertCount) return E_CYCLE;
    uint32_t closing = FindCycleLink(g);
    if (closing != kNone) {
        ReportCycle(w, closing);
        return E_CYCLE;
    }
    return 0;
}

// Every row without placed vertices, refused by no placing yet; called once
// the branch stack, whose arrays these are, is no longer needed.
void RowsReady(LocGraph *g) {
    for (uint32_t r = 0; r < g->vertCount; ++r) {
        g->rowTrees[r] = kNone;
        g->rowRefused[r] = 0;
    }
}

int32_t AssignLevels(LocPart *part) {
    LocGraph *g = part->cells;
    for (;;) {
        bool ran = false;
        int32_t status = 0;
        if (!QueueEmpty(g, FwdQueueHead(g))) {
            ran = true;
            if ((status = RelaxFwd(part)) < 0) return status;
        }
        if (!QueueEmpty(g, BackQueueHead(g))) {
            ran = true;
            if ((status = RelaxBack(part)) < 0) return status;
        }
        if (!ran) return 0;
    }
}

int32_t PlaceRows(LocPart *part) {
    LocGraph *g = part->cells;
    if (int32_t status = PickStart(part)) return status;
    // Right after the start is chosen both queues are empty: one forward
    // and one backward sweep always run before they are tested.
    do {
        int32_t status = SweepFwd(part);
        if (status == 0) status = SweepBack(part);
        if (status < 0) return status;
    } while (!QueueEmpty(g, FwdQueueHead(g)) || !QueueEmpty(g, BackQueueHead(g)));
    return 0;
}

int32_t LayOutPart(LocPart *part) {
    LocGraph *g = part->cells;
    part->stack = kNone;
    if (LevelStart(part) == 1) {
        // Its source alone, on its level and row: the only entry of its
        // stack, a level of one.
        uint32_t s = part->sources.first;
        g->placeCells[s].row = part->rowFirst;
        part->stack = s;
        return 0;
    }
    int32_t status = AssignLevels(part);
    if (status == 0 && uint32_t(part->levelEnd) - uint32_t(part->levelFirst) > kMaxSpan)
        status = E_LEVELS;
    if (status == 0) status = LevelTableSet(part);
    if (status == 0) status = Extents(part);
    if (status == 0) status = PlaceRows(part);
    if (status == 0 && uint32_t(part->rowEnd) - uint32_t(part->rowFirst) > kMaxSpan)
        status = E_ROWS;
    if (status == 0) StackLevels(part);
    QueueClear(g, BackQueueHead(g));
    QueueClear(g, FwdQueueHead(g));
    LevelTableFree(part);
    return status;
}

int32_t LayOutAll(Work *w) {
    for (Ring *r = w->partList.next; r != &w->partList;) {
        Ring *next = r->next; // sorting moves the component only towards the head
        LocPart *part = LocPartOf(r);
        if (int32_t status = LayOutPart(part)) return status;
        SortPart(&w->partList, &w->partTree, part);
        r = next;
    }
    if (int32_t status = PackParts(&w->partList)) return status;
    return Publish(w->graph, &w->cells, &w->partList);
}

} // namespace

int32_t LayOutGraph(Graph *graph) {
    // The painting's index of links goes first, whatever the outcome.
    DropPaintIndex(graph);
    Work w;
    w.graph = graph;
    PoolInit(&w.partPool, 0, sizeof(LocPart));
    RingInit(&w.partList);
    graph->cycleFrom = graph->cycleTo = nullptr;
    if (PoolCount(&graph->vertPool) == 0) {
        graph->placedCount = 0;
        return 0;
    }
    int32_t status = BuildCells(&w);
    if (status == 0) status = ExploreAll(&w);
    if (status == 0) RowsReady(&w.cells);
    if (status == 0) status = LayOutAll(&w);
    if (status == 0) graph->placedCount = w.cells.vertCount;
    else if (w.block) UnmarkLinks(&w);
    PoolFreeAll(&w.partPool);
    BlockFree(w.block);
    return status;
}
