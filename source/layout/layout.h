// The layout's working records and phases. Everything here lives for one
// LocVerts call; only publication writes into the graph.
#pragma once

#include <cstdint>

#include "graph.h"
#include "item_pool.h"
#include "ring.h"
#include "vert_link.h"

struct LocLink;
struct LocVert;

// Bounds of the grid: levels and rows stay within +-2000000000; a bound of
// 2000000001 means none.
constexpr int32_t kGridLimit = 2000000000;
constexpr int32_t kNoBound = 2000000001;
constexpr uint32_t kMaxSpan = 2000000001u;

// LocVert flags.
constexpr uint16_t InList = 0x0001;
constexpr uint16_t StraightOut = 0x0002; // a straight long link starts here

// LinkCell flags.
constexpr uint16_t FwdMark = 0x0001;
constexpr uint16_t BackMark = 0x0002;
constexpr uint16_t FwdQueued = 0x0004;
constexpr uint16_t BackQueued = 0x0008;
constexpr uint16_t kQueued = FwdQueued | BackQueued;
constexpr uint16_t kMarks = FwdMark | BackMark;

// No vertex, no link; a link in no queue.
constexpr uint32_t kNone = UINT32_MAX;

// What the last level relaxation through a vertex's incoming links (forward)
// or outgoing links (backward) learnt: the links before position `end` need
// not be looked at again, and `best` is the level they gave. A change to one
// of those links, or to the level at its other end, sets `end` back to 0.
// An end of kNone means the whole list.
struct ScanMemo {
    uint32_t end;
    int32_t best; // kNoCell: none yet
};

// A vertex as the phases before the records see it. Each phase's own fields
// share the room: every component has its levels before any of its links
// are sorted.
struct VertCell {
    uint32_t walkNo; // 0: not visited
    uint32_t listed; // in its component's sources or sinks
    union {
        struct {
            ScanMemo fwdScan;  // incoming links, for the forward relaxation
            ScanMemo backScan; // outgoing links, for the backward one
        } scan;
        struct {
            int32_t predsLeft; // the cycle check's counts; 0 once it is done
            int32_t unused1;
            int32_t succsLeft;
            int32_t unused2;
        } strip;
        struct {
            uint32_t pending;      // the links sorted so far: a list or a tree
            uint32_t pendingCount; // how many
            int32_t depth;         // longest distance in levels from a source
            int32_t unused;
        } sort;
    };
};

// A link as those phases see it; queueNext is kNone while it waits in no
// queue.
struct LinkCell {
    uint32_t source;
    uint32_t target;
    uint32_t inPos;     // its position in the target's incoming list
    uint32_t flags;
    uint32_t queueNext;
    uint32_t queuePrev;
};

// A link's node in the structure that orders a vertex's pending links (link
// extents and order): while few, a list through `right`; then a tree in list
// order, the least span and reach of each subtree kept in its root.
struct SortCell {
    int32_t reach; // span + target height (outgoing order), source depth + span (incoming)
    uint32_t left;
    uint32_t right;
    uint32_t up;
    int32_t minSpan;
    int32_t minReach;
};

// The graph as arrays of numbers, for the phases that visit every link
// several times in an order the graph's shape decides (exploration, cycle
// check, level assignment, link extents and order): a visit reads a few
// bytes from arrays a fraction of the size of the working records, so that
// far larger graphs stay in the caches. Vertex v is the v-th vertex in
// creation order; links are numbered along the sources' outgoing lists as
// built, so v's outgoing links are the numbers outStart[v] to
// outStart[v + 1] - 1; outOrder from outStart[v] on lists them in their
// order once sorted, and inLinks from inStart[v] on lists v's incoming links
// in list order (as built, then as sorted). The records that row placement
// and publication work on (LocVert, LocLink) are numbered the same way and
// built from the arrays the cells keep.
struct LocGraph {
    uint32_t vertCount;
    uint32_t linkCount;
    // Kept for the records.
    Vert **verts;         // the graph's vertex of each number
    uint32_t *outStart;   // vertCount + 1 entries
    uint32_t *inStart;    // vertCount + 1 entries
    uint32_t *inLinks;
    uint32_t *outOrder;
    int32_t *level;
    int32_t *height;      // longest distance in levels to a sink
    int32_t *span;        // per link: target level - source level
    uint32_t *ends;       // each component's sources (from the front, in
                          // ring order) and sinks (from the back, in
                          // reverse ring order)
    // Given back before the records are built.
    VertCell *vertCells;
    LinkCell *linkCells;  // linkCount + 2: the last two are the queues' heads
    SortCell *sortCells;
    uint32_t *branchWalks; // walk numbers of the branch stack, bottom first
    uint32_t *branchVerts; // its vertices
    uint32_t branchDepth;
    uint32_t nextSource;  // no vertex before it can start another component
    uint32_t sourceEnd;
    uint32_t sinkFirst;
};

inline uint32_t FwdQueueHead(const LocGraph *g) { return g->linkCount; }
inline uint32_t BackQueueHead(const LocGraph *g) { return g->linkCount + 1; }
inline uint32_t OutCount(const LocGraph *g, uint32_t v) {
    return g->outStart[v + 1] - g->outStart[v];
}
inline uint32_t InCount(const LocGraph *g, uint32_t v) {
    return g->inStart[v + 1] - g->inStart[v];
}
inline uint32_t OutPos(const LocGraph *g, uint32_t e) {
    return e - g->outStart[g->linkCells[e].source];
}

// The queues are rings of link numbers through queueNext/queuePrev, headed
// by the two cells after the last link, with the Ring functions' order.
inline void QueueInit(LocGraph *g, uint32_t head) {
    g->linkCells[head].queueNext = g->linkCells[head].queuePrev = head;
}
inline bool QueueEmpty(const LocGraph *g, uint32_t head) {
    return g->linkCells[head].queueNext == head;
}
inline bool InQueue(const LocGraph *g, uint32_t e) { return g->linkCells[e].queueNext != kNone; }
inline void QueueAppend(LocGraph *g, uint32_t e, uint32_t head) {
    LinkCell *cells = g->linkCells;
    uint32_t last = cells[head].queuePrev;
    cells[e].queueNext = head;
    cells[e].queuePrev = last;
    cells[last].queueNext = e;
    cells[head].queuePrev = e;
}
// A link in no queue is left as it is.
inline void QueueUnlink(LocGraph *g, uint32_t e) {
    LinkCell *cells = g->linkCells;
    uint32_t next = cells[e].queueNext;
    if (next == kNone) return;
    uint32_t prev = cells[e].queuePrev;
    cells[next].queuePrev = prev;
    cells[prev].queueNext = next;
    cells[e].queueNext = kNone;
}
// The front link of a queue, taken out, or kNone.
inline uint32_t QueuePop(LocGraph *g, uint32_t head) {
    if (QueueEmpty(g, head)) return kNone;
    uint32_t e = g->linkCells[head].queueNext;
    QueueUnlink(g, e);
    return e;
}
inline void QueueClear(LocGraph *g, uint32_t head) {
    while (QueuePop(g, head) != kNone) {
    }
}

// The row tree a placed vertex belongs to: the vertices of its row, by level.
struct RowNode {
    LocVert *treeLeft;
    LocVert *treeRight;
};

// The working records of link order, row placement and publication, built
// once every component has its levels.
struct LocVert {
    Ring partLink;      // a component's sources/sinks, or a level ring
    LocLink *outFirst;
    LocLink *inFirst;
    LocLink *placedOut; // outgoing links whose target is placed
    LocLink *placedIn;  // incoming links whose source is placed
    LocVert *stackNext; // next entry of a component's stack
    int32_t height;     // longest distance in levels to a sink
    int32_t level;
    int32_t row;
    int32_t childBound; // smallest row of a placed successor
    int32_t parentBound;// smallest row of a placed predecessor
    uint16_t flags;
    Vert *vert;
    RowNode rowNode;
};

// The fields that the row sweeps read for every link come first; the back
// pointers and the straights' ring follow.
struct LocLink {
    LocLink *outNext;
    LocLink *inNext;
    LocVert *target;
    LocVert *source;
    Ring queueLink;     // fwdQueue or backQueue
    int32_t span;       // target level - source level
    LocLink *outPrev;
    LocLink *inPrev;
    Ring straightLink;  // straights
};

struct LocPart;

// Indexes shared by all components of one layout, in the two working blocks
// (each array has one entry per vertex: no component has more rows than
// vertices).
struct LocIndex {
    LocVert **rowTrees;     // per row: its placed vertices, by level
    uint32_t *rowRefused;   // per row: the placing that refused it
    uint32_t placing;       // number of the current placing
    LocPart *partTree;      // the components laid out so far, in list order
};

struct LocPart {
    Ring partLink;      // the driver's component list
    int16_t dir;        // 0 forward, 1 backward, -1 start placement
    int32_t rowOffset;
    int32_t levelFirst;
    int32_t levelEnd;
    int32_t rowFirst;
    int32_t rowEnd;
    int32_t ringBase;
    int32_t ringEnd;
    Ring *levelRings;   // the component's own level rings
    uint32_t walkCount;
    int32_t vertCount;
    uint32_t current;   // the link being walked, or kNone
    LocVert *stack;     // through LocVert.stackNext
    LocGraph *cells;
    // Its sources and sinks in the order found, in cells->ends: the sources
    // from sourceFirst up, the sinks from sinkEnd - 1 down to sinkFirst.
    uint32_t sourceFirst;
    uint32_t sourceEnd;
    uint32_t sinkFirst;
    uint32_t sinkEnd;
    Ring fwdQueue;
    Ring backQueue;
    Ring sources;
    Ring sinks;
    Ring straights;
    LocIndex *index;
    LocPart *treeLeft;  // the tree of the components laid out so far
    LocPart *treeRight;
    int32_t levelShift; // from packing, applied as the vertices are published
    int32_t rowShift;
};

#if !defined(_WIN64) && !defined(__x86_64__)
static_assert(sizeof(LocPart) == 140, "component record");
#endif

inline LocVert *LocVertOf(Ring *r) { return RING_OWNER(LocVert, partLink, r); }
inline LocLink *QueuedLink(Ring *r) { return RING_OWNER(LocLink, queueLink, r); }
inline LocLink *StraightLink(Ring *r) { return RING_OWNER(LocLink, straightLink, r); }
inline LocPart *LocPartOf(Ring *r) { return RING_OWNER(LocPart, partLink, r); }

// Pops the front link of a queue, or null.
inline LocLink *PopQueue(Ring *queue) {
    Ring *r = RingPop(queue);
    return r ? QueuedLink(r) : nullptr;
}
inline void EmptyQueue(Ring *queue) {
    while (RingPop(queue)) {
    }
}

// Takes a link out of its source's outgoing list / its target's incoming
// list; its own next and previous pointers are left as they were.
inline void OutUnlink(LocLink *e) {
    if (e->outPrev) e->outPrev->outNext = e->outNext;
    else e->source->outFirst = e->outNext;
    if (e->outNext) e->outNext->outPrev = e->outPrev;
}
inline void InUnlink(LocLink *e) {
    if (e->inPrev) e->inPrev->inNext = e->inNext;
    else e->target->inFirst = e->inNext;
    if (e->inNext) e->inNext->inPrev = e->inPrev;
}

// A fixed pseudo-random priority per number, and per record, for the
// balanced trees.
inline uint32_t CellPriority(uint32_t number) {
    uint32_t x = number * 0x9E3779B1u;
    return x ^ (x >> 15);
}
inline uint32_t TreePriority(const void *record) {
    return CellPriority(uint32_t(reinterpret_cast<uintptr_t>(record) >> 3));
}

// Inserts x into a tree of records linked through the treeLeft/treeRight of
// node(record), in the order that before(a, b) defines, balanced by
// TreePriority. Top-down, so neither recursion nor parent links are needed.
template <typename T, typename Node, typename Before>
void TreeInsert(T **root, T *x, Node node, Before before) {
    uint32_t priority = TreePriority(x);
    T **at = root;
    while (*at && TreePriority(*at) >= priority)
        at = before(x, *at) ? &node(*at)->treeLeft : &node(*at)->treeRight;
    T *rest = *at, **left = &node(x)->treeLeft, **right = &node(x)->treeRight;
    while (rest) {
        if (before(x, rest)) {
            *right = rest;
            right = &node(rest)->treeLeft;
            rest = node(rest)->treeLeft;
        } else {
            *left = rest;
            left = &node(rest)->treeRight;
            rest = node(rest)->treeRight;
        }
    }
    *left = *right = nullptr;
    *at = x;
}

// The component's ring of a level.
inline Ring *LevelRing(LocPart *part, int32_t level) {
    return &part->levelRings[level - part->ringBase];
}

// Exploration and cycle test, on the cells: the component of vertex start.
int32_t Explore(LocPart *part, uint32_t start);

// A link on a directed cycle that the exploration's walks let pass, or
// kNone. Leaves every vertex cell's strip counts 0.
uint32_t FindCycleLink(LocGraph *g);

// Level assignment, on the cells; LevelStart gives 1 when the component is
// its start vertex alone (its level is then set).
int32_t LevelStart(LocPart *part);
int32_t RelaxFwd(LocPart *part);
int32_t RelaxBack(LocPart *part);

// Link extents and link order, on the cells; -1 when a vertex has no level.
// SortOut and SortIn take measured link e into the order of its source's
// outgoing links / its target's incoming links: 1 while that vertex has
// links left to take, 0 once its order is complete (then in outOrder /
// inLinks). The vertex's sort fields start as none pending.
int32_t Extents(LocPart *part);
int32_t SortOut(LocGraph *g, uint32_t e);
int32_t SortIn(LocGraph *g, uint32_t e);

// Row placement. The component's level table: its level rings, followed by
// a tree of the highest row taken on each level.
int32_t LevelTableSet(LocPart *part);
void LevelTableFree(LocPart *part);
int32_t PickStart(LocPart *part);
int32_t SweepFwd(LocPart *part);
int32_t SweepBack(LocPart *part);
void StackLevels(LocPart *part);

// Component order, packing and publication.
void SortPart(Ring *partList, LocPart *part);
int32_t PackParts(Ring *partList);
int32_t Publish(Graph *graph, Ring *partList);
