// How a changed vertex is repainted, from its flag word before and after.
#include <gtest/gtest.h>

#include "brindle.h"
#include "pane_record.h"
#include "repaint_kind.h"

namespace {

// Packs the two flag words into one argument: the old word shifted into the high 16 bits and the
// new one in the low 16, so a before of 1 and a now of 3 give 0x00010003.
uint32_t Changed(uint32_t before, uint32_t now) { return now | (before << 16); }

// A vertex counts as on screen in these cases only with both bits set; dropping either makes the
// case read as hidden.
constexpr uint32_t kShown = VertShown | VertPlaced;
// Own look plus look bit 0x200, which the first pane style (0x400) lacks, so this look differs
// from the style.
constexpr uint32_t kOwnBitmaps = VertOwnLook | 0x200;

TEST(VertexRepaintKind, ByWhatChanged) {
    Pane pane = {};
    pane.style.flags = 0x400; // boxes show their names
    struct Case {
        const char *what;
        uint32_t before, now;
        // Third argument to VertexRepaintKind; the cases that set it are the ones whose names say
        // the bitmaps were replaced.
        int force;
        int32_t kind;
    } cases[] = {
        {"hidden before and after", 0, VertHilite, 0, kRepaintNothing},
        {"appeared", 0, kShown, 0, kRepaintWhole},
        {"disappeared", kShown, 0, 0, kRepaintInvalidate},
        {"tab added", kShown, kShown | VertTab, 0, kRepaintInvalidate},
        {"colour", kShown | 1, kShown | 3, 0, kRepaintWhole},
        {"highlight only", kShown, kShown | VertHilite, 0, kRepaintFrame},
        {"nothing", kShown | VertHilite, kShown | VertHilite, 0, kRepaintNothing},
        {"own look differing from the style", kShown, kShown | kOwnBitmaps, 0, kRepaintWhole},
        {"own look equal to the style", kShown, kShown | VertOwnLook | 0x400, 0, kRepaintNothing},
        {"own look dropped", kShown | kOwnBitmaps, kShown | 0x200, 0, kRepaintWhole},
        {"own look kept, changed", kShown | kOwnBitmaps, kShown | VertOwnLook | 0x600, 0,
         kRepaintWhole},
        {"look bits without own look", kShown, kShown | 0x200, 0, kRepaintNothing},
        {"bitmaps replaced, names shown", kShown, kShown, 1, kRepaintNothing},
        {"bitmaps replaced, bitmaps shown", kShown | kOwnBitmaps, kShown | kOwnBitmaps, 1,
         kRepaintWhole},
        {"bitmaps replaced and highlight", kShown, kShown | VertHilite, 1, kRepaintFrame},
    };
    // Every case runs against the same pane, whose style flags are still 0x400 here.
    for (const Case &c : cases)
        EXPECT_EQ(VertexRepaintKind(Changed(c.before, c.now), &pane, c.force), c.kind) << c.what;

    // Now the style itself has bit 0x200, so a forced change on a vertex without its own look
    // repaints whole, where the same call under 0x400 repainted nothing.
    pane.style.flags = 0x600; // names and bitmaps
    EXPECT_EQ(VertexRepaintKind(Changed(kShown, kShown), &pane, 1), kRepaintWhole)
        << "the style shows bitmaps";
}

} // namespace
