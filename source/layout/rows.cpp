// Row placement: greedy and depth-first. From the start vertex each newly
// placed vertex dives along its first link whose other end is unplaced and
// queues the rest; each vertex takes the lowest row its level, its placed
// neighbours, the levels its unplaced links span and the straight long links
// allow.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "block_memory.h"
#include "brindle.h"
#include "layout.h"

namespace {

// The level table holds the lists and, after them, a tree of maxima over the
// levels: entry count + i is level ringBase + i, holding its last row + 1
// (0: no vertex yet); entry k < count holds the larger of entries 2k, 2k + 1.
uint32_t LevelCount(const LocPart *part) { return uint32_t(part->ringEnd - part->ringBase); }

uint32_t *TopRows(LocPart *part) {
    return reinterpret_cast<uint32_t *>(part->levelLists + LevelCount(part));
}

void RaiseTop(LocPart *part, int32_t level, int32_t row) {
    uint32_t *top = TopRows(part), value = uint32_t(row) + 1;
    for (uint32_t k = LevelCount(part) + uint32_t(level - part->ringBase); k >= 1 && top[k] < value;
         k /= 2)
        top[k] = value;
}

// The last row + 1 over the levels first..last (0: none placed there).
uint32_t TopBetween(LocPart *part, int32_t first, int32_t last) {
    const uint32_t *top = TopRows(part);
    uint32_t count = LevelCount(part), best = 0;
    uint32_t lo = count + uint32_t(first - part->ringBase);
    uint32_t hi = count + uint32_t(last - part->ringBase) + 1;
    for (; lo < hi; lo /= 2, hi /= 2) {
        if (lo & 1) best = std::max(best, top[lo++]);
        if (hi & 1) best = std::max(best, top[--hi]);
    }
    return best;
}

void Lower(int32_t *bound, int32_t c) {
    if (c < *bound) *bound = c;
}

// The lowest row the neighbourhood allows: past the last vertex of v's
// level, not below a placed neighbour, and past every vertex placed on the
// levels that v's unplaced links span (those levels form one range).
int32_t Candidate(LocPart *part, uint32_t v) {
    LocGraph *g = part->cells;
    const PlaceCell &cell = g->placeCells[v];
    int32_t level = g->level[v];
    bool has = false;
    int32_t c = 0;
    const VertList *own = LevelList(part, level);
    if (own->last != kNone) {
        int32_t r = g->placeCells[own->last].row;
        if (r >= kGridLimit) return kNoCell;
        c = r + 1;
        has = true;
    }
    for (int32_t bound : {cell.childBound, cell.parentBound}) {
        if (bound < kNoBound && (!has || bound > c)) {
            c = bound;
            has = true;
        }
    }
    int32_t first = level, last = level;
    if (part->dir == 0) {
        for (uint32_t e = cell.outFirst; e != kNone; e = g->listCells[e].outNext)
            last = std::max(last, g->level[g->linkCells[e].target]);
        ++first;
    } else {
        for (uint32_t e = cell.inFirst; e != kNone; e = g->listCells[e].inNext)
            first = std::min(first, g->level[g->linkCells[e].source]);
        --last;
    }
    uint32_t top = first <= last ? TopBetween(part, first, last) : 0;
    if (top) {
        int32_t r = int32_t(top - 1);
        if (r >= kGridLimit) return kNoCell;
        if (!has || r >= c) {
            c = r + 1;
            has = true;
        }
    }
    return has ? c : part->rowFirst;
}

// The placed vertex of row c with the lowest level above `level`; the one
// with the highest level below it. kNone when there is none.
uint32_t RowAfter(const LocGraph *g, int32_t c, int32_t level) {
    uint32_t found = kNone;
    for (uint32_t x = g->rowTrees[c]; x != kNone;) {
        if (g->level[x] > level) {
            found = x;
            x = g->placeCells[x].treeLeft;
        } else {
            x = g->placeCells[x].treeRight;
        }
    }
    return found;
}

uint32_t RowBefore(const LocGraph *g, int32_t c, int32_t level) {
    uint32_t found = kNone;
    for (uint32_t x = g->rowTrees[c]; x != kNone;) {
        if (g->level[x] < level) {
            found = x;
            x = g->placeCells[x].treeRight;
        } else {
            x = g->placeCells[x].treeLeft;
        }
    }
    return found;
}

// A placed vertex in row c on a level strictly between from and to.
bool RowTaken(const LocGraph *g, int32_t from, int32_t to, int32_t c) {
    uint32_t next = RowAfter(g, c, from);
    return next != kNone && g->level[next] < to;
}

// Whether a straight long link runs through row c on v's level. The cell of
// a candidate row on v's level is empty, and no vertex ever lies under a
// straight link (its row is refused there), so such a link starts at the
// row's nearest vertex before v's level and ends beyond v's level.
bool StraightThrough(const LocGraph *g, uint32_t v, int32_t c) {
    uint32_t before = RowBefore(g, c, g->level[v]);
    return before != kNone && (g->placeCells[before].flags & StraightOut);
}

// Whether row r, at or past the candidate c, is still to be tested for this
// placing: rows below c are never looked at, and a row marked once stays so.
bool Open(const uint32_t *refused, int32_t r, int32_t c, uint32_t placing) {
    return r >= c && refused[r] != placing;
}

// The rows from c on refused to v because a long link to a placed neighbour
// in that row would pass a vertex; marked with this placing's number.
void MarkRefused(LocGraph *g, uint32_t v, int32_t c, uint32_t placing) {
    uint32_t *refused = g->rowRefused;
    int32_t level = g->level[v];
    for (uint32_t e = g->placeCells[v].placedIn; e != kNone; e = g->listCells[e].inNext) {
        uint32_t u = g->linkCells[e].source;
        int32_t r = g->placeCells[u].row;
        if (g->span[e] > 1 && Open(refused, r, c, placing) && RowTaken(g, g->level[u], level, r))
            refused[r] = placing;
    }
    for (uint32_t e = g->placeCells[v].placedOut; e != kNone; e = g->listCells[e].outNext) {
        uint32_t t = g->linkCells[e].target;
        int32_t r = g->placeCells[t].row;
        if (g->span[e] > 1 && Open(refused, r, c, placing) && RowTaken(g, level, g->level[t], r))
            refused[r] = placing;
    }
}

// Takes v out of its component's sources or sinks: a vertex without
// incoming links is one of the sources, any other listed one a sink.
void Unlist(LocPart *part, uint32_t v) {
    LocGraph *g = part->cells;
    ListRemove(g->placeCells, InCount(g, v) == 0 ? &part->sources : &part->sinks, v);
    g->placeCells[v].flags &= ~InList;
}

// Whether row c on v's level is free for v in the current placing: no long
// link to a placed neighbour in that row would pass a vertex (marked once
// per placing by MarkRefused), and no straight long link runs through it.
bool CellFree(LocPart *part, uint32_t v, int32_t c) {
    const LocGraph *g = part->cells;
    return g->rowRefused[c] != g->placing && !StraightThrough(g, v, c);
}

int32_t Place(LocPart *part, uint32_t v) {
    int32_t c = Candidate(part, v);
    if (c == kNoCell) return kNoCell;
    LocGraph *g = part->cells;
    MarkRefused(g, v, c, ++g->placing);
    // A row is refused only where a vertex already is, so c never passes the
    // rows in use and stays below the component's vertex count.
    while (!CellFree(part, v, c))
        if (++c == kNoBound) return kNoCell;
    PlaceCell *cells = g->placeCells;
    cells[v].row = c;
    if (c >= part->rowEnd) part->rowEnd = c + 1;
    if (cells[v].flags & InList) Unlist(part, v);
    ListAppend(cells, LevelList(part, g->level[v]), v);
    RaiseTop(part, g->level[v], c);
    const int32_t *level = g->level;
    TreeInsert(&g->rowTrees[c], v, kNone, [cells](uint32_t x) { return &cells[x]; },
               [level](uint32_t a, uint32_t b) { return level[a] < level[b]; }, CellPriority);
    return c;
}

// Takes e out of its source's outgoing list / its target's incoming list
// of links whose other end is not placed; its own neighbours are left as
// they were.
void OutUnlink(LocGraph *g, uint32_t e) {
    ListCell *lists = g->listCells;
    uint32_t next = lists[e].outNext, prev = lists[e].outPrev;
    if (prev != kNone) lists[prev].outNext = next;
    else g->placeCells[g->linkCells[e].source].outFirst = next;
    if (next != kNone) lists[next].outPrev = prev;
}

void InUnlink(LocGraph *g, uint32_t e) {
    ListCell *lists = g->listCells;
    uint32_t next = lists[e].inNext, prev = lists[e].inPrev;
    if (prev != kNone) lists[prev].inNext = next;
    else g->placeCells[g->linkCells[e].target].inFirst = next;
    if (next != kNone) lists[next].inPrev = prev;
}

// e's target was placed in row c: e leaves its source's outgoing list for
// the front of the source's placedOut.
void TargetPlaced(LocGraph *g, uint32_t e, int32_t c) {
    PlaceCell *s = &g->placeCells[g->linkCells[e].source];
    ListCell *lists = g->listCells;
    OutUnlink(g, e);
    lists[e].outPrev = kNone;
    lists[e].outNext = s->placedOut;
    if (s->placedOut != kNone) lists[s->placedOut].outPrev = e;
    s->placedOut = e;
    Lower(&s->childBound, c);
}

void SourcePlaced(LocGraph *g, uint32_t e, int32_t c) {
    PlaceCell *t = &g->placeCells[g->linkCells[e].target];
    ListCell *lists = g->listCells;
    InUnlink(g, e);
    lists[e].inPrev = kNone;
    lists[e].inNext = t->placedIn;
    if (t->placedIn != kNone) lists[t->placedIn].inPrev = e;
    t->placedIn = e;
    Lower(&t->parentBound, c);
}

// A long link whose other end lies in the same row is straight: its source
// is marked, which is all the later placings ask of it.
void NoteStraight(LocGraph *g, uint32_t e, uint32_t other, int32_t c) {
    if (g->span[e] > 1 && g->placeCells[other].row == c)
        g->placeCells[g->linkCells[e].source].flags |= StraightOut;
}

} // namespace

int32_t PickStart(LocPart *part) {
    LocGraph *g = part->cells;
    QueueClear(g, FwdQueueHead(g));
    QueueClear(g, BackQueueHead(g));
    part->dir = -1;
    uint32_t best = kNone;
    for (uint32_t v = part->sources.first; v != kNone; v = g->placeCells[v].next) {
        if (best == kNone || g->level[v] < g->level[best] ||
            (g->level[v] == g->level[best] && g->height[v] > g->height[best]))
            best = v;
    }
    if (best == kNone) return E_INTERNAL; // a component without a source
    ListRemove(g->placeCells, &part->sources, best);
    ListPrepend(g->placeCells, &part->sources, best);
    return 0;
}

int32_t SweepFwd(LocPart *part) {
    LocGraph *g = part->cells;
    ListCell *lists = g->listCells;
    uint32_t fwd = FwdQueueHead(g), back = BackQueueHead(g);
    uint32_t v = part->dir == -1 ? part->sources.first : kNone;
    part->dir = 0;
    for (;;) {
        if (v == kNone) {
            uint32_t popped = QueuePop(g, fwd);
            if (popped == kNone) return 0;
            v = g->linkCells[popped].target;
        }
        int32_t c = Place(part, v);
        if (c == kNoCell) return E_ROWS;
        PlaceCell *cell = &g->placeCells[v];
        for (uint32_t e = cell->placedIn; e != kNone; e = lists[e].inNext) {
            QueueUnlink(g, e);
            TargetPlaced(g, e, c);
            NoteStraight(g, e, g->linkCells[e].source, c);
        }
        for (uint32_t e = cell->inFirst; e != kNone; e = lists[e].inNext) {
            TargetPlaced(g, e, c);
            QueueAppend(g, e, back);
        }
        for (uint32_t e = cell->placedOut; e != kNone; e = lists[e].outNext) {
            QueueUnlink(g, e);
            SourcePlaced(g, e, c);
            NoteStraight(g, e, g->linkCells[e].target, c);
        }
        // The further links go ahead of everything queued before, in order.
        uint32_t noted = g->linkCells[fwd].queueNext;
        uint32_t first = cell->outFirst;
        v = first != kNone ? g->linkCells[first].target : kNone;
        for (uint32_t e = first; e != kNone;) {
            uint32_t next = lists[e].outNext;
            SourcePlaced(g, e, c);
            if (e != first) QueueAppend(g, e, noted);
            e = next;
        }
    }
}

int32_t SweepBack(LocPart *part) {
    LocGraph *g = part->cells;
    ListCell *lists = g->listCells;
    uint32_t fwd = FwdQueueHead(g), back = BackQueueHead(g);
    part->dir = 1;
    uint32_t u = kNone;
    for (;;) {
        if (u == kNone) {
            uint32_t popped = QueuePop(g, back);
            if (popped == kNone) return 0;
            u = g->linkCells[popped].source;
        }
        int32_t c = Place(part, u);
        if (c == kNoCell) return E_ROWS;
        PlaceCell *cell = &g->placeCells[u];
        for (uint32_t e = cell->placedOut; e != kNone; e = lists[e].outNext) {
            QueueUnlink(g, e);
            SourcePlaced(g, e, c);
            NoteStraight(g, e, g->linkCells[e].target, c);
        }
        for (uint32_t e = cell->outFirst; e != kNone; e = lists[e].outNext) {
            SourcePlaced(g, e, c);
            QueueAppend(g, e, fwd);
        }
        for (uint32_t e = cell->placedIn; e != kNone; e = lists[e].inNext) {
            QueueUnlink(g, e);
            TargetPlaced(g, e, c);
            NoteStraight(g, e, g->linkCells[e].source, c);
        }
        uint32_t noted = g->linkCells[back].queueNext;
        uint32_t first = cell->inFirst;
        u = first != kNone ? g->linkCells[first].source : kNone;
        for (uint32_t e = first; e != kNone;) {
            uint32_t next = lists[e].inNext;
            TargetPlaced(g, e, c);
            if (e != first) QueueAppend(g, e, noted);
            e = next;
        }
    }
}

int32_t LevelTableSet(LocPart *part) {
    uint32_t count = uint32_t(part->levelEnd - part->levelFirst);
    // List heads, then 2 * count entries of the tree of maxima.
    const size_t perLevel = sizeof(VertList) + 2 * sizeof(uint32_t);
    if (count > SIZE_MAX / perLevel) return E_MEMORY;
    auto *lists = static_cast<VertList *>(BlockAlloc(count * perLevel));
    if (!lists) return E_MEMORY;
    for (uint32_t i = 0; i < count; ++i) lists[i] = VertList{kNone, kNone};
    part->levelLists = lists;
    part->ringBase = part->levelFirst;
    part->ringEnd = part->levelEnd;
    return 0;
}

void LevelTableFree(LocPart *part) {
    BlockFree(part->levelLists);
    part->levelLists = nullptr;
    part->ringBase = part->ringEnd = 0;
}

void StackLevels(LocPart *part) {
    LocGraph *g = part->cells;
    // The rows' trees are left empty for the next component.
    for (int32_t r = part->rowFirst; r < part->rowEnd; ++r) g->rowTrees[r] = kNone;
    for (int32_t lv = part->levelEnd - 1; lv >= part->levelFirst; --lv) {
        uint32_t first = LevelList(part, lv)->first;
        if (first == kNone) continue;
        g->placeCells[first].stackNext = part->stack;
        part->stack = first;
    }
}
