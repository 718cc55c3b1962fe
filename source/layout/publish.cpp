// Component order, packing and publication: components are sorted by size,
// stacked along the rows without gaps, shifted to start at level 0, and the
// whole drawing is written into the graph.
#include "brindle.h"
#include "layout.h"
#include "ring_table.h"

namespace {

int32_t Levels(const LocPart *p) { return p->levelEnd - p->levelFirst; }
int32_t Rows(const LocPart *p) { return p->rowEnd - p->rowFirst; }

bool Smaller(const LocPart *a, const LocPart *b) {
    return Levels(a) < Levels(b) || (Levels(a) == Levels(b) && Rows(a) < Rows(b));
}

// The vertices of a component's level, from first on, hand their places,
// moved by the component's shifts, to their graph vertices, which join the
// graph's ring of that level in the same order. Their links were marked
// placed when the cells were built.
void LevelToVerts(const LocGraph *g, uint32_t first, const LocPart *part, Ring *ring) {
    for (uint32_t x = first; x != kNone; x = g->placeCells[x].next) {
        Vert *v = g->verts[x];
        v->level = g->level[x] + part->levelShift;
        v->row = g->placeCells[x].row + part->rowShift;
        v->rec.flags |= VertPlaced;
        RingAppend(&v->levelLink, ring);
    }
}

} // namespace

// The components laid out so far stand at the front of partList, sorted;
// the walk back from the newest past every smaller one therefore stops at
// the last one that is not smaller, which a tree of them in list order finds
// at once.
void SortPart(Ring *partList, LocPart **tree, LocPart *part) {
    Ring *stop = partList;
    for (LocPart *x = *tree; x;) {
        if (Smaller(x, part)) {
            x = x->treeLeft;
        } else {
            stop = &x->partLink;
            x = x->treeRight;
        }
    }
    TreeInsert(tree, part, static_cast<LocPart *>(nullptr), [](LocPart *p) { return p; },
               [](const LocPart *a, const LocPart *b) { return Smaller(b, a); }, TreePriority);
    if (stop == part->partLink.prev) return;
    RingUnlink(&part->partLink);
    RingPrepend(&part->partLink, stop);
}

int32_t PackParts(Ring *partList) {
    uint32_t offset = 0;
    for (Ring *r = partList->next; r != partList; r = r->next) {
        LocPart *part = LocPartOf(r);
        uint32_t height = uint32_t(part->rowEnd) - uint32_t(part->rowFirst);
        if (height > kMaxSpan - offset) return E_ROWS;
        part->rowOffset = int32_t(offset);
        offset += height;
        // The vertices take the shifts when they are published: one pass
        // over them fewer.
        part->levelShift = -part->levelFirst;
        part->rowShift = part->rowOffset - part->rowFirst;
        part->levelFirst = 0;
        part->levelEnd += part->levelShift;
        part->rowFirst = part->rowOffset;
        part->rowEnd += part->rowShift;
    }
    return 0;
}

int32_t Publish(Graph *graph, const LocGraph *g, Ring *partList) {
    LocPart *first = LocPartOf(partList->next), *last = LocPartOf(partList->prev);
    int32_t levelFirst = first->levelFirst, levelEnd = first->levelEnd;
    int32_t rowFirst = first->rowFirst, rowEnd = last->rowEnd;
    Ring *rings = nullptr;
    if (levelEnd > levelFirst &&
        RingTableSet(uint32_t(levelEnd - levelFirst), &rings, 1) != 0)
        return E_MEMORY;
    graph->partCount = 0;
    for (Ring *r = partList->next; r != partList; r = r->next) {
        LocPart *part = LocPartOf(r);
        ++graph->partCount;
        for (uint32_t entry = part->stack; entry != kNone; entry = g->placeCells[entry].stackNext) {
            int32_t level = g->level[entry] + part->levelShift;
            LevelToVerts(g, entry, part, &rings[level - levelFirst]);
        }
    }
    RingTableSet(0, &graph->levelRings, 0);
    graph->ringEnd = graph->levelEnd = levelEnd;
    graph->ringBase = graph->levelFirst = levelFirst;
    graph->rowEnd = rowEnd;
    graph->levelRings = rings;
    graph->rowFirst = rowFirst;
    return 0;
}
