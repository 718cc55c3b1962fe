// Finding vertices of a laid-out graph by cell and in reading order (by
// row, then by level). A cell is packed as the level in the low 16 bits and
// the row in the high 16 bits.
#pragma once

#include <cstdint>

struct Graph;
struct Vert;

Vert *VertAtCell(Graph *graph, uint32_t cell);
// The same for a cell given whole: the vertex at (level, row), or null
// outside the drawing's extent or on an empty cell.
Vert *VertAt(const Graph *graph, int64_t level, int64_t row);
Vert *NextInReadingOrder(Graph *graph, uint32_t cell);
Vert *PrevInReadingOrder(Graph *graph, uint32_t cell);
