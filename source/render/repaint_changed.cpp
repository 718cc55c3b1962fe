// Repaint of a pane window after vertices or links changed: what can be
// painted at once is painted through a device context of the window, the
// rest is invalidated as tightly as the geometry allows.
#include "pane_calls.h"

#include "cell_range.h"
#include "draw_layer.h"
#include "link_paint.h"
#include "pane_record.h"
#include "pane_window_ops.h"
#include "repaint_kind.h"
#include "vert.h"
#include "vertex_paint.h"

namespace {

// The cells the client area shows; false when none are (a message shown,
// drawing off, a hidden window, an empty drawing).
bool ClientCells(Pane *pane, PixelRect *client, CellRange *cells) {
    if (pane->text[0] || !PaneClientArea(pane, client)) return false;
    return VisibleCells(*client, pane, cells) != 0;
}

bool InCells(const Vert *v, const CellRange &cells) {
    return v->level >= cells.firstLevel && v->level < cells.endLevel &&
           v->row >= cells.firstRow && v->row < cells.endRow;
}

// With link areas pending anyway, a shown vertex is painted now and taken
// out of the pending update; otherwise only what changed is redrawn.
void RepaintVertex(Pane *pane, const Vert *v, int32_t links, int force) {
    if (links == kLinksPolygons) {
        if (v->rec.flags & VertShown) PaintVertex(pane, v, 1);
        else InvalidateVertex(pane, v);
        return;
    }
    switch (VertexRepaintKind(v->rec.flags, pane, force)) {
    case kRepaintFrame: RepaintVertexFrame(v, pane); break;
    case kRepaintWhole: PaintVertex(pane, v, 0); break;
    case kRepaintInvalidate: InvalidateVertex(pane, v); break;
    default: break;
    }
}

} // namespace

void RepaintChanged(Pane *pane, Vert *vertex, Link *links, int force) {
    PixelRect client;
    CellRange cells;
    if (!ClientCells(pane, &client, &cells)) return;
    int32_t r = InvalidateLinks(links, pane, cells, client);
    if (r == kLinksWholePane) return;
    if (!BeginDraw(PaneWindowContext(pane), pane)) {
        InvalidatePaneArea(pane, nullptr);
        return;
    }
    for (const Vert *v = vertex; v; v = static_cast<const Vert *>(v->scratch))
        if ((v->rec.flags & VertPlaced) && InCells(v, cells)) RepaintVertex(pane, v, r, force);
    EndDraw(pane, 1);
}

int32_t RepaintLinksChanged(Pane *pane, Link *chain) {
    PixelRect client;
    CellRange cells;
    if (!ClientCells(pane, &client, &cells)) return 0;
    return InvalidateLinks(chain, pane, cells, client);
}
