/*
 * Decides how a pane repaints one vertex from its flag word, whose bits shifted up by
 * kVertPrevShift hold the state before the change. The checks run from the largest change down:
 * showing or hiding, a changed tab, a changed colour, a changed look, replaced bitmaps, and last
 * the highlight alone.
 */
#include "repaint_kind.h"

#include "pane_record.h"
#include "vert.h"

namespace {

// Shifting down lines the earlier bits up with the current ones, so the same masks test both.
uint32_t Previous(uint32_t flags) { return flags >> kVertPrevShift; }

bool Differs(uint32_t flags, uint32_t mask) { return ((flags ^ Previous(flags)) & mask) != 0; }

// Whether what the box shows changed with the vertex's own look bits.
bool LookChanged(uint32_t flags, uint32_t styleLook) {
    // Without its own look bit a vertex shows the pane style's look, so each side is compared
    // against the style when it lacks its own bits; when neither side has its own look, nothing
    // changed.
    bool own = flags & VertOwnLook, ownBefore = Previous(flags) & VertOwnLook;
    uint32_t look = flags & VertLookBits, lookBefore = Previous(flags) & VertLookBits;
    if (own && ownBefore) return look != lookBefore;
    if (own) return look != styleLook;
    if (ownBefore) return lookBefore != styleLook;
    return false;
}

} // namespace

int32_t VertexRepaintKind(uint32_t flags, const Pane *pane, int force) {
    bool shown = flags & VertShown, shownBefore = Previous(flags) & VertShown;
    if (!shown && !shownBefore) return kRepaintNothing;
    if (!shownBefore) return kRepaintWhole;
    if (!shown) return kRepaintInvalidate;
    // A tab change is tested before colour because invalidating covers more than a fresh paint of
    // the box.
    if (Differs(flags, VertTab)) return kRepaintInvalidate; // the tab reaches outside the box
    if (Differs(flags, VertColor)) return kRepaintWhole;
    uint32_t styleLook = pane->style.flags & VertLookBits;
    if (LookChanged(flags, styleLook)) return kRepaintWhole;
    uint32_t look = (flags & VertOwnLook) ? flags : pane->style.flags;
    if (force && (look & 0x200u)) return kRepaintWhole; // the box shows its bitmaps
    return Differs(flags, VertHilite) ? kRepaintFrame : kRepaintNothing;
}
