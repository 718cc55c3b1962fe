/*
 * Paints the non-client frame of a pane window from the gap between its window and client
 * rectangles. FramePaint measures that gap in screen coordinates and clamps the far borders
 * through BordersOf, then PaintBorders fills each border with a stock brush chosen by the pane's
 * focus flag, adding two black outlines when it is unfocused.
 */
#include "pane_frame.h"

#include "pane_record.h"
#include "window_classes.h"

namespace {

struct Borders {
    LONG left, top, right, bottom;
};

// The frame's widths; right and bottom no wider than left and top, which
// keeps the scroll bars out of the frame.
Borders BordersOf(const RECT &window, const RECT &client) {
    Borders b;
    b.left = client.left - window.left;
    b.top = client.top - window.top;
    b.right = window.right - client.right;
    // E.g. a left border of 4 and a right gap of 21 (including a 17-pixel scroll bar) gives a
    // right border of 4.
    if (b.right > b.left) b.right = b.left;
    b.bottom = window.bottom - client.bottom;
    if (b.bottom > b.top) b.bottom = b.top;
    return b;
}

void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, HBRUSH brush) {
    RECT r = {left, top, right, bottom};
    FillRect(dc, &r, brush);
}

void PaintBorders(HDC dc, LONG width, LONG height, const Borders &b, bool focused) {
    auto brush = static_cast<HBRUSH>(GetStockObject(focused ? BLACK_BRUSH : WHITE_BRUSH));
    if (b.left > 0) Fill(dc, 0, 0, b.left, height, brush);
    if (b.top > 0) Fill(dc, 0, 0, width, b.top, brush);
    if (b.right > 0) Fill(dc, width - b.right, 0, width, height, brush);
    if (b.bottom > 0) Fill(dc, 0, height - b.bottom, width, height, brush);
    // The outlines need every border at least one pixel wide; the inner one sits just outside the
    // client edge.
    if (focused || b.left <= 0 || b.top <= 0 || b.right <= 0 || b.bottom <= 0) return;
    auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT outer = {0, 0, width, height};
    FrameRect(dc, &outer, black);
    RECT inner = {b.left - 1, b.top - 1, width - b.right + 1, height - b.bottom + 1};
    FrameRect(dc, &inner, black);
}

} // namespace

LRESULT FramePaint(UINT message, HWND window, WPARAM wParam, LPARAM lParam) {
    Pane *pane = PaneFromWindow(window);
    // A window without a pane still gets default non-client painting but no frame.
    if (!pane) return message == WM_NCPAINT ? DefWindowProcA(window, message, wParam, lParam) : 0;
    LRESULT result = message == WM_NCPAINT ? DefWindowProcA(window, message, wParam, lParam) : 0;
    RECT outer, client;
    GetWindowRect(window, &outer);
    if (IsRectEmpty(&outer)) return result;
    GetClientRect(window, &client);
    // The client corners move to screen coordinates so they compare with the window rectangle.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    Borders b = BordersOf(outer, client);
    HDC dc = GetWindowDC(window);
    if (!dc) return result;
    PaintBorders(dc, outer.right - outer.left, outer.bottom - outer.top, b,
                 (pane->flags & PaneFocus) != 0);
    ReleaseDC(window, dc);
    return result;
}
