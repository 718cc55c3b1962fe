// Where a link's line runs in a pane, and whether it can touch a range of
// cells at all.
#pragma once

#include "cell_range.h"

struct Pane;
struct Link;
struct LinkPath;

// Sets the path's end points: the middle of the source box's right edge
// and the middle of the target box's left edge, in the pane's pixels.
void SetLinkAnchors(const Pane *pane, const Link *link, LinkPath *path);

// True when the line cannot cross the cells: both ends left of them or
// both at or beyond their end level, both above them or both at or below
// their end row. Decided on grid indices, before any pixel arithmetic.
bool LinkMissesCells(const Link *link, const CellRange &cells);
