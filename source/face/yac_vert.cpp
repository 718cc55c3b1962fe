// YacVert: single fields of one vertex, its highlight, cell and link bits.
#include <cstring>

#include "vert_control.h"

// Answers one request on a vertex, chosen by code, with every result packed into an intptr_t; a
// null vertex or an unknown code gives 0. YacVertName copies the name with its terminating zero
// into the caller's buffer, which must hold strlen plus one bytes, and returns that buffer, or 0
// when none is given. YacVertSetFlags returns the flags held before the change. YacVertNext and
// YacVertPrev step through the vertex's graph from this vertex when argument is nonzero, and from
// null otherwise. YacVertLinkBits reports only the VertHasOut and VertHasIn bits.
extern "C" BRD_EXPORT intptr_t BRDAPI YacVert(Vert *v, int32_t code, intptr_t argument) {
    if (!v) return 0;
    switch (code) {
    case YacVertGraph: return reinterpret_cast<intptr_t>(GraphOfVert(v));
    case YacVertName:
        if (!argument) return 0;
        std::memcpy(reinterpret_cast<char *>(argument), v->rec.name, std::strlen(v->rec.name) + 1);
        return argument;
    case YacVertFlags: return intptr_t(v->rec.flags);
    case YacVertSetFlags: {
        uint32_t old = v->rec.flags;
        SetVertFlags(v, uint32_t(argument), 0);
        return intptr_t(old);
    }
    case YacVertImage: return intptr_t(v->rec.image);
    case YacVertSetImage: return SwapVertBitmap(v, &v->rec.image, argument);
    case YacVertMask: return intptr_t(v->rec.mask);
    case YacVertSetMask: return SwapVertBitmap(v, &v->rec.mask, argument);
    case YacVertUser1: return intptr_t(v->rec.user1);
    case YacVertSetUser1: return SwapVertWord(&v->rec.user1, argument);
    case YacVertUser2: return intptr_t(v->rec.user2);
    case YacVertSetUser2: return SwapVertWord(&v->rec.user2, argument);
    case YacVertCell: return VertCell(v);
    case YacVertHilite: return HiliteVert(v, argument);
    case YacVertNext: return reinterpret_cast<intptr_t>(StepVert(GraphOfVert(v), argument ? v : nullptr, 1));
    case YacVertPrev: return reinterpret_cast<intptr_t>(StepVert(GraphOfVert(v), argument ? v : nullptr, 0));
    case YacVertLinkBits: return intptr_t(v->linkBits & (VertHasOut | VertHasIn));
    default: return 0;
    }
}
