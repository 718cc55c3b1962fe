#include "link_anchors.h"

#include "link_geometry.h"
#include "pane_record.h"
#include "vert_link.h"

void SetLinkAnchors(const Pane *pane, const Link *link, LinkPath *path) {
    const PaneStyle &s = pane->style;
    const Vert *from = link->source, *to = link->target;
    path->x0 = CellStart(from->level, pane->hPos, s.cellWidth) + pane->linkOutX;
    path->y0 = CellStart(from->row, pane->vPos, s.cellHeight) + pane->linkOutY;
    path->x1 = CellStart(to->level, pane->hPos, s.cellWidth) + pane->linkInX;
    path->y1 = CellStart(to->row, pane->vPos, s.cellHeight) + pane->linkInY;
}

bool LinkMissesCells(const Link *link, const CellRange &cells) {
    const Vert *from = link->source, *to = link->target;
    auto both = [](int32_t a, int32_t b, auto outside) { return outside(a) && outside(b); };
    return both(from->level, to->level, [&](int32_t l) { return l < cells.firstLevel; }) ||
           both(from->level, to->level, [&](int32_t l) { return l >= cells.endLevel; }) ||
           both(from->row, to->row, [&](int32_t r) { return r < cells.firstRow; }) ||
           both(from->row, to->row, [&](int32_t r) { return r >= cells.endRow; });
}
