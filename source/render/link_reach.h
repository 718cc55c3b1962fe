// Which vertices' outgoing links can reach a range of cells, so that link
// painting costs what the view shows rather than what the graph holds.
//
// A link may touch the cells only when its two ends are not both left of
// them, both right of them, both above or both below (the test painting
// applies to every link). Per level the index keeps the vertices that have
// outgoing links, in the order of the level's ring (rows ascending), their
// rows, the furthest level any of those links reaches and how far the links
// climb and fall in rows. A level whose links all end left of the cells is
// skipped whole; inside a level only the vertices whose rows lie within the
// climb and fall of the cells' rows are visited, in ring order, so the links
// that are drawn are the same ones, in the same order, as in a full walk.
//
// Derived from the layout and the links, and kept in the block the graph
// model holds for the painter: the model frees it whenever either changes
// (DropPaintIndex), and the next paint builds it again.
#pragma once

#include <cstdint>

#include "vert.h"

struct LinkReachLevel {
    uint32_t first;     // index of the level's first vertex in verts
    uint32_t count;     // vertices of the level with outgoing links
    int32_t reachLevel; // the greatest level at either end of its links
    uint32_t ordered;   // 1 when rows never descend along the ring
    int64_t fall;       // greatest target row minus source row, at least 0
    int64_t climb;      // greatest source row minus target row, at least 0
};

struct LinkReach {
    int32_t levelFirst; // level of levels[0]
    int32_t levelCount;
    LinkReachLevel *levels;
    int32_t *blockReach; // reachLevel's maximum over each kReachBlock levels
    Vert **verts;
    int32_t *rows; // verts[i]->row
};

// Levels per entry of blockReach.
constexpr int32_t kReachBlock = 64;

// The graph's index, built when missing; null when its memory cannot be had
// (the caller then walks every level) or there is no drawing.
const LinkReach *LinkReachOf(Graph *graph);

// The first level from `level` on, below `end`, that may hold links reaching
// `firstLevel` or beyond; `end` when there is none.
int32_t NextReachingLevel(const LinkReach *reach, int32_t level, int32_t end, int32_t firstLevel);

// The vertices [*begin, *end) of the verts array whose links may reach rows
// [firstRow, endRow) from `level`; an empty span for a level not indexed.
void ReachingVerts(const LinkReach *reach, int32_t level, int32_t firstRow, int32_t endRow,
                   uint32_t *begin, uint32_t *end);

// Calls visit(link) for the outgoing links of every vertex whose links may
// meet the cells (any record with firstLevel, firstRow, endLevel and endRow,
// the ends exclusive), in drawing order: level by level from the drawing's
// first, since links from levels left of the cells can cross them, each
// level in ring order. Without the index (its memory could not be had) every
// vertex of those levels is visited, in the same order.
template <typename Cells, typename Visit>
void EachLinkNearCells(Graph *graph, const Cells &cells, Visit visit) {
    auto links = [&](const Vert *v) {
        for (Link *l = v->outFirst; l; l = l->outNext)
            visit(l);
    };
    if (const LinkReach *reach = LinkReachOf(graph)) {
        for (int32_t level = graph->levelFirst; level < cells.endLevel; ++level) {
            level = NextReachingLevel(reach, level, cells.endLevel, cells.firstLevel);
            if (level >= cells.endLevel)
                break;
            uint32_t begin, end;
            ReachingVerts(reach, level, cells.firstRow, cells.endRow, &begin, &end);
            for (uint32_t i = begin; i < end; ++i)
                links(reach->verts[i]);
        }
        return;
    }
    if (!graph->levelRings)
        return;
    for (int32_t level = graph->levelFirst; level < cells.endLevel; ++level) {
        if (level < graph->ringBase || level >= graph->ringEnd)
            continue;
        Ring *ring = &graph->levelRings[int64_t(level) - graph->ringBase];
        for (Ring *r = ring->next; r != ring; r = r->next)
            links(VertOfLevel(r));
    }
}
