// The layout's working records and phases. Everything here lives for one
// LocVerts call; only publication writes into the graph.
#pragma once

#include <cstdint>

#include "graph.h"
#include "item_pool.h"
#include "ring.h"
#include "vert_link.h"

// Bounds of the grid: levels and rows stay within +-2000000000; a bound of
// 2000000001 means none.
constexpr int32_t kGridLimit = 2000000000;
constexpr int32_t kNoBound = 2000000001;
constexpr uint32_t kMaxSpan = 2000000001u;

// PlaceCell flags.
constexpr uint32_t InList = 0x0001;      // in its component's sources or sinks
constexpr uint32_t StraightOut = 0x0002; // a straight long link starts here

// LinkCell flags.
constexpr uint16_t FwdMark = 0x0001;
constexpr uint16_t BackMark = 0x0002;
constexpr uint16_t FwdQueued = 0x0004;
constexpr uint16_t BackQueued = 0x0008;
constexpr uint16_t kQueued = FwdQueued | BackQueued;
constexpr uint16_t WasPlaced = 0x0010; // the graph's link was placed by an earlier layout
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

// A vertex as the exploration and level assignment see it.
struct VertCell {
    uint32_t walkNo;   // 0: not visited
    ScanMemo fwdScan;  // incoming links, for the forward relaxation
    ScanMemo backScan; // outgoing links, for the backward one
};

// A vertex while its links are sorted.
struct OrderCell {
    uint32_t pending;      // the tree of the links taken so far, once many; kNone: none
    uint32_t pendingCount; // how many links are taken
    int32_t depth;         // longest distance in levels from a source
};

// A link as those phases see it; queueNext is kNone while it waits in no
// queue.
struct LinkCell {
    uint32_t source;
    uint32_t target;
    uint32_t inPos;     // its position in the target's incoming list as built
    uint32_t flags;
    uint32_t queueNext;
    uint32_t queuePrev;
};

// A link's node in the tree that orders a vertex's pending links once they
// are many (link extents and order): a tree in list order, the least span
// and reach of each subtree kept in its root. While few, they are kept in
// order in the array their order ends in.
struct SortCell {
    int32_t reach; // span + target height (outgoing order), source depth + span (incoming)
    uint32_t left;
    uint32_t right;
    uint32_t up;
    int32_t minSpan;
    int32_t minReach;
};

// A link's places in its source's and target's lists during row placement:
// the lists of links whose other end is not placed yet (in their sorted
// order at first) and those whose other end is.
struct ListCell {
    uint32_t outNext;
    uint32_t outPrev;
    uint32_t inNext;
    uint32_t inPrev;
};

// A vertex during row placement and publication.
struct PlaceCell {
    uint32_t next;      // in its component's sources or sinks, or its level
    uint32_t prev;
    uint32_t outFirst;  // outgoing links whose target is not placed
    uint32_t inFirst;   // incoming links whose source is not placed
    uint32_t placedOut; // outgoing links whose target is placed
    uint32_t placedIn;  // incoming links whose source is placed
    uint32_t treeLeft;  // the tree of its row's placed vertices, by level
    uint32_t treeRight;
    uint32_t stackNext; // next entry of a component's stack
    int32_t row;
    int32_t childBound;  // smallest row of a placed successor
    int32_t parentBound; // smallest row of a placed predecessor
    uint32_t flags;
};

// A list of vertices through PlaceCell.next/prev.
struct VertList {
    uint32_t first;
    uint32_t last;
};

// The graph as arrays of numbers, for every phase of the layout: each
// phase visits every link several times in an order the graph's shape
// decides, and a visit reads a few fields from arrays of small cells, so
// that far larger graphs stay in the caches than whole records of every
// field would allow. Vertex v is the v-th vertex in creation order; links
// are numbered along the sources' outgoing lists as built, so v's outgoing
// links are the numbers outStart[v] to outStart[v + 1] - 1; outOrder from
// outStart[v] on lists them in their order once sorted, and inLinks from
// inStart[v] on lists v's incoming links in list order (as built, then as
// sorted). While a vertex's links are sorted, the first ones taken wait
// there in their order so far.
//
// Where each piece of a vertex's working state lives: `vert` in verts,
// `level` and `height` in their arrays, `walkNo` and the scan memories in
// VertCell, `depth` and the pending sorted links in OrderCell, and the rest
// (`partLink` as next/prev, `outFirst`, `inFirst`, `placedOut`, `placedIn`,
// `stackNext`, `row`, `childBound`, `parentBound`, the row tree, the flags
// with InList) in PlaceCell. A link's: `source`, `target`, its marks, its
// queue link and its incoming list position in LinkCell, `span` in its
// array, its reach and sort node in SortCell, `outNext`, `outPrev`,
// `inNext`, `inPrev` in ListCell. A straight link is known by the
// StraightOut mark on its source, which is all that row placement reads of
// it.
struct LocGraph {
    uint32_t vertCount;
    uint32_t linkCount;
    Vert **verts;         // the graph's vertex of each number
    uint32_t *outStart;   // vertCount + 1 entries
    uint32_t *inStart;    // vertCount + 1 entries
    uint32_t *inLinks;
    uint32_t *outOrder;
    int32_t *level;
    int32_t *height;      // longest distance in levels to a sink
    int32_t *span;        // per link: target level - source level
    VertCell *vertCells;
    LinkCell *linkCells;  // linkCount + 2: the last two are the queues' heads
    SortCell *sortCells;
    OrderCell *orderCells;
    ListCell *listCells;
    PlaceCell *placeCells;
    uint32_t *branchWalks; // walk numbers of the branch stack, bottom first
    uint32_t *branchVerts; // its vertices
    uint32_t *rowTrees;   // per row: the root of its placed vertices' tree (in branchWalks)
    uint32_t *rowRefused; // per row: the placing that refused it (in branchVerts)
    uint32_t branchDepth;
    uint32_t nextSource;  // no vertex before it can start another component
    uint32_t placing;     // number of the current placing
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
    VertList *levelLists; // the component's level table
    uint32_t walkCount;
    int32_t vertCount;
    uint32_t current;   // the link being walked, or kNone
    uint32_t stack;     // its levels' first vertices through stackNext, or kNone
    LocGraph *cells;
    VertList sources;   // in the order the exploration found them; during
    VertList sinks;     // row placement, those not placed yet
    LocPart *treeLeft;  // the tree of the components laid out so far
    LocPart *treeRight;
    int32_t levelShift; // from packing, applied as the vertices are published
    int32_t rowShift;
};

#if !defined(_WIN64) && !defined(__x86_64__)
static_assert(sizeof(LocPart) == 96, "component record");
#endif

inline LocPart *LocPartOf(Ring *r) { return RING_OWNER(LocPart, partLink, r); }

// A fixed pseudo-random priority per number, and per record, for the
// balanced trees.
inline uint32_t CellPriority(uint32_t number) {
    uint32_t x = number * 0x9E3779B1u;
    return x ^ (x >> 15);
}
inline uint32_t TreePriority(const void *record) {
    return CellPriority(uint32_t(reinterpret_cast<uintptr_t>(record) >> 3));
}

// Inserts x into a tree linked through the treeLeft/treeRight of node(x),
// in the order that before(a, b) defines, balanced by priority(x); `none`
// is the empty tree. Top-down, so neither recursion nor parent links are
// needed.
template <typename T, typename Node, typename Before, typename Priority>
void TreeInsert(T *root, T x, T none, Node node, Before before, Priority priority) {
    uint32_t mine = priority(x);
    T *at = root;
    while (*at != none && priority(*at) >= mine)
        at = before(x, *at) ? &node(*at)->treeLeft : &node(*at)->treeRight;
    T rest = *at, *left = &node(x)->treeLeft, *right = &node(x)->treeRight;
    while (rest != none) {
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
    *left = *right = none;
    *at = x;
}

// The component's list of a level.
inline VertList *LevelList(LocPart *part, int32_t level) {
    return &part->levelLists[level - part->ringBase];
}

// The vertex lists: appended, put in front, taken out.
inline void ListAppend(PlaceCell *cells, VertList *list, uint32_t v) {
    cells[v].next = kNone;
    cells[v].prev = list->last;
    if (list->last != kNone) cells[list->last].next = v;
    else list->first = v;
    list->last = v;
}
inline void ListPrepend(PlaceCell *cells, VertList *list, uint32_t v) {
    cells[v].prev = kNone;
    cells[v].next = list->first;
    if (list->first != kNone) cells[list->first].prev = v;
    else list->last = v;
    list->first = v;
}
inline void ListRemove(PlaceCell *cells, VertList *list, uint32_t v) {
    uint32_t next = cells[v].next, prev = cells[v].prev;
    if (prev != kNone) cells[prev].next = next;
    else list->first = next;
    if (next != kNone) cells[next].prev = prev;
    else list->last = prev;
}

// Exploration and cycle test, on the cells: the component of vertex start.
int32_t Explore(LocPart *part, uint32_t start);

// A link on a directed cycle that the exploration's walks let pass, or
// kNone. Counts in the vertices' height and depth, which it leaves 0 as
// link extents expect them.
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
// inLinks, and as the vertex's list for row placement).
int32_t Extents(LocPart *part);
int32_t SortOut(LocGraph *g, uint32_t e);
int32_t SortIn(LocGraph *g, uint32_t e);

// Row placement, on the cells. The component's level table: its level
// lists, followed by a tree of the highest row taken on each level.
int32_t LevelTableSet(LocPart *part);
void LevelTableFree(LocPart *part);
int32_t PickStart(LocPart *part);
int32_t SweepFwd(LocPart *part);
int32_t SweepBack(LocPart *part);
void StackLevels(LocPart *part);

// Component order, packing and publication; the tree holds the components
// laid out so far.
void SortPart(Ring *partList, LocPart **tree, LocPart *part);
int32_t PackParts(Ring *partList);
int32_t Publish(Graph *graph, const LocGraph *g, Ring *partList);
