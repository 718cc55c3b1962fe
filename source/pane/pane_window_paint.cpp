// The paint and erase-background messages of a pane window: each brackets
// the painter's drawing pass on the device context the message provides.
#include "pane_window_paint.h"

#include "draw_layer.h"
#include "pane_paint.h"
#include "pane_record.h"
#include "pane_style.h"
#include "window_classes.h"

void PaintPaneWindow(Pane *pane) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(pane->hwnd, &ps);
    if (BeginDraw(hdc, pane)) {
        const RECT &r = ps.rcPaint;
        PaintPaneArea(pane, {r.left, r.top, r.right, r.bottom});
    }
    EndDraw(pane, 0);
    EndPaint(pane->hwnd, &ps);
}

int EraseBackground(HWND window, HDC hdc) {
    Pane *pane = PaneFromWindow(window);
    RECT client;
    if (pane && pane->brushes[kBackgroundColor] && GetClientRect(window, &client))
        FillRect(hdc, &client, pane->brushes[kBackgroundColor]);
    return 1;
}
