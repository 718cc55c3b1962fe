#include "hit_test.h"

#include "graph.h"
#include "graph_cells.h"
#include "pane_record.h"
#include "vert.h"

Vert *VertAtPoint(const Pane *pane, uint32_t x, uint32_t y) {
    const Graph *g = pane->graph;
    if (pane->text[0] || g->levelFirst >= g->levelEnd) return nullptr;
    const PaneStyle &s = pane->style;
    if (s.cellWidth <= 0 || s.cellHeight <= 0) return nullptr;
    // Within the cell: the box, and above it the tab strip, which reaches
    // up to the top of the tab rectangle (0 without tabs).
    int32_t dy = int32_t(y % uint32_t(s.cellHeight));
    if (dy < pane->boxInsetY + pane->tabRect.top || dy > pane->boxInsetY + s.boxHeight)
        return nullptr;
    bool inTabStrip = dy < pane->boxInsetY;
    int32_t dx = int32_t(x % uint32_t(s.cellWidth));
    if (dx < pane->boxInsetX || dx > pane->boxInsetX + s.boxWidth) return nullptr;
    if (inTabStrip && dx > pane->boxInsetX + pane->tabRect.right) return nullptr;
    int64_t row = int64_t(pane->vPos) + y / uint32_t(s.cellHeight);
    int64_t level = int64_t(pane->hPos) + x / uint32_t(s.cellWidth);
    Vert *v = VertAt(g, level, row);
    if (!v || !(v->rec.flags & VertShown)) return nullptr;
    if (inTabStrip && !(v->rec.flags & VertTab)) return nullptr;
    return v;
}
