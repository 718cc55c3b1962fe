// What YacVert's codes do to a vertex beyond reading a field.
#include "vert_control.h"

// A new picture handle: stored, and every pane repaints the vertex.
intptr_t SwapVertBitmap(Vert *v, uintptr_t *field, intptr_t argument) {
    uintptr_t old = *field;
    if (old != uintptr_t(argument)) {
        *field = uintptr_t(argument);
        SetVertFlags(v, v->rec.flags, 1);
    }
    return intptr_t(old);
}

intptr_t SwapVertWord(uintptr_t *field, intptr_t argument) {
    uintptr_t old = *field;
    *field = uintptr_t(argument);
    return intptr_t(old);
}

intptr_t HiliteVert(Vert *v, intptr_t how) {
    uint32_t flags = v->rec.flags;
    intptr_t before = intptr_t(flags & VertHilite);
    switch (how) {
    case 1: SetVertFlags(v, flags & ~VertHilite, 0); break;
    case 2: SetVertFlags(v, flags | VertHilite, 0); break;
    case 3: SetVertFlags(v, flags ^ VertHilite, 0); break;
    default: break;
    }
    return before;
}

// Level in the low half, row in the high half; 0 without a place.
intptr_t VertCell(const Vert *v) {
    if (!(v->rec.flags & VertPlaced)) return 0;
    return intptr_t((uint32_t(v->row) & 0xFFFF) << 16 | (uint32_t(v->level) & 0xFFFF));
}

