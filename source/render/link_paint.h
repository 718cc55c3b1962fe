// Drawing the links of the visible part of a graph, and invalidating the
// tight area of links that changed.
#pragma once

#include <cstdint>

#include "cell_range.h"

struct Pane;
struct Link;

// Inside a drawing pass: the links that can touch the cells, cut near
// `area`. Highlighted links go over plain ones when their pens differ.
void PaintLinks(Pane *pane, const CellRange &cells, const PixelRect &area);

// What InvalidateLinks did.
enum LinksInvalidated : int32_t {
    kLinksUntouched = 0,
    kLinksPolygons = 1, // the polygons of one or more links
    kLinksWholePane = 2,
};

// The changed chain (through scratch) against the cells of the client
// area: each link whose look changed has its covering polygon invalidated.
// After 150 ms, or when a polygon cannot be made, the whole client area is
// invalidated instead and the rest of the chain is left.
int32_t InvalidateLinks(Link *chain, Pane *pane, const CellRange &cells, const PixelRect &client);

// Milliseconds since the system started; tests may stand in their own clock.
using TickSource = uint32_t (*)();
extern TickSource LinkInvalidationClock;
