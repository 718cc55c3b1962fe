#include "graph_cells.h"

#include "vert.h"

namespace {

struct Cell {
    int32_t level, row;
};

Cell Unpack(uint32_t cell) { return {int32_t(cell & 0xFFFF), int32_t(cell >> 16)}; }

bool Empty(const Graph *g) { return g->levelFirst >= g->levelEnd; }

Ring *RingOf(Graph *g, int32_t level) { return &g->levelRings[level - g->ringBase]; }

// Which end of the level rings a reading-order scan walks from, judged once
// per call by its first row: the front for a row in the upper half of the
// extent, the back otherwise. Both ends find the same vertex.
bool FromFront(const Graph *g, int32_t r) {
    return int64_t(r) - g->rowFirst < int64_t(g->rowEnd) - r;
}

// The first vertex of a level whose row is at least r, or null.
Vert *FirstFrom(Graph *g, int32_t level, int32_t r, bool front) {
    Ring *ring = RingOf(g, level);
    if (front) {
        for (Ring *x = ring->next; x != ring; x = x->next)
            if (VertOfLevel(x)->row >= r) return VertOfLevel(x);
        return nullptr;
    }
    Vert *found = nullptr;
    for (Ring *x = ring->prev; x != ring && VertOfLevel(x)->row >= r; x = x->prev)
        found = VertOfLevel(x);
    return found;
}

// The last vertex of a level whose row is at most r, or null.
Vert *LastUpTo(Graph *g, int32_t level, int32_t r, bool front) {
    Ring *ring = RingOf(g, level);
    if (!front) {
        for (Ring *x = ring->prev; x != ring; x = x->prev)
            if (VertOfLevel(x)->row <= r) return VertOfLevel(x);
        return nullptr;
    }
    Vert *found = nullptr;
    for (Ring *x = ring->next; x != ring && VertOfLevel(x)->row <= r; x = x->next)
        found = VertOfLevel(x);
    return found;
}

// Keeps the earlier of two vertices in reading order; true when the one
// taken sits in the row being scanned, which ends the scan.
bool KeepEarlier(Vert **best, Vert *v, int32_t r) {
    if (!v) return false;
    if (!*best || v->row < (*best)->row || (v->row == (*best)->row && v->level < (*best)->level))
        *best = v;
    return v->row == r;
}

bool KeepLater(Vert **best, Vert *v, int32_t r) {
    if (!v) return false;
    if (!*best || v->row > (*best)->row || (v->row == (*best)->row && v->level > (*best)->level))
        *best = v;
    return v->row == r;
}

} // namespace

Vert *VertAtCell(Graph *g, uint32_t packed) {
    Cell c = Unpack(packed);
    return VertAt(g, c.level, c.row);
}

Vert *VertAt(const Graph *g, int64_t level, int64_t row) {
    if (Empty(g) || level < g->levelFirst || level >= g->levelEnd || row < g->rowFirst ||
        row >= g->rowEnd)
        return nullptr;
    Ring *ring = &g->levelRings[level - g->ringBase];
    // From the end nearer the row.
    if (row - g->rowFirst < g->rowEnd - row) {
        for (Ring *x = ring->next; x != ring; x = x->next) {
            Vert *v = VertOfLevel(x);
            if (v->row == row) return v;
            if (v->row > row) break;
        }
    } else {
        for (Ring *x = ring->prev; x != ring; x = x->prev) {
            Vert *v = VertOfLevel(x);
            if (v->row == row) return v;
            if (v->row < row) break;
        }
    }
    return nullptr;
}

Vert *NextInReadingOrder(Graph *g, uint32_t packed) {
    Cell c = Unpack(packed);
    if (Empty(g) || c.row >= g->rowEnd) return nullptr;
    Vert *best = nullptr;
    if (c.level >= g->levelFirst && c.level < g->levelEnd && c.row >= g->rowFirst) {
        // The rest of the cell's row, then the next row up to the cell's level.
        bool front = FromFront(g, c.row);
        for (int32_t lv = c.level + 1; lv < g->levelEnd; ++lv)
            if (KeepEarlier(&best, FirstFrom(g, lv, c.row, front), c.row)) return best;
        if (c.row + 1 >= g->rowEnd) return best;
        for (int32_t lv = g->levelFirst; lv <= c.level; ++lv)
            if (KeepEarlier(&best, FirstFrom(g, lv, c.row + 1, front), c.row + 1)) return best;
        return best;
    }
    int32_t r;
    if (c.row < g->rowFirst) r = g->rowFirst;
    else if (c.level < g->levelFirst) r = c.row;
    else if (c.row + 1 >= g->rowEnd) return nullptr; // right of the extent on its last row
    else r = c.row + 1;
    bool front = FromFront(g, r);
    for (int32_t lv = g->levelFirst; lv < g->levelEnd; ++lv)
        if (KeepEarlier(&best, FirstFrom(g, lv, r, front), r)) return best;
    return best;
}

Vert *PrevInReadingOrder(Graph *g, uint32_t packed) {
    Cell c = Unpack(packed);
    if (Empty(g) || c.row < g->rowFirst) return nullptr;
    Vert *best = nullptr;
    if (c.level >= g->levelFirst && c.level < g->levelEnd && c.row < g->rowEnd) {
        bool front = FromFront(g, c.row);
        for (int32_t lv = c.level - 1; lv >= g->levelFirst; --lv)
            if (KeepLater(&best, LastUpTo(g, lv, c.row, front), c.row)) return best;
        if (c.row - 1 < g->rowFirst) return best;
        for (int32_t lv = g->levelEnd - 1; lv >= c.level; --lv)
            if (KeepLater(&best, LastUpTo(g, lv, c.row - 1, front), c.row - 1)) return best;
        return best;
    }
    int32_t r;
    if (c.row >= g->rowEnd) r = g->rowEnd - 1;
    else if (c.level >= g->levelEnd) r = c.row;
    else if (c.row <= g->rowFirst) return nullptr; // left of the extent on its first row
    else r = c.row - 1;
    bool front = FromFront(g, r);
    for (int32_t lv = g->levelEnd - 1; lv >= g->levelFirst; --lv)
        if (KeepLater(&best, LastUpTo(g, lv, r, front), r)) return best;
    return best;
}
