/*
 * Paints pane windows with their background brush, falling back to the stock white brush when none
 * is set. Measuring and immediate repaints open a drawing pass on a fresh window device context
 * with BeginDraw and close it with EndDraw, while graph changes just invalidate the whole client
 * area.
 */
#include "pane_paint.h"

#include <cstring>

#include "draw_layer.h"
#include "pane_record.h"
#include "pane_style.h"
#include "repaint.h"
#include "window_classes.h"

namespace {

void FillBackground(Pane *pane, HDC hdc, const RECT &area) {
    HBRUSH brush = pane->brushes[kBackgroundColor];
    FillRect(hdc, &area, brush ? brush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// Until changes are painted one by one, a pane that shows its graph is
// simply painted again.
void InvalidateGraphView(Pane *pane) {
    // A pane showing message text is left alone, since graph changes do not alter it.
    if (pane->hwnd && !pane->text[0]) InvalidateRect(pane->hwnd, nullptr, TRUE);
}

} // namespace

void PaintPaneArea(Pane *pane, const RECT &area) { FillBackground(pane, pane->hdc, area); }

LRESULT EraseBackground(HWND window, HDC hdc) {
    if (Pane *pane = PaneFromWindow(window)) {
        RECT client;
        GetClientRect(window, &client);
        FillBackground(pane, hdc, client);
    }
    // Nonzero tells the system the background is erased, even for a window without a pane.
    return 1;
}

void RepaintMessageNow(Pane *pane) {
    if (!BeginDraw(GetDC(pane->hwnd), pane)) return;
    RECT client;
    GetClientRect(pane->hwnd, &client);
    FillBackground(pane, pane->hdc, client);
    EndDraw(pane, 1);
}

uint32_t MeasureText(const char *text, Pane *pane) {
    if (!text || !BeginDraw(GetDC(pane->hwnd), pane)) return 0;
    SelectFont(0, pane);
    SIZE extent = {};
    BOOL measured = GetTextExtentPoint32A(pane->hdc, text, int(std::strlen(text)), &extent);
    EndDraw(pane, 1);
    if (!measured) return 0;
    // E.g. an extent 16 high and 40 wide gives 0x00100028.
    return (uint32_t(extent.cy) << 16) | (uint32_t(extent.cx) & 0xFFFF);
}

void RepaintChanged(Pane *pane, Vert *, Link *, int) { InvalidateGraphView(pane); }

void RepaintLinksChanged(Pane *pane, Link *) { InvalidateGraphView(pane); }
