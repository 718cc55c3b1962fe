// What the painter asks of a pane's window, in one place: its client area,
// a drawing context on it, and marking parts of it for the window's next
// paint. A pane without a window has no area and marks nothing.
#pragma once

#include <cstdint>

#include "pixel_rect.h"
#include "window_handles.h"

struct Pane;

// The client area; false without a window or when the system gives none.
bool PaneClientArea(const Pane *pane, PixelRect *client);

// A drawing context on the pane's window for a pass started now; null when
// there is none. EndDraw gives it back.
HDC PaneWindowContext(Pane *pane);
void ReleasePaneWindowContext(Pane *pane, HDC hdc);

// Marks rect, or the whole window for null, to be erased and painted.
void InvalidatePaneArea(Pane *pane, const PixelRect *rect);

// Takes rect out of what waits to be painted.
void ValidatePaneArea(Pane *pane, const PixelRect &rect);

// Marks the polygon (winding fill) to be erased and painted: false when the
// polygon could not be made (nothing marked).
bool InvalidatePanePolygon(Pane *pane, const PixelPoint *points, int32_t count);

// Milliseconds of a clock that only goes forward, for time budgets.
uint32_t PainterTicks();
