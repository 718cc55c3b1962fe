// What YacVert's codes do to a vertex beyond reading a field.
#pragma once

#include <cstdint>

#include "vert.h"

// Stores a new bitmap handle in `field` (the vertex's image or mask) and,
// when it differs, has every pane repaint the vertex; the old handle.
intptr_t SwapVertBitmap(Vert *v, uintptr_t *field, intptr_t argument);

// Stores a host word; the old one.
intptr_t SwapVertWord(uintptr_t *field, intptr_t argument);

// The highlight bit before; then 1 clears, 2 sets and 3 toggles it (panes
// repaint a change); any other value changes nothing.
intptr_t HiliteVert(Vert *v, intptr_t how);

// Level in the low half, row in the high half; 0 without a place.
intptr_t VertCell(const Vert *v);
