// The layout driver: explores every component and assigns its levels on
// compact arrays of the graph, then builds the working records and lays each
// component out through the remaining phases, then orders, packs and
// publishes.
#include <cstddef>
#include <cstring>

#include "block_memory.h"
#include "brindle.h"
#include "layout.h"
#include "link_reach.h"
#include "vert.h"

namespace {

struct Work {
    Graph *graph;
    LocGraph cells = {};
    void *keptBlock = nullptr; // the cells the records are built from
    void *cellBlock = nullptr; // the other cells
    LocVert *verts = nullptr;
    LocLink *links = nullptr;
    uint32_t vertCount = 0;
    ItemPool partPool;
    Ring partList;
    LocIndex index = {};
};

// The working blocks are not zero-filled by the platform: the building
// passes write each entry as they first reach it, so that memory is walked
// once, not twice.
void *RawBlock(uint64_t count, size_t size) {
    if (count > SIZE_MAX / size) return nullptr;
    return BlockAllocRaw(size_t(count) * size);
}

// Lays out consecutive arrays in a block, in the order of the calls, each
// aligned for its own type (the pointer array comes first); without a block
// it only adds up their size.
struct Carver {
    char *base;
    uint64_t used = 0;
    template <typename T> T *Take(uint64_t count) {
        T *array = base ? reinterpret_cast<T *>(base + used) : nullptr;
        used += count * sizeof(T);
        return array;
    }
};

void CarveKept(LocGraph *g, Carver *c) {
    uint64_t n = g->vertCount, m = g->linkCount;
    g->verts = c->Take<Vert *>(n);
    g->outStart = c->Take<uint32_t>(n + 1);
    g->inStart = c->Take<uint32_t>(n + 1);
    g->inLinks = c->Take<uint32_t>(m);
    g->outOrder = c->Take<uint32_t>(m);
    g->level = c->Take<int32_t>(n);
    g->height = c->Take<int32_t>(n);
    g->span = c->Take<int32_t>(m);
    g->ends = c->Take<uint32_t>(n);
}

void CarveRest(LocGraph *g, Carver *c) {
    uint64_t n = g->vertCount, m = g->linkCount;
    g->vertCells = c->Take<VertCell>(n);
    g->linkCells = c->Take<LinkCell>(m + 2);
    g->sortCells = c->Take<SortCell>(m);
    g->branchWalks = c->Take<uint32_t>(n);
    g->branchVerts = c->Take<uint32_t>(n);
}

void *CarvedBlock(LocGraph *g, void (*carve)(LocGraph *, Carver *)) {
    Carver measure{nullptr};
    carve(g, &measure);
    void *block = measure.used <= SIZE_MAX ? BlockAllocRaw(size_t(measure.used)) : nullptr;
    if (!block) return nullptr;
    Carver place{static_cast<char *>(block)};
    carve(g, &place);
    return block;
}

int32_t AllocCells(Work *w, uint32_t n, uint32_t m) {
    LocGraph *g = &w->cells;
    g->vertCount = n;
    g->linkCount = m;
    if (!(w->keptBlock = CarvedBlock(g, CarveKept))) return E_MEMORY;
    if (!(w->cellBlock = CarvedBlock(g, CarveRest))) return E_MEMORY;
    g->sinkFirst = n;
    return 0;
}

// The cells of every vertex and link, in vertex-ring order and then
// outgoing order. Only the incoming lists need the links' scratch pointers:
// each link's number is set there in the first pass, read and cleared in the
// second, where every link is met once in its target's list.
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
        g->vertCells[v] = VertCell{0, 0, {{{0, kNoCell}, {0, kNoCell}}}};
        g->level[v] = kNoCell;
        g->height[v] = 0;
        for (Link *l = vert->outFirst; l; l = l->outNext, ++e) {
            g->linkCells[e] = LinkCell{v, 0, 0, 0, kNone, kNone};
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
        RingInit(&part->fwdQueue);
        RingInit(&part->backQueue);
        RingInit(&part->sources);
        RingInit(&part->sinks);
        RingInit(&part->straights);
        part->index = &w->index;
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

// Every component's levels, then every component's link extents and
// order, before any of the records is built: the cells the records do not
// need are then given back, so that they and the records are never held at
// once.
int32_t LevelAll(Work *w) {
    for (Ring *r = w->partList.next; r != &w->partList; r = r->next) {
        LocPart *part = LocPartOf(r);
        if (LevelStart(part) == 1) continue; // a single vertex
        if (int32_t status = AssignLevels(part)) return status;
        if (uint32_t(part->levelEnd) - uint32_t(part->levelFirst) > kMaxSpan) return E_LEVELS;
    }
    return 0;
}

int32_t SortAll(Work *w) {
    LocGraph *g = &w->cells;
    for (uint32_t v = 0; v < g->vertCount; ++v) g->vertCells[v].sort = {kNone, 0, 0, 0};
    for (Ring *r = w->partList.next; r != &w->partList; r = r->next) {
        LocPart *part = LocPartOf(r);
        if (part->vertCount == 1) continue;
        if (int32_t status = Extents(part)) return status;
    }
    return 0;
}

// The vertex block: the LocVerts, then the per-vertex arrays of the index
// (sizes are multiples of the pointer size, so every array stays aligned).
constexpr size_t kVertBytes = sizeof(LocVert) + sizeof(LocVert *) + sizeof(uint32_t);
static_assert(sizeof(LocVert) % sizeof(LocVert *) == 0, "arrays after the LocVerts stay aligned");

void PlaceIndex(Work *w) {
    uint32_t n = w->vertCount;
    w->index.rowTrees = reinterpret_cast<LocVert **>(w->verts + n);
    w->index.rowRefused = reinterpret_cast<uint32_t *>(w->index.rowTrees + n);
    std::memset(w->index.rowTrees, 0, n * (kVertBytes - sizeof(LocVert)));
}

// One LocVert per vertex and one LocLink per link, numbered as the cells
// are, with the lists in their sorted order and the levels, heights and
// spans the cells settled.
int32_t BuildRecords(Work *w) {
    const LocGraph *g = &w->cells;
    w->vertCount = g->vertCount;
    w->verts = static_cast<LocVert *>(RawBlock(g->vertCount, kVertBytes));
    if (!w->verts) return E_MEMORY;
    if (g->linkCount) w->links = static_cast<LocLink *>(RawBlock(g->linkCount, sizeof(LocLink)));
    if (g->linkCount && !w->links) return E_MEMORY;
    PlaceIndex(w);
    for (uint32_t v = 0; v < g->vertCount; ++v) {
        LocVert *lv = &w->verts[v];
        std::memset(lv, 0, sizeof *lv);
        lv->vert = g->verts[v];
        lv->level = g->level[v];
        lv->height = g->height[v];
        lv->row = kNoCell;
        lv->childBound = lv->parentBound = kNoBound;
        LocLink *prev = nullptr;
        for (uint32_t k = g->outStart[v]; k < g->outStart[v + 1]; ++k) {
            LocLink *ll = &w->links[g->outOrder[k]];
            std::memset(ll, 0, sizeof *ll);
            ll->source = lv;
            ll->span = g->span[g->outOrder[k]];
            ll->outPrev = prev;
            if (prev) prev->outNext = ll;
            else lv->outFirst = ll;
            prev = ll;
        }
    }
    for (uint32_t v = 0; v < g->vertCount; ++v) {
        LocVert *lv = &w->verts[v];
        LocLink *prev = nullptr;
        for (uint32_t k = g->inStart[v]; k < g->inStart[v + 1]; ++k) {
            LocLink *ll = &w->links[g->inLinks[k]];
            ll->target = lv;
            ll->inPrev = prev;
            if (prev) prev->inNext = ll;
            else lv->inFirst = ll;
            prev = ll;
        }
    }
    return 0;
}

// The component's sources and sinks as its rings of records, in the order
// the exploration found them.
void AttachEnds(Work *w, LocPart *part) {
    const uint32_t *ends = w->cells.ends;
    for (uint32_t i = part->sourceFirst; i < part->sourceEnd; ++i) {
        LocVert *v = &w->verts[ends[i]];
        v->flags |= InList;
        RingAppend(&v->partLink, &part->sources);
    }
    for (uint32_t i = part->sinkEnd; i > part->sinkFirst;) {
        LocVert *v = &w->verts[ends[--i]];
        v->flags |= InList;
        RingAppend(&v->partLink, &part->sinks);
    }
}

// Empties the component's stack of level rings.
void DropStack(LocPart *part) {
    while (LocVert *top = part->stack) {
        part->stack = top->stackNext;
        top->stackNext = nullptr;
    }
}

int32_t PlaceRows(LocPart *part) {
    if (int32_t status = PickStart(part)) return status;
    // Right after the start is chosen both queues are empty: one forward
    // and one backward sweep always run before they are tested.
    do {
        int32_t status = SweepFwd(part);
        if (status == 0) status = SweepBack(part);
        if (status < 0) return status;
    } while (!RingEmpty(&part->fwdQueue) || !RingEmpty(&part->backQueue));
    return 0;
}

int32_t LayOutPart(Work *w, LocPart *part) {
    AttachEnds(w, part);
    if (part->vertCount == 1) {
        // Its source alone, already on its level and row: the stack's only
        // entry.
        LocVert *s = LocVertOf(part->sources.next);
        s->row = part->rowFirst;
        RingDetach(&s->partLink);
        part->stack = s;
        return 0;
    }
    int32_t status = LevelTableSet(part);
    if (status == 0) status = PlaceRows(part);
    if (status == 0 && uint32_t(part->rowEnd) - uint32_t(part->rowFirst) > kMaxSpan)
        status = E_ROWS;
    if (status == 0) StackLevels(part);
    EmptyQueue(&part->backQueue);
    EmptyQueue(&part->fwdQueue);
    if (status < 0) DropStack(part);
    LevelTableFree(part);
    return status;
}

int32_t LayOutAll(Work *w) {
    for (Ring *r = w->partList.next; r != &w->partList;) {
        Ring *next = r->next; // sorting moves the component only towards the head
        LocPart *part = LocPartOf(r);
        if (int32_t status = LayOutPart(w, part)) return status;
        SortPart(&w->partList, part);
        r = next;
    }
    if (int32_t status = PackParts(&w->partList)) return status;
    return Publish(w->graph, &w->partList);
}

int32_t Layout(Graph *graph) {
    // Levels, rows and rings are rewritten, even by a layout that fails.
    DropLinkReach(graph);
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
    if (status == 0) status = LevelAll(&w);
    if (status == 0) status = SortAll(&w);
    BlockFree(w.cellBlock);
    if (status == 0) status = BuildRecords(&w);
    if (status == 0) status = LayOutAll(&w);
    if (status == 0) graph->placedCount = w.vertCount;
    PoolFreeAll(&w.partPool);
    BlockFree(w.links);
    BlockFree(w.verts);
    BlockFree(w.keptBlock);
    return status;
}

} // namespace

extern "C" BRD_EXPORT int32_t BRDAPI LocVerts(Graph *graph) {
    if (!graph) return E_ARG;
    int32_t status = Layout(graph);
    if (status >= 0) RefreshPanes(graph);
    return status;
}
