// How a pane repaints one vertex whose flag word changed: decided from the
// flag word alone, whose upper half holds the state before the change.
#pragma once

#include <cstdint>

struct Pane;

enum VertexRepaint : int32_t {
    kRepaintNothing = 0,
    kRepaintFrame = 1,      // only the highlight changed: redraw the frame
    kRepaintWhole = 2,      // paint the vertex again
    kRepaintInvalidate = 3, // its area changed shape: let the pane repaint it
};

// force: the vertex's bitmaps were replaced.
int32_t VertexRepaintKind(uint32_t flags, const Pane *pane, int force);
