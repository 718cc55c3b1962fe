// Painting vertices: the boxes of a range of cells, one vertex with its tab
// and content, and the small repaint steps for one changed vertex. All of it
// runs inside a drawing pass of the pane.
#pragma once

#include <cstdint>

#include "cell_range.h"
#include "window_handles.h"

struct Pane;
struct Vert;

// Every shown and placed vertex of the cells, level by level.
void PaintVertices(const CellRange &cells, Pane *pane);

// Tab, framed box and content of one vertex. With validate non-zero the
// box and tab are taken out of the window's pending update.
void PaintVertex(Pane *pane, const Vert *vertex, int validate);

// What DrawTab does with the tab rectangle.
enum TabMode : int { kTabInvalidate = 1, kTabDraw = 2, kTabDrawValidate = 3 };
void DrawTab(const Vert *vertex, const PixelRect &box, int mode, Pane *pane);

// Invalidates the box and, where the vertex has or had a tab, the tab: 1.
int InvalidateVertex(Pane *pane, const Vert *vertex);

// Redraws what a change of the highlight alone alters: the frame, and the
// ring of fill colour a thinner frame uncovers.
void RepaintVertexFrame(const Vert *vertex, Pane *pane);
