// The one painter of a pane: whatever asks for a part of a pane to be shown
// (the window's paint message, an immediate repaint, a rendering into a
// host's device context) comes here inside a drawing pass. Also the pane's
// message text, its background and the measuring of text in its font.
#pragma once

#include <cstdint>

#include "pixel_rect.h"
#include "window_handles.h"

struct Pane;

// Inside a drawing pass: the message text when the pane shows one, else
// the links and then the vertex boxes of the cells `area` touches.
void PaintPaneArea(Pane *pane, const PixelRect &area);

// The message text, top-left, word-wrapped, over the background of the
// whole client area.
void PaintMessage(Pane *pane);

// The message text at once, on a device context of the pane's window (after
// a size change, which the text flows into).
void RepaintMessageNow(Pane *pane);

// (height << 16) | width of the text in the pane's font, each cut to 16
// bits; 0 for a null text or when nothing can be measured.
int32_t MeasureText(const char *text, Pane *pane);
