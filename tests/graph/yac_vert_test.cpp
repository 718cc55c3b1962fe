/*
 * Exercises YacVert, the per-vertex counterpart of YacGraph, on vertices made by the fixture's
 * Add. YacVertFlags returns the current flags in the low 16 bits and, in the high 16, a snapshot
 * of the flags taken when a setter really changes something. Each setter returns the old value.
 * Further tests cover the image, mask and user words, the name copy, the cell packing, link bits,
 * unknown codes, a null vertex, and stepping by codes 14 and 15.
 */
#include <cstring>

#include "test_support.h"
#include "vert.h"

namespace {

using YacVertTest = GraphFixture;

TEST_F(YacVertTest, FlagSnapshotAndHighlight) {
    Vert *v = Add("v", 0x1005);
    EXPECT_EQ(YacVert(v, YacVertFlags, 0), 0x1005);
    EXPECT_EQ(YacVert(v, YacVertSetFlags, 0x3005), 0x1005);
    // Setting 0x3005 over 0x1005 snapshots the old flags into the high half: 0x1005 << 16 |
    // 0x3005.
    EXPECT_EQ(YacVert(v, YacVertFlags, 0), 0x10053005);
    EXPECT_EQ(YacVert(v, YacVertSetFlags, 0xFFFF3005u), 0x10053005) << "no change: nothing written";
    EXPECT_EQ(YacVert(v, YacVertFlags, 0), 0x10053005);

    Vert *h = Add("h");
    // Argument 3 toggles the highlight bit 0x2000, 2 sets it, 1 clears it and 0 only reads it;
    // each call returns the bit as it was before.
    EXPECT_EQ(YacVert(h, YacVertHilite, 3), 0);
    EXPECT_EQ(YacVert(h, YacVertHilite, 3), 0x2000);
    EXPECT_EQ(YacVert(h, YacVertFlags, 0) & 0xFFFF, 0);
    EXPECT_EQ(YacVert(h, YacVertHilite, 2), 0);
    EXPECT_EQ(YacVert(h, YacVertHilite, 4), 0x2000) << "any other argument changes nothing";
    EXPECT_EQ(YacVert(h, YacVertHilite, 1), 0x2000);
    EXPECT_EQ(YacVert(h, YacVertHilite, 0), 0);
}

TEST_F(YacVertTest, BitmapsAndHostWords) {
    Vert *v = Add("v", 0x1001);
    EXPECT_EQ(YacVert(v, YacVertSetImage, 0), 0) << "equal image: nothing happens";
    EXPECT_EQ(YacVert(v, YacVertFlags, 0), 0x1001) << "no snapshot without a change";
    EXPECT_EQ(YacVert(v, YacVertSetImage, 77), 0);
    EXPECT_EQ(YacVert(v, YacVertImage, 0), 77);
    EXPECT_EQ(YacVert(v, YacVertFlags, 0), 0x10011001) << "a new picture snapshots the flags";
    EXPECT_EQ(YacVert(v, YacVertSetMask, 88), 0);
    EXPECT_EQ(YacVert(v, YacVertSetMask, 88), 88);
    EXPECT_EQ(YacVert(v, YacVertMask, 0), 88);
    EXPECT_EQ(YacVert(v, YacVertSetUser1, 5), 0);
    EXPECT_EQ(YacVert(v, YacVertSetUser1, 5), 5);
    EXPECT_EQ(YacVert(v, YacVertUser1, 0), 5);
    EXPECT_EQ(YacVert(v, YacVertSetUser2, 6), 0);
    EXPECT_EQ(YacVert(v, YacVertUser2, 0), 6);
    VertRec rec;
    GetVert(v, &rec);
    EXPECT_EQ(rec.image, 77u);
    EXPECT_EQ(rec.mask, 88u);
    EXPECT_EQ(rec.user1, 5u);
    EXPECT_EQ(rec.user2, 6u);
}

TEST_F(YacVertTest, GraphNameCellLinkBitsAndUnknownCodes) {
    Vert *a = Add("abc"), *b = Add("b");
    EXPECT_EQ(YacVert(a, YacVertGraph, 0), reinterpret_cast<intptr_t>(graph));
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(YacVert(a, YacVertName, reinterpret_cast<intptr_t>(buf)), reinterpret_cast<intptr_t>(buf));
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(buf[4], 'x') << "only the name and its NUL are written";
    EXPECT_EQ(YacVert(a, YacVertName, 0), 0);
    EXPECT_EQ(YacVert(a, YacVertCell, 0), 0) << "no cell before a layout";
    // As a layout leaves a vertex at level 2, row 5.
    a->level = 2;
    a->row = 5;
    a->rec.flags |= VertPlaced;
    // The cell packs the row in the high half and the level in the low half: row 5, level 2 give
    // 0x00050002, and level -1 truncates to 0xFFFF.
    EXPECT_EQ(YacVert(a, YacVertCell, 0), 0x00050002);
    a->level = -1;
    EXPECT_EQ(YacVert(a, YacVertCell, 0), 0x0005FFFF);
    ConVert(a, b, 1);
    // Value 1 marks an outgoing link and value 2 an incoming one, so the edge from a to b gives 1
    // for a and 2 for b.
    EXPECT_EQ(YacVert(a, YacVertLinkBits, 0), 1);
    EXPECT_EQ(YacVert(b, YacVertLinkBits, 0), 2);
    for (int32_t code : {17, 100, -1}) EXPECT_EQ(YacVert(a, code, 5), 0) << code;
    EXPECT_EQ(YacVert(nullptr, YacVertName, reinterpret_cast<intptr_t>(buf)), 0);
    EXPECT_EQ(YacVert(nullptr, YacVertGraph, 0), 0);
}

TEST_F(YacVertTest, StepThroughCreationOrder) {
    Vert *a = Add("a"), *b = Add("b"), *c = Add("c");
    auto step = [](Vert *v, int32_t code, intptr_t arg) {
        return reinterpret_cast<Vert *>(YacVert(v, code, arg));
    };
    // Code 14 steps forward and 15 backward; argument 1 moves on from v, and 0 starts at the first
    // or last vertex. StepVert with no vertex maps 1 to the first vertex and 0 to the last.
    EXPECT_EQ(step(c, 14, 0), a) << "0: the first vertex whatever v is";
    EXPECT_EQ(step(a, 14, 1), b);
    EXPECT_EQ(step(c, 14, 1), nullptr);
    EXPECT_EQ(step(a, 15, 0), c);
    EXPECT_EQ(step(b, 15, 1), a);
    EXPECT_EQ(step(a, 15, 1), nullptr);
    EXPECT_EQ(StepVert(graph, nullptr, 1), a);
    EXPECT_EQ(StepVert(graph, nullptr, 0), c);
}

} // namespace
