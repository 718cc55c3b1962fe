/*
 * Wraps the Win32 window calls that the painter needs. Each one does nothing or reports failure
 * when the pane has no window, and a polygon region is made, used once and deleted here.
 */
#include "pane_window_ops.h"

#include "draw_objects.h"
#include "pane_record.h"

bool PaneClientArea(const Pane *pane, PixelRect *client) {
    RECT r;
    // On failure client is left untouched.
    if (!pane->hwnd || !GetClientRect(pane->hwnd, &r)) return false;
    *client = {r.left, r.top, r.right, r.bottom};
    return true;
}

HDC PaneWindowContext(Pane *pane) { return pane->hwnd ? GetDC(pane->hwnd) : nullptr; }

void ReleasePaneWindowContext(Pane *pane, HDC hdc) { ReleaseDC(pane->hwnd, hdc); }

void InvalidatePaneArea(Pane *pane, const PixelRect *rect) {
    if (!pane->hwnd) return;
    if (!rect) {
        // A null rectangle marks the whole client area; TRUE asks for the background to be erased.
        InvalidateRect(pane->hwnd, nullptr, TRUE);
        return;
    }
    RECT r = {rect->left, rect->top, rect->right, rect->bottom};
    InvalidateRect(pane->hwnd, &r, TRUE);
}

void ValidatePaneArea(Pane *pane, const PixelRect &rect) {
    RECT r = {rect.left, rect.top, rect.right, rect.bottom};
    if (pane->hwnd) ValidateRect(pane->hwnd, &r);
}

bool InvalidatePanePolygon(Pane *pane, const PixelPoint *points, int32_t count) {
    // PixelPoint is laid out as the platform's POINT.
    HRGN region = NewPolygonRegion(reinterpret_cast<const POINT *>(points), count);
    if (!region) return false;
    // The region is deleted and true returned even without a window, since the polygon itself was
    // made.
    if (pane->hwnd) InvalidateRgn(pane->hwnd, region, TRUE);
    DeleteDrawObject(region);
    return true;
}

// GetTickCount wraps after about 49.7 days; unsigned subtraction of two readings still gives the
// right difference across the wrap.
uint32_t PainterTicks() { return GetTickCount(); }
