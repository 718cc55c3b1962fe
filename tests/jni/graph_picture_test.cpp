// GraphPicture.draw driven through the stand-in JVM on every target: the
// picture of a node list is WritePicture's picture of the same graph, and
// every failure throws the status or leaves the JVM's own error pending,
// with every reference given back and the graph destroyed.
#include <cstring>
#include <string>
#include <vector>

#include "block_memory.h"
#include "fake_jvm.h"
#include "test_support.h"

namespace {

using fakejvm::JObj;
using fakejvm::World;

// The sink WritePicture writes to: user carries the address of the std::string set in
// ReferencePng, and assign puts the bytes of this call into it; it returns 0.
int32_t BRDAPI Keep(const void *bytes, uint32_t count, intptr_t user) {
    reinterpret_cast<std::string *>(user)->assign(static_cast<const char *>(bytes), count);
    return 0;
}

// s -> a, s -> b, a -> c, b -> c.
std::vector<JObj *> Diamond(World &w) {
    // The four nodes go into the list in this order; Link(from, to) makes to name from as a
    // predecessor, so c ends with a and b as its predecessors.
    std::vector<JObj *> nodes;
    for (const char *id : {"s", "a", "b", "c"}) nodes.push_back(w.Node(id));
    World::Link(nodes[0], nodes[1]);
    World::Link(nodes[0], nodes[2]);
    World::Link(nodes[1], nodes[3]);
    World::Link(nodes[2], nodes[3]);
    return nodes;
}

// The PNG of the same graph made through the C calls, every vertex shown.
std::string ReferencePng(const std::vector<JObj *> &nodes, const PaneStyle *style) {
    Graph *graph = nullptr;
    EXPECT_EQ(NewGraph(&graph, 0), 0);
    for (JObj *n : nodes) {
        // Each node becomes one batch for AppVerts: its own record first, then one record per
        // predecessor in n->items, all marked VertShown, with the batch length passed negated.
        std::vector<VertRec> recs(1, Rec(n->text.c_str(), VertShown));
        for (JObj *p : n->items) recs.push_back(Rec(p->text.c_str(), VertShown));
        EXPECT_GE(AppVerts(graph, recs.data(), -int32_t(recs.size())), 0);
    }
    // LocVerts lays the graph out before WritePicture draws it.
    EXPECT_EQ(LocVerts(graph), 0);
    std::string png;
    // Zeroed so every field not set here is zero; a null style is what Draw with no style must
    // match.
    PictureRec rec = {};
    rec.format = "png";
    rec.style = style;
    rec.sink = Keep;
    rec.user = reinterpret_cast<intptr_t>(&png);
    EXPECT_EQ(WritePicture(graph, &rec), 0);
    // The graph is deleted so BlockLeakCheck finds no block left behind.
    DelGraph(graph);
    return png;
}

uint32_t PngWidth(const std::string &png) {
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so the width is the big-endian word at byte 16.
    const auto *p = reinterpret_cast<const uint8_t *>(png.data() + 16);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Each test gets a fresh world, and BlockLeakCheck checks the block memory around it.
struct GraphPictureTest : BlockLeakCheck {
    World w;
};

TEST_F(GraphPictureTest, PictureIsThatOfTheSameGraphThroughTheCCalls) {
    std::vector<JObj *> nodes = Diamond(w);
    JObj *png = w.Draw(w.List(nodes), w.String("png"), nullptr);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->bytes, ReferencePng(nodes, nullptr));
    // The bridge must reserve exactly kGraphPictureLocalRefs local references.
    EXPECT_EQ(w.capacity, kGraphPictureLocalRefs);
    // Drawing must leave the nodes' x untouched, still kUnset.
    for (JObj *n : nodes) EXPECT_EQ(n->x, fakejvm::kUnset) << "no cell written back";
}

TEST_F(GraphPictureTest, StyleFieldsReplaceTheDefaults) {
    std::vector<JObj *> nodes = Diamond(w);
    JObj *style = w.Style();
    style->ints["cellWidth"] = 120;
    style->ints["boxWidth"] = 110;
    // 18 palette entries, all -1 except index 16.
    std::vector<fakejvm::jint> colors(18, -1);
    colors[16] = 0x102030; // the background, as 0xRRGGBB
    style->refs["colors"] = w.IntArray(colors);
    style->refs["fontFace"] = w.String("Sans");
    JObj *png = w.Draw(w.List(nodes), w.String("PNG"), style);
    ASSERT_TRUE(png);
    // With cellWidth 120 the picture must be three cells wide: 3 * 120 = 360 pixels.
    EXPECT_EQ(PngWidth(png->bytes), 3u * 120u);

    PaneStyle expected;
    // GetPane with a null graph fills the defaults; only the fields set on the Java style are then
    // changed.
    ASSERT_EQ(GetPane(nullptr, &expected), 0);
    expected.cellWidth = 120;
    expected.boxWidth = 110;
    // The Java 0x102030 arrives with its outer bytes swapped: 0x302010.
    expected.colors[16] = 0x302010;
    // Cleared first so no byte of the default face is left past "Sans".
    std::memset(expected.font.lfFaceName, 0, sizeof expected.font.lfFaceName);
    std::strcpy(expected.font.lfFaceName, "Sans");
    EXPECT_EQ(png->bytes, ReferencePng(nodes, &expected));
}

// Each bad input throws PictureException with its status; nothing else is
// left pending and every reference is given back (checked by Draw).
TEST_F(GraphPictureTest, BadInputThrowsItsStatus) {
    // Each id names the one before it as predecessor; a repeated id reuses its node, so {"x", "y",
    // "x"} closes x -> y -> x.
    struct Case {
        const char *what;
        std::vector<std::string> ids; // chained
        const char *format;
        void (*style)(World &, JObj *);
        int32_t status;
    } cases[] = {
        {"a cycle", {"x", "y", "x"}, "png", nullptr, E_CYCLE},
        {"a name too long", {"sixteen-bytes!!!"}, "png", nullptr, E_ARG},
        {"an empty name", {""}, "png", nullptr, E_ARG},
        {"no nodes", {}, "png", nullptr, E_EMPTY},
        {"an unknown format", {"a"}, "gif", nullptr, E_FORMAT},
        {"a format name too long", {"a"}, "portable-network", nullptr, E_FORMAT},
        {"no format", {"a"}, nullptr, nullptr, E_FORMAT},
#if defined(_WIN32)
        {"svg on Windows", {"a"}, "svg", nullptr, E_FORMAT},
#endif
        {"a cell too small", {"a"}, "png", [](World &, JObj *s) { s->ints["cellWidth"] = 4; }, E_ARG},
        {"a palette of 3", {"a"}, "png",
         [](World &w, JObj *s) { s->refs["colors"] = w.IntArray({1, 2, 3}); }, E_ARG},
        {"5 pen widths", {"a"}, "png",
         [](World &w, JObj *s) { s->refs["penWidths"] = w.IntArray({1, 1, 1, 1, 1}); }, E_ARG},
        {"a face of 32 bytes", {"a"}, "png",
         [](World &w, JObj *s) { s->refs["fontFace"] = w.String(std::string(32, 'f')); }, E_ARG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world per case, so call counts and references never carry over between cases.
        World world;
        std::vector<JObj *> nodes;
        JObj *before = nullptr;
        for (const std::string &id : c.ids) {
            JObj *n = nullptr;
            for (JObj *m : nodes)
                if (m->text == id) n = m;
            if (!n) nodes.push_back(n = world.Node(id));
            if (before) World::Link(before, n);
            before = n;
        }
        JObj *style = nullptr;
        // A style object exists only when the case sets a field; the other cases pass null.
        if (c.style) c.style(world, style = world.Style());
        EXPECT_FALSE(world.Draw(world.List(nodes), c.format ? world.String(c.format) : nullptr, style));
        ASSERT_TRUE(world.thrown);
        EXPECT_EQ(world.thrown->status, c.status);
    }
    // A null list throws E_ARG as well.
    EXPECT_FALSE(w.Draw(nullptr, w.String("png"), nullptr));
    ASSERT_TRUE(w.thrown);
    EXPECT_EQ(w.thrown->status, E_ARG);
}

// The JVM's own failures and the host's exceptions stay as they are: no
// PictureException over them.
TEST_F(GraphPictureTest, PendingErrorsAreNotReplaced) {
    World throwing;
    // The second getId call throws, leaving the host's exception pending; thrown stays null
    // because no PictureException is thrown over it.
    throwing.throwMethod = "getId";
    throwing.throwAt = 2;
    EXPECT_FALSE(throwing.Draw(throwing.List(Diamond(throwing)), throwing.String("png"), nullptr));
    EXPECT_TRUE(throwing.pending);
    EXPECT_FALSE(throwing.thrown);

    World full;
    // NewByteArray fails, so the JVM's own error is left pending.
    full.refuseByteArray = true;
    EXPECT_FALSE(full.Draw(full.List(Diamond(full)), full.String("png"), nullptr));
    EXPECT_TRUE(full.pending);
    EXPECT_FALSE(full.thrown);

    World refusing;
    // The JVM refuses to reserve the local references the bridge asks for.
    refusing.refuseCapacity = true;
    EXPECT_FALSE(refusing.Draw(refusing.List(Diamond(refusing)), refusing.String("png"), nullptr));
    EXPECT_TRUE(refusing.pending);
    EXPECT_FALSE(refusing.thrown);
}

TEST_F(GraphPictureTest, MemoryFailureAtEveryAllocationThrowsMinusSeven) {
    // Round nth fails the nth block allocation; the first nth at which Draw succeeds means every
    // allocation was reached, and the loop stops.
    for (uint32_t nth = 1;; ++nth) {
        SCOPED_TRACE(nth);
        World world;
        JObj *list = world.List(Diamond(world));
        BlockFailAt(nth);
        JObj *png = world.Draw(list, world.String("png"), nullptr);
        // Failing is switched off at once, so no other allocation in the round can fail.
        BlockFailAt(0);
        if (png) break;
        ASSERT_TRUE(world.thrown);
        EXPECT_EQ(world.thrown->status, E_MEMORY);
        // Caps the loop at 80 rounds in case Draw never succeeds.
        ASSERT_LT(nth, 80u);
    }
}

} // namespace
