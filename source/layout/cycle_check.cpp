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

// A vertex's predecessors still left are counted in its height, its
// successors still left in its depth. Returns how many were stripped. The
// work stack is the branch stack's array, which the exploration has left
// empty.
int32_t &PredsLeft(LocGraph *g, uint32_t v) { return g->height[v]; }
int32_t &SuccsLeft(LocGraph *g, uint32_t v) { return g->orderCells[v].depth; }

uint32_t StripSources(LocGraph *g) {
    uint32_t *work = g->branchVerts, depth = 0, stripped = 0;
    for (uint32_t v = 0; v < g->vertCount; ++v) {
        PredsLeft(g, v) = int32_t(InCount(g, v));
        if (PredsLeft(g, v) == 0) work[depth++] = v;
    }
    while (depth) {
        uint32_t v = work[--depth];
        ++stripped;
        for (uint32_t e = g->outStart[v], end = g->outStart[v + 1]; e < end; ++e) {
            uint32_t t = g->linkCells[e].target;
            if (--PredsLeft(g, t) == 0) work[depth++] = t;
        }
    }
    return stripped;
}

void StripSinks(LocGraph *g) {
    uint32_t *work = g->branchVerts, depth = 0;
    for (uint32_t v = 0; v < g->vertCount; ++v) {
        if (PredsLeft(g, v) == 0) continue;
        for (uint32_t e = g->outStart[v], end = g->outStart[v + 1]; e < end; ++e)
            SuccsLeft(g, v) += PredsLeft(g, g->linkCells[e].target) > 0;
        if (SuccsLeft(g, v) == 0) work[depth++] = v;
    }
    while (depth) {
        uint32_t v = work[--depth];
        PredsLeft(g, v) = 0; // no longer left
        for (uint32_t i = g->inStart[v], end = g->inStart[v + 1]; i < end; ++i) {
            uint32_t u = g->linkCells[g->inLinks[i]].source;
            if (PredsLeft(g, u) > 0 && --SuccsLeft(g, u) == 0) work[depth++] = u;
        }
    }
}

uint32_t ClosingLink(LocGraph *g) {
    uint32_t v = 0;
    while (v < g->vertCount && PredsLeft(g, v) == 0) ++v;
    if (v == g->vertCount) return kNone;
    for (uint32_t step = 1;; ++step) {
        g->vertCells[v].walkNo = step; // on the path
        uint32_t e = g->outStart[v];
        while (PredsLeft(g, g->linkCells[e].target) == 0) ++e;
        uint32_t t = g->linkCells[e].target;
        if (g->vertCells[t].walkNo != 0) return e;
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
    for (uint32_t v = 0; v < g->vertCount; ++v) PredsLeft(g, v) = SuccsLeft(g, v) = 0;
    return closing;
}
