// Link extents and link order: a backward pass from the sinks measures how
// far each vertex reaches down, a forward pass from the sources how far it
// reaches up, and each vertex's outgoing and incoming links are re-sorted so
// that row placement follows the longest links and deepest branches first.
#include <initializer_list>

#include "brindle.h"
#include "layout.h"

namespace {

// Chains a vertex's links in their sorted order as its list for row
// placement, through the given fields.
template <uint32_t PlaceCell::*First, uint32_t ListCell::*Next, uint32_t ListCell::*Prev>
void ChainList(LocGraph *g, uint32_t v, const uint32_t *order, uint32_t count) {
    ListCell *lists = g->listCells;
    g->placeCells[v].*First = order[0];
    for (uint32_t i = 0; i < count; ++i) {
        lists[order[i]].*Prev = i ? order[i - 1] : kNone;
        lists[order[i]].*Next = i + 1 < count ? order[i + 1] : kNone;
    }
}

// The two link lists a vertex sorts: outgoing by span and reach down,
// incoming by span and reach up.
struct OutLinks {
    static uint32_t Owner(const LocGraph *g, uint32_t e) { return g->linkCells[e].source; }
    static uint32_t Count(const LocGraph *g, uint32_t v) { return OutCount(g, v); }
    static uint32_t *Order(LocGraph *g, uint32_t v) { return g->outOrder + g->outStart[v]; }
    static int32_t *Extent(LocGraph *g, uint32_t v) { return &g->height[v]; }
    static constexpr auto Chain =
        ChainList<&PlaceCell::outFirst, &ListCell::outNext, &ListCell::outPrev>;
};

struct InLinks {
    static uint32_t Owner(const LocGraph *g, uint32_t e) { return g->linkCells[e].target; }
    static uint32_t Count(const LocGraph *g, uint32_t v) { return InCount(g, v); }
    static uint32_t *Order(LocGraph *g, uint32_t v) { return g->inLinks + g->inStart[v]; }
    static int32_t *Extent(LocGraph *g, uint32_t v) { return &g->orderCells[v].depth; }
    static constexpr auto Chain =
        ChainList<&PlaceCell::inFirst, &ListCell::inNext, &ListCell::inPrev>;
};

// The pending links of a vertex, in the order they will have: while few, a
// plain list through `right`; from kTreeFrom on a tree in list order,
// balanced by fixed pseudo-random priorities, each node knowing the least
// span and reach below it. The insertion walk along the list (past larger
// spans; on an equal span on past every link of at least the same reach)
// becomes two descents.
struct Pending {
    SortCell *s;
    const int32_t *span;

    uint32_t Leftmost(uint32_t x) const {
        while (s[x].left != kNone) x = s[x].left;
        return x;
    }

    uint32_t Rightmost(uint32_t x) const {
        while (s[x].right != kNone) x = s[x].right;
        return x;
    }

    // The first link in list order of the subtree with span at most `limit`.
    uint32_t FirstSpanAtMost(uint32_t x, int32_t limit) const {
        while (x != kNone) {
            uint32_t left = s[x].left;
            if (left != kNone && s[left].minSpan <= limit) x = left;
            else if (span[x] <= limit) return x;
            else x = s[x].right;
        }
        return kNone;
    }

    uint32_t FirstReachBelow(uint32_t x, int32_t reach) const {
        while (x != kNone) {
            uint32_t left = s[x].left;
            if (left != kNone && s[left].minReach < reach) x = left;
            else if (s[x].reach < reach) return x;
            else x = s[x].right;
        }
        return kNone;
    }

    // The first link from x on, in list order, with a reach below `reach`.
    uint32_t NextReachBelow(uint32_t x, int32_t reach) const {
        if (s[x].reach < reach) return x;
        uint32_t right = s[x].right;
        if (right != kNone && s[right].minReach < reach) return FirstReachBelow(right, reach);
        for (uint32_t up = s[x].up; up != kNone; x = up, up = s[up].up) {
            if (s[up].left != x) continue; // came up from the right: up lies before
            if (s[up].reach < reach) return up;
            right = s[up].right;
            if (right != kNone && s[right].minReach < reach) return FirstReachBelow(right, reach);
        }
        return kNone;
    }

    // The link that e goes in front of (kNone: the end).
    uint32_t InsertBefore(uint32_t root, uint32_t e) const {
        uint32_t p = FirstSpanAtMost(root, span[e]);
        if (p == kNone || span[p] < span[e]) return p;
        return NextReachBelow(p, s[e].reach);
    }

    void Gather(uint32_t x) {
        int32_t least = span[x], reach = s[x].reach;
        for (uint32_t child : {s[x].left, s[x].right}) {
            if (child == kNone) continue;
            if (s[child].minSpan < least) least = s[child].minSpan;
            if (s[child].minReach < reach) reach = s[child].minReach;
        }
        s[x].minSpan = least;
        s[x].minReach = reach;
    }

    // Turns x above its parent, keeping list order.
    void RotateUp(uint32_t *root, uint32_t x) {
        uint32_t p = s[x].up, g = s[p].up;
        if (s[p].left == x) {
            s[p].left = s[x].right;
            if (s[x].right != kNone) s[s[x].right].up = p;
            s[x].right = p;
        } else {
            s[p].right = s[x].left;
            if (s[x].left != kNone) s[s[x].left].up = p;
            s[x].left = p;
        }
        s[p].up = x;
        s[x].up = g;
        if (g == kNone) *root = x;
        else if (s[g].left == p) s[g].left = x;
        else s[g].right = x;
        Gather(p);
        Gather(x);
    }

    void Insert(uint32_t *root, uint32_t e) {
        uint32_t before = *root != kNone ? InsertBefore(*root, e) : kNone;
        s[e].left = s[e].right = s[e].up = kNone;
        s[e].minSpan = span[e];
        s[e].minReach = s[e].reach;
        if (*root == kNone) {
            *root = e;
            return;
        }
        // As a leaf right in front of `before`, or after the last link.
        uint32_t parent;
        if (before == kNone) {
            parent = Rightmost(*root);
            s[parent].right = e;
        } else if (s[before].left == kNone) {
            parent = before;
            s[parent].left = e;
        } else {
            parent = Rightmost(s[before].left);
            s[parent].right = e;
        }
        s[e].up = parent;
        for (uint32_t a = parent; a != kNone; a = s[a].up) {
            if (span[e] < s[a].minSpan) s[a].minSpan = span[e];
            if (s[e].reach < s[a].minReach) s[a].minReach = s[e].reach;
        }
        while (s[e].up != kNone && CellPriority(e) > CellPriority(s[e].up)) RotateUp(root, e);
    }

    // The tree, in order, into order[].
    void Install(uint32_t root, uint32_t *order) const {
        for (uint32_t x = Leftmost(root); x != kNone;) {
            *order++ = x;
            if (s[x].right != kNone) {
                x = Leftmost(s[x].right);
            } else {
                uint32_t up = s[x].up;
                while (up != kNone && s[up].right == x) {
                    x = up;
                    up = s[up].up;
                }
                x = up;
            }
        }
    }

    // The insertion walk on the array of the first links taken, in their
    // order so far: past every link of larger span; on meeting an equal
    // span, on past every link whose reach is at least e's, from there on
    // without looking at span.
    void ArrayInsert(uint32_t *order, uint32_t taken, uint32_t e) const {
        uint32_t i = 0;
        while (i < taken && span[order[i]] > span[e]) ++i;
        if (i < taken && span[order[i]] == span[e]) {
            while (i < taken && s[order[i]].reach >= s[e].reach) ++i;
        }
        for (uint32_t j = taken; j > i; --j) order[j] = order[j - 1];
        order[i] = e;
    }

    // The array as a balanced tree in the same order: each link joins at
    // the right end, lifted above the links of lower priority on the right
    // spine; a link's subtree is complete, and its least span and reach can
    // be gathered, when it leaves the spine.
    uint32_t ArrayToTree(const uint32_t *order, uint32_t count) {
        uint32_t last = kNone;
        for (uint32_t k = 0; k < count; ++k) {
            uint32_t x = order[k], child = kNone, p = last;
            while (p != kNone && CellPriority(p) < CellPriority(x)) {
                Gather(p);
                child = p;
                p = s[p].up;
            }
            s[x].left = child;
            s[x].right = kNone;
            if (child != kNone) s[child].up = x;
            s[x].up = p;
            if (p != kNone) s[p].right = x;
            last = x;
        }
        uint32_t root = last;
        for (uint32_t x = last; x != kNone; x = s[x].up) {
            Gather(x);
            root = x;
        }
        return root;
    }
};

// A vertex with few links keeps those taken so far in the array their
// order ends in, and places each by the insertion walk itself; the tree
// pays only from about this many links on.
constexpr uint32_t kTreeFrom = 8;

// v's links, all taken: into their order if a tree holds them, and chained
// as its list.
template <typename L> [[gnu::noinline]] void Complete(LocGraph *g, uint32_t v, uint32_t count) {
    OrderCell &sort = g->orderCells[v];
    uint32_t *order = L::Order(g, v);
    if (count > kTreeFrom) Pending{g->sortCells, g->span}.Install(sort.pending, order);
    L::Chain(g, v, order, count);
    sort.pending = kNone;
    sort.pendingCount = 0;
}

// A vertex's first links from their array into the tree, and one more
// into the tree.
[[gnu::noinline]] void PendingToTree(LocGraph *g, uint32_t *pending, const uint32_t *order) {
    *pending = Pending{g->sortCells, g->span}.ArrayToTree(order, kTreeFrom);
}

[[gnu::noinline]] void PendingTreeInsert(LocGraph *g, uint32_t *pending, uint32_t e) {
    Pending{g->sortCells, g->span}.Insert(pending, e);
}

// Takes link e into the order of v, its owner. Most vertices have few links:
// their path is inlined in the passes, while the tree's and the
// completion's paths are out of line, so that a link taken into a short
// array costs no call with its saving and restoring of registers.
template <typename L> inline int32_t Sort(LocGraph *g, uint32_t v, uint32_t e) {
    OrderCell &sort = g->orderCells[v];
    int32_t *extent = L::Extent(g, v);
    int32_t reach = g->sortCells[e].reach;
    if (reach > *extent) *extent = reach;
    uint32_t taken = sort.pendingCount++, count = L::Count(g, v);
    if (taken < kTreeFrom) {
        uint32_t *order = L::Order(g, v);
        Pending{g->sortCells, g->span}.ArrayInsert(order, taken, e);
        if (taken + 1 == kTreeFrom && count > kTreeFrom) PendingToTree(g, &sort.pending, order);
    } else {
        PendingTreeInsert(g, &sort.pending, e);
    }
    if (taken + 1 < count) return 1;
    Complete<L>(g, v, count);
    return 0;
}

// Queues links from[1] to from[count - 1].
void QueueRest(LocGraph *g, const uint32_t *from, uint32_t count, uint32_t head) {
    for (uint32_t i = 1; i < count; ++i) QueueAppend(g, from[i], head);
}

} // namespace

int32_t SortOut(LocGraph *g, uint32_t e) { return Sort<OutLinks>(g, OutLinks::Owner(g, e), e); }

int32_t SortIn(LocGraph *g, uint32_t e) { return Sort<InLinks>(g, InLinks::Owner(g, e), e); }

int32_t Extents(LocPart *part) {
    LocGraph *g = part->cells;
    uint32_t back = BackQueueHead(g), fwd = FwdQueueHead(g);
    // From the sinks, in the order found.
    for (uint32_t t = part->sinks.first; t != kNone; t = g->placeCells[t].next) {
        for (uint32_t k = g->inStart[t]; k < g->inStart[t + 1]; ++k)
            QueueAppend(g, g->inLinks[k], back);
    }
    for (uint32_t e = QueuePop(g, back); e != kNone; e = QueuePop(g, back)) {
        for (;;) {
            const LinkCell &cell = g->linkCells[e];
            uint32_t t = cell.target, u = cell.source;
            // Every link is measured here once: a vertex the relaxations left
            // without a level must not reach the level rings.
            if (g->level[t] == kNoCell || g->level[u] == kNoCell) return E_INTERNAL;
            g->span[e] = g->level[t] - g->level[u];
            g->sortCells[e].reach = g->height[t] + g->span[e];
            uint32_t count = InCount(g, u);
            if (Sort<OutLinks>(g, u, e) == 1 || count == 0) break;
            // u is complete: go on up through its first incoming link.
            const uint32_t *in = g->inLinks + g->inStart[u];
            QueueRest(g, in, count, back);
            e = in[0];
        }
    }
    // From the sources, in the order found.
    for (uint32_t s = part->sources.first; s != kNone; s = g->placeCells[s].next) {
        for (uint32_t k = g->outStart[s]; k < g->outStart[s + 1]; ++k)
            QueueAppend(g, g->outOrder[k], fwd);
    }
    for (uint32_t e = QueuePop(g, fwd); e != kNone; e = QueuePop(g, fwd)) {
        for (;;) {
            const LinkCell &cell = g->linkCells[e];
            g->sortCells[e].reach = g->orderCells[cell.source].depth + g->span[e];
            uint32_t t = cell.target, count = OutCount(g, t);
            if (Sort<InLinks>(g, t, e) == 1 || count == 0) break;
            const uint32_t *out = g->outOrder + g->outStart[t];
            QueueRest(g, out, count, fwd);
            e = out[0];
        }
    }
    return 0;
}
