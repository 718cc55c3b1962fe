#include "vertex_paint.h"

#include <cstdlib>
#include <cstring>

#include "draw_layer.h"
#include "draw_objects.h"
#include "graph.h"
#include "pane_record.h"
#include "pane_window_ops.h"
#include "pane_style.h"
#include "vert.h"
#include "vertex_areas.h"

namespace {

constexpr uint32_t kDrawn = VertShown | VertPlaced;
constexpr uint32_t kContentBitmaps = 0x200;
constexpr uint32_t kContentName = 0x400;
constexpr uint32_t kPrevTab = VertTab << kVertPrevShift;

void Invalidate(Pane *pane, const PixelRect &rect) { InvalidatePaneArea(pane, &rect); }

void Validate(Pane *pane, const PixelRect &rect) { ValidatePaneArea(pane, rect); }

bool HasTab(const Pane *pane, uint32_t flags) {
    return (pane->flags & PaneTabs) && (flags & VertTab);
}

int32_t FramePen(uint32_t flags) { return (flags & VertHilite) ? kHiliteFramePen : kFramePen; }

// Where the levels' rings are long, the first vertex of the visible rows is
// looked for from whichever end of the ring is nearer to them.
Ring *FirstInRows(Ring *ring, const Graph *g, const CellRange &cells) {
    if (int64_t(cells.firstRow) - g->rowFirst <= int64_t(g->rowEnd) - cells.endRow)
        return ring->next;
    Ring *r = ring->prev;
    while (r != ring && VertOfLevel(r)->row >= cells.firstRow) r = r->prev;
    return r->next;
}

void DrawName(Pane *pane, const Vert *v, const PixelRect &area) {
    SurfaceText(pane->hdc, v->rec.name, int32_t(strnlen(v->rec.name, sizeof v->rec.name)), area,
                TextLayout::CentredLine);
}

// The mask is ANDed first and the image ORed over it: black mask pixels
// keep the image, white ones let the box show through.
void DrawBitmaps(Pane *pane, const Vert *v, const PixelRect &area, uint32_t look) {
    SurfaceBitmap(pane->hdc, v->rec.mask, area, look, BitmapMix::And);
    SurfaceBitmap(pane->hdc, v->rec.image, area, look, BitmapMix::Or);
}

void PaintContent(Pane *pane, const Vert *v, const PixelRect &content) {
    uint32_t flags = v->rec.flags;
    uint32_t look = (flags & VertOwnLook) ? flags : pane->style.flags;
    uint32_t what = look & LookContent;
    if (what == kContentBitmaps) {
        DrawBitmaps(pane, v, content, look);
        return;
    }
    if (!(what & kContentName)) return;
    SelectFont(0, pane);
    SelectTextColors(pane, int32_t(flags & VertColor));
    PixelRect text = content, bitmaps;
    if (what & kContentBitmaps &&
        SplitContent(content, pane->lineHeight, (look & LookTextTop) != 0, &text, &bitmaps))
        DrawBitmaps(pane, v, bitmaps, look);
    DrawName(pane, v, text);
}

// The ring of width d inside the new frame, filled in the box's colour.
// Whole rectangles cover the corners too, which a wide pen may leave
// rounded: no pixel of the wider frame stays behind.
void EraseFrameRing(Pane *pane, uint32_t flags, PixelRect box, int32_t frame, int32_t d) {
    PixelRect in = {box.left + frame, box.top + frame, box.right - frame, box.bottom - frame};
    int32_t color = int32_t(flags & VertColor);
    if (in.right - in.left <= 2 * d || in.bottom - in.top <= 2 * d) {
        FillArea(pane, in, color);
        return;
    }
    FillArea(pane, {in.left, in.top, in.right, in.top + d}, color);
    FillArea(pane, {in.left, in.bottom - d, in.right, in.bottom}, color);
    FillArea(pane, {in.left, in.top + d, in.left + d, in.bottom - d}, color);
    FillArea(pane, {in.right - d, in.top + d, in.right, in.bottom - d}, color);
}

} // namespace

void PaintVertices(const CellRange &cells, Pane *pane) {
    const Graph *g = pane->graph;
    for (int32_t level = cells.firstLevel; level < cells.endLevel; ++level) {
        Ring *ring = LevelRing(g, level);
        if (!ring) continue;
        for (Ring *r = FirstInRows(ring, g, cells); r != ring; r = r->next) {
            const Vert *v = VertOfLevel(r);
            if (v->row < cells.firstRow) continue;
            if (v->row >= cells.endRow) break; // the ring is sorted by row
            if ((v->rec.flags & kDrawn) == kDrawn) PaintVertex(pane, v, 0);
        }
    }
}

void PaintVertex(Pane *pane, const Vert *vertex, int validate) {
    uint32_t flags = vertex->rec.flags;
    PixelRect box = VertexBox(pane, vertex);
    SelectPen(FramePen(flags), pane);
    SelectBrush(int32_t(flags & VertColor), pane);
    if (HasTab(pane, flags)) DrawTab(vertex, box, validate ? kTabDrawValidate : kTabDraw, pane);
    DrawBox(pane, box);
    if (validate) Validate(pane, box);
    PixelRect content;
    if (ContentArea(pane, box, &content)) PaintContent(pane, vertex, content);
}

void DrawTab(const Vert *vertex, const PixelRect &box, int mode, Pane *pane) {
    PixelRect tab = TabRect(pane, vertex->rec.flags, box);
    if (mode == kTabInvalidate) {
        Invalidate(pane, tab);
        return;
    }
    DrawBox(pane, tab);
    if (mode == kTabDrawValidate) Validate(pane, tab);
}

int InvalidateVertex(Pane *pane, const Vert *vertex) {
    PixelRect box = VertexBox(pane, vertex);
    // The tab of either highlight state: the vertex may have changed both.
    if ((pane->flags & PaneTabs) && (vertex->rec.flags & (VertTab | kPrevTab)))
        Invalidate(pane, TabHull(pane, box));
    Invalidate(pane, box);
    return 1;
}

void RepaintVertexFrame(const Vert *vertex, Pane *pane) {
    uint32_t flags = vertex->rec.flags;
    const PaneStyle &s = pane->style;
    int32_t h = (flags & VertHilite) ? 1 : 0;
    int32_t d = s.penWidths[kHiliteFramePen] - s.penWidths[kFramePen];
    bool sameColor = HiliteColorIsPlain(s);
    PixelRect box = VertexBox(pane, vertex);
    if (d == 0) {
        if (sameColor) return; // nothing changes on screen
        SelectBrush(kSlotStock, pane);
        SelectPen(h, pane);
        if (HasTab(pane, flags)) DrawTab(vertex, box, kTabDraw, pane);
        DrawBox(pane, box);
        return;
    }
    bool thinner = (h == 1 && d < 0) || (h == 0 && d > 0);
    if (HasTab(pane, flags)) {
        SelectBrush(int32_t(flags & VertColor), pane);
        SelectPen(h, pane);
        DrawTab(vertex, box, kTabDraw, pane);
    }
    // The frame is drawn again even in the same colour: a wide pen may have
    // left the box's corners to whatever was there.
    SelectBrush(kSlotStock, pane);
    SelectPen(h, pane);
    DrawBox(pane, box);
    if (thinner) EraseFrameRing(pane, flags, box, s.penWidths[h], std::abs(d));
}
