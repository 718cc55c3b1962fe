/*
 * Sends a paint request either to the pane's message text or to its links and boxes, and measures
 * text in the pane's font. RepaintMessageNow and MeasureText each open their own drawing pass on a
 * context of the pane's window and close it with EndDraw.
 */
#include "pane_paint.h"

#include <cstring>

#include "cell_range.h"
#include "draw_layer.h"
#include "link_paint.h"
#include "pane_record.h"
#include "pane_window_ops.h"
#include "pane_style.h"
#include "vertex_paint.h"

void PaintPaneArea(Pane *pane, const PixelRect &area) {
    // A non-empty message replaces the graph drawing entirely.
    if (pane->text[0]) {
        PaintMessage(pane);
        return;
    }
    CellRange cells;
    if (!VisibleCells(area, pane, &cells)) return;
    // Boxes go over the ends of the links.
    PaintLinks(pane, cells, area);
    PaintVertices(cells, pane);
}

void PaintMessage(Pane *pane) {
    PixelRect area = {};
    PaneClientArea(pane, &area);
    FillArea(pane, area, kBackgroundColor);
    SelectFont(kSlotStock, pane);
    SelectTextColors(pane, kBackgroundColor);
    // strnlen keeps the length within the buffer even when the text is not terminated.
    SurfaceText(pane->hdc, pane->text, int32_t(strnlen(pane->text, sizeof pane->text)), area,
                TextLayout::Message);
}

void RepaintMessageNow(Pane *pane) {
    if (!pane->hwnd || !BeginDraw(PaneWindowContext(pane), pane)) return;
    PaintMessage(pane);
    EndDraw(pane, 1);
}

int32_t MeasureText(const char *text, Pane *pane) {
    if (!text || !pane->hwnd) return 0;
    if (!BeginDraw(PaneWindowContext(pane), pane)) return 0;
    SelectFont(0, pane);
    int32_t width = 0, height = 0;
    bool measured = SurfaceMeasure(pane->hdc, text, int32_t(strlen(text)), &width, &height);
    EndDraw(pane, 1);
    if (!measured) return 0;
    // A width of 120 and a height of 16 give 0x00100078.
    return int32_t((uint32_t(height) << 16) | (uint32_t(width) & 0xFFFFu));
}
