// A directed cycle that the exploration's walks let pass (a walk may start
// at a branch vertex already unwound from the stack) is found here, in
// linear time, before any component is laid out.
//
// Which link is reported: strip every vertex that has no predecessor left,
// then every vertex that has no successor left; what remains lies on or
// between cycles, and every remaining vertex has a remaining successor.
// From the first remaining vertex in creation order, follow each vertex's
// first outgoing link to a remaining vertex; the first link that returns to
// a vertex already on this path closes a cycle and is the one reported.
#include "layout.h"

namespace {

// predsLeft counts a vertex's predecessors still left, succsLeft its
// successors. Returns how many were stripped. The work stack is the branch
// stack's array, which the exploration has left empty.
uint32_t StripSources(LocGraph *g) {
    VertCell *cells = g->vertCells;
    uint32_t *work = g->branchVerts, depth = 0, stripped = 0;
    for (uint32_t v = 0; v < g->vertCount; ++v) {
        cells[v].strip.predsLeft = int32_t(InCount(g, v));
        if (cells[v].strip.predsLeft == 0) work[depth++] = v;
    }
    while (depth) {
        uint32_t v = work[--depth];
        ++stripped;
        for (uint32_t e = g->outStart[v], end = g->outStart[v + 1]; e < end; ++e) {
            uint32_t t = g->linkCells[e].target;
            if (--cells[t].strip.predsLeft == 0) work[depth++] = t;
        }
    }
    return stripped;
}

void StripSinks(LocGraph *g) {
    VertCell *cells = g->vertCells;
    uint32_t *work = g->branchVerts, depth = 0;
    for (uint32_t v = 0; v < g->vertCount; ++v) {
        if (cells[v].strip.predsLeft == 0) continue;
        for (uint32_t e = g->outStart[v], end = g->outStart[v + 1]; e < end; ++e)
            cells[v].strip.succsLeft += cells[g->linkCells[e].target].strip.predsLeft > 0;
        if (cells[v].strip.succsLeft == 0) work[depth++] = v;
    }
    while (depth) {
        uint32_t v = work[--depth];
        cells[v].strip.predsLeft = 0; // no longer left
        for (uint32_t i = g->inStart[v], end = g->inStart[v + 1]; i < end; ++i) {
            uint32_t u = g->linkCells[g->inLinks[i]].source;
            if (cells[u].strip.predsLeft > 0 && --cells[u].strip.succsLeft == 0) work[depth++] = u;
        }
    }
}

uint32_t ClosingLink(LocGraph *g) {
    VertCell *cells = g->vertCells;
    uint32_t v = 0;
    while (v < g->vertCount && cells[v].strip.predsLeft == 0) ++v;
    if (v == g->vertCount) return kNone;
    for (uint32_t step = 1;; ++step) {
        cells[v].walkNo = step; // on the path
        uint32_t e = g->outStart[v];
        while (cells[g->linkCells[e].target].strip.predsLeft == 0) ++e;
        uint32_t t = g->linkCells[e].target;
        if (cells[t].walkNo != 0) return e;
        v = t;
    }
}

} // namespace

uint32_t FindCycleLink(LocGraph *g) {
    // Without a cycle every vertex is stripped: each count has come down to
    // 0 and no successor count was touched, so nothing is left to reset.
    if (StripSources(g) == g->vertCount) return kNone;
    // The walk numbers of the exploration are not needed any more.
    for (uint32_t v = 0; v < g->vertCount; ++v) g->vertCells[v].walkNo = 0;
    StripSinks(g);
    uint32_t closing = ClosingLink(g);
    for (uint32_t v = 0; v < g->vertCount; ++v)
        g->vertCells[v].strip.predsLeft = g->vertCells[v].strip.succsLeft = 0;
    return closing;
}
