#include "link_paint.h"

#include "draw_layer.h"
#include "graph.h"
#include "link_anchors.h"
#include "link_geometry.h"
#include "link_reach.h"
#include "pane_record.h"
#include "pane_window_ops.h"
#include "pane_style.h"
#include "vert.h"

namespace {

constexpr uint32_t kLinkDrawn = LinkShown | LinkPlaced;
constexpr uint32_t kInvalidationBudgetMs = 150;

bool LinkPensAlike(const PaneStyle &s) {
    return s.penWidths[kHiliteLinkPen] == s.penWidths[kLinkPen] && HiliteColorIsPlain(s);
}

int32_t LinkPenWidth(const Pane *pane, bool hilite) {
    return pane->style.penWidths[hilite ? kHiliteLinkPen : kLinkPen];
}

// A long link crossing an area wider or taller than the geometry's step (a
// rendering into a large bitmap) is drawn piece by piece.
void DrawLink(Pane *pane, const Link *link, LinkPath *path) {
    SetLinkAnchors(pane, link, path);
    int32_t n;
    do {
        n = ClipLinkPath(path, 0);
        if (n > 1) SurfacePolyline(pane->hdc, path->points, n);
    } while (AdvanceLinkPath(path, n));
}

// The pen whose drawing of the link changed, or null when the change shows
// nowhere: appeared and disappeared links by their own pen, links that only
// changed highlight by the wider pen, whose margin covers both drawings.
LinkPath *ChangedPath(const Pane *pane, uint32_t flags, LinkPath *plain, LinkPath *hilite) {
    uint32_t shown = flags & (LinkShown | LinkWasShown);
    bool useHilite;
    if (shown == 0) return nullptr;
    if (shown == LinkShown) {
        useHilite = flags & LinkHilite;
    } else if (shown == LinkWasShown) {
        useHilite = flags & LinkWasHilite;
    } else {
        bool now = flags & LinkHilite, before = flags & LinkWasHilite;
        if (now == before || LinkPensAlike(pane->style)) return nullptr;
        return LinkPenWidth(pane, false) >= pane->linkPenMax ? plain : hilite;
    }
    return LinkPenWidth(pane, useHilite) > 0 ? (useHilite ? hilite : plain) : nullptr;
}

int32_t InvalidateWhole(Pane *pane) {
    InvalidatePaneArea(pane, nullptr);
    return kLinksWholePane;
}

// 0 nothing of the link is in view, 1 its polygon was invalidated, 2 the
// polygon could not be made.
int32_t InvalidateHull(Pane *pane, LinkPath *path) {
    int32_t n = ClipLinkPath(path, 1);
    if (n < 3) return kLinksUntouched;
    if (!InvalidatePanePolygon(pane, path->points, n)) return kLinksWholePane;
    return kLinksPolygons;
}

} // namespace

TickSource LinkInvalidationClock = PainterTicks;

void PaintLinks(Pane *pane, const CellRange &cells, const PixelRect &area) {
    if (pane->linkPenMax <= 0) return;
    uint32_t deferMask = LinkPensAlike(pane->style) ? 0 : LinkHilite;
    LinkPath path;
    InitLinkPath(&path, area, pane->linkPenMax);
    SelectPen(kLinkPen, pane);
    Link *deferred = nullptr;
    EachLinkNearCells(pane->graph, cells, [&](Link *l) {
        if ((l->flags & kLinkDrawn) != kLinkDrawn) return;
        if (LinkPenWidth(pane, l->flags & LinkHilite) <= 0) return;
        if (LinkMissesCells(l, cells)) return;
        if (l->flags & deferMask) {
            l->paintNext = deferred;
            deferred = l;
            return;
        }
        DrawLink(pane, l, &path);
    });
    // Highlighted links over all plain ones; the chain is cleared on the way.
    SelectPen(kHiliteLinkPen, pane);
    while (deferred) {
        Link *l = deferred;
        deferred = l->paintNext;
        l->paintNext = nullptr;
        DrawLink(pane, l, &path);
    }
}

int32_t InvalidateLinks(Link *chain, Pane *pane, const CellRange &cells, const PixelRect &client) {
    if (!chain || pane->linkPenMax <= 0) return kLinksUntouched;
    LinkPath plain, hilite;
    InitLinkPath(&plain, client, pane->style.penWidths[kLinkPen]);
    InitLinkPath(&hilite, client, pane->style.penWidths[kHiliteLinkPen]);
    uint32_t t0 = LinkInvalidationClock();
    int32_t result = kLinksUntouched;
    for (Link *l = chain; l; l = static_cast<Link *>(l->scratch)) {
        if (!(l->flags & LinkPlaced)) continue;
        LinkPath *path = ChangedPath(pane, l->flags, &plain, &hilite);
        if (!path || LinkMissesCells(l, cells)) continue;
        SetLinkAnchors(pane, l, path);
        if (LinkInvalidationClock() - t0 > kInvalidationBudgetMs) return InvalidateWhole(pane);
        int32_t r = InvalidateHull(pane, path);
        if (r == kLinksWholePane) return InvalidateWhole(pane);
        if (r == kLinksPolygons) result = kLinksPolygons;
    }
    return result;
}
