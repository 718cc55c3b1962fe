// Which grid cells a pixel rectangle of a pane covers, and where in the
// pane's pixels a cell and a vertex box lie. Plain arithmetic on the pane's
// scroll position and style, shared by painting, invalidation and rendering
// into a host's device context.
#pragma once

#include <cstdint>

#include "pixel_rect.h"

struct Graph;
struct Pane;
struct Ring;
struct Vert;

// First level, first row, end level, end row; the ends are exclusive. All
// zero stands for no cells.
struct CellRange {
    int32_t firstLevel;
    int32_t firstRow;
    int32_t endLevel;
    int32_t endRow;
};

// 1 and the cells of the drawing that rect touches; 0 and an all-zero range
// when there are none: a message shown instead of the graph, drawing off, an
// empty drawing or rect, or a window that is hidden or minimised.
int VisibleCells(const PixelRect &rect, const Pane *pane, CellRange *out);

// How far off the view a pixel position is held. Two points so held still
// differ by less than 2^31, which a link's stepping takes in 32 bits.
constexpr int32_t kFarPixel = 1 << 29;

// The pane pixel at which grid index `index` starts, for a pane scrolled to
// `pos` with cells of `size` pixels, in 64 bits and however far off.
int64_t CellPixel(int32_t index, int32_t pos, int32_t size);

// The same held at kFarPixel when far off, where nothing can be seen.
int32_t CellStart(int32_t index, int32_t pos, int32_t size);

// The box of a vertex in pane pixels, centred in its cell.
PixelRect VertexBox(const Pane *pane, const Vert *vertex);

// Rounding toward minus infinity, so that cells left of or above the pixel
// origin are found as well as those right of and below it.
int64_t FloorDiv(int64_t a, int64_t b);

// The ring of the vertices of one level, rows ascending; null for a level
// without a ring or an empty one.
Ring *LevelRing(const Graph *graph, int32_t level);
