/*
 * Turns a pixel rectangle of a pane into the grid levels and rows it covers, and grid indices back
 * into pane pixels, from the pane's scroll position (hPos, vPos) and its style's cell and box
 * sizes. FloorDiv rounds the rectangle's edges down, so cells above or left of the origin are
 * found too, and CellStart holds positions far off the view at kFarPixel.
 */
#include "cell_range.h"

#include <algorithm>

#include "graph.h"
#include "pane_record.h"
#include "vert_link.h"

namespace {

// Whether the pane's window lets anything be seen. A pane without a window
// (rendering into a host's device context) always does.
bool WindowShowing(const Pane *pane) {
#if defined(_WIN32)
    // On Windows a window shows only when it is visible and not minimised.
    if (pane->hwnd) return IsWindowVisible(pane->hwnd) && !IsIconic(pane->hwnd);
#endif
    return pane->hwnd == nullptr;
}

} // namespace

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // Division truncates toward zero, so a remainder with mixed signs takes one off: FloorDiv(-5,
    // 4) gives q = -1 with remainder -1, hence -2.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int VisibleCells(const PixelRect &rect, const Pane *pane, CellRange *out) {
    *out = {};
    const Graph *g = pane->graph;
    if (pane->text[0] || !(pane->flags & PaneRedraw) || !g || g->levelFirst >= g->levelEnd)
        return 0;
    if (rect.right <= rect.left || rect.bottom <= rect.top) return 0;
    if (!WindowShowing(pane)) return 0;
    int64_t cw = pane->style.cellWidth, ch = pane->style.cellHeight;
    int32_t l0 = Clamp(FloorDiv(rect.left, cw) + pane->hPos, g->levelFirst, g->levelEnd);
    int32_t r0 = Clamp(FloorDiv(rect.top, ch) + pane->vPos, g->rowFirst, g->rowEnd);
    // The far edges are rounded up so that a partly covered cell counts: with cw = 40 and right =
    // 81, (81 + 39) / 40 = 3, an exclusive end that includes cell 2, which holds pixel 80.
    int32_t l1 = Clamp(FloorDiv(rect.right + cw - 1, cw) + pane->hPos, g->levelFirst, g->levelEnd);
    int32_t r1 = Clamp(FloorDiv(rect.bottom + ch - 1, ch) + pane->vPos, g->rowFirst, g->rowEnd);
    // Clamping collapses the range when rect lies wholly beside the graph.
    if (l0 == l1 || r0 == r1) return 0;
    *out = {l0, r0, l1, r1};
    return 1;
}

int64_t CellPixel(int32_t index, int32_t pos, int32_t size) {
    // In 64 bits, since the index minus pos times size can pass 32 bits.
    return (int64_t(index) - pos) * size;
}

int32_t CellStart(int32_t index, int32_t pos, int32_t size) {
    return Clamp(CellPixel(index, pos, size), -kFarPixel, kFarPixel);
}

PixelRect VertexBox(const Pane *pane, const Vert *vertex) {
    const PaneStyle &s = pane->style;
    int32_t left = CellStart(vertex->level, pane->hPos, s.cellWidth) + pane->boxInsetX;
    int32_t top = CellStart(vertex->row, pane->vPos, s.cellHeight) + pane->boxInsetY;
    return {left, top, left + s.boxWidth, top + s.boxHeight};
}

Ring *LevelRing(const Graph *graph, int32_t level) {
    if (!graph->levelRings || level < graph->ringBase || level >= graph->ringEnd) return nullptr;
    // The offset from ringBase is taken in 64 bits so the subtraction cannot overflow.
    Ring *ring = &graph->levelRings[int64_t(level) - graph->ringBase];
    return RingEmpty(ring) ? nullptr : ring;
}
