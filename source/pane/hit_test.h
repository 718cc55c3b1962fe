// Which vertex lies under a point of a pane's client area: grid arithmetic
// on the pane's scroll position and style, and a walk of one level ring.
#pragma once

#include <cstdint>

struct Pane;
struct Vert;

// The shown vertex whose box (both edges inclusive), or whose tab when the
// point is in the strip above the boxes, covers client pixel (x, y); null
// for the background, for a pane showing its message text and for a graph
// without extent.
Vert *VertAtPoint(const Pane *pane, uint32_t x, uint32_t y);
