// What a pane window paints. For now a pane shows only its background:
// vertices, links and the message text are drawn by the painting code,
// which takes these entry points over.
#pragma once

#include <cstdint>

#include "window_handles.h"

struct Pane;

// WM_PAINT inside a drawing pass on the paint device context (BeginDraw
// done): paints what the pane shows inside `area`, in client pixels.
void PaintPaneArea(Pane *pane, const RECT &area);

// WM_ERASEBKGND: the client area of a pane window in its background
// colour. Always 1.
LRESULT EraseBackground(HWND window, HDC hdc);

// Paints the pane's message text at once on a device context of its window
// (after a size change, which the text flows into).
void RepaintMessageNow(Pane *pane);

// (height << 16) | width of the text in the pane's font; 0 for a null text,
// no device context, or a failed measurement.
uint32_t MeasureText(const char *text, Pane *pane);
