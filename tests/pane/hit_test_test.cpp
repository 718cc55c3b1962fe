// Which vertex lies under a pane's client point: boxes with both edges
// inclusive, the tab strip above them, and everything that hides a vertex.
#include "graph.h"
#include "hit_test.h"
#include "pane_record.h"
#include "pane_style.h"
#include "test_support.h"

namespace {

struct HitTestTest : GraphFixture {
    Pane pane = {};
    Vert *a = nullptr, *b = nullptr, *hidden = nullptr;

    void SetUp() override {
        GraphFixture::SetUp();
        a = Add("a", VertShown | VertTab);
        b = Add("b", VertShown);
        hidden = Add("h");
        ASSERT_EQ(ConVert(a, b, 1), 1);
        ASSERT_EQ(LocVerts(graph), 0);
        ASSERT_EQ(YacVert(a, YacVertCell, 0), 0x00000);
        ASSERT_EQ(YacVert(b, YacVertCell, 0), 0x00001);
        ASSERT_EQ(YacVert(hidden, YacVertCell, 0), 0x10000);
        HBRUSH brushes[kBrushSlots] = {};
        HPEN pens[kPenSlots] = {};
        // Cells 40, boxes 20 at 10, tabs (0, -5, 6, 1) above them.
        InstallStyle(&pane, brushes, pens, nullptr, DefaultPaneStyle);
        pane.graph = graph;
    }
    Vert *At(int x, int y) { return VertAtPoint(&pane, uint32_t(x), uint32_t(y)); }
};

TEST_F(HitTestTest, BoxesTabsAndEdges) {
    ASSERT_TRUE(pane.flags & PaneTabs);
    struct Case {
        int x, y;
        const char *expected; // null: nothing
    } cases[] = {
        {10, 10, "a"},  {30, 30, "a"},       // box corners, both inclusive
        {9, 20, nullptr}, {31, 20, nullptr}, // left of the box, right of it
        {20, 31, nullptr}, {0, 0, nullptr},  // below it, the gap between cells
        {10, 9, "a"},   {16, 5, "a"},        // the tab strip of a vertex with a tab
        {16, 4, nullptr}, {17, 7, nullptr},  // above the tab, right of it
        {50, 10, "b"},  {50, 7, nullptr},    // b has no tab
        {10, 50, nullptr},                   // a hidden vertex
        {50, 50, nullptr},                   // an empty cell
        {90, 10, nullptr}, {10, 90, nullptr} // beyond the drawing
    };
    for (const Case &c : cases) {
        Vert *expected = c.expected ? (c.expected[0] == 'a' ? a : b) : nullptr;
        EXPECT_EQ(At(c.x, c.y), expected) << c.x << ',' << c.y;
    }
    pane.hPos = 1;
    EXPECT_EQ(At(10, 10), b) << "scrolled one level";
    pane.hPos = -1;
    EXPECT_EQ(At(50, 10), a);
    pane.text[0] = 'x';
    EXPECT_EQ(At(50, 10), nullptr) << "a message text hides the graph";
}

TEST_F(HitTestTest, WithoutTabsTheStripIsBackground) {
    PaneStyle narrow = DefaultPaneStyle;
    narrow.boxWidth = 11; // a third of it is too small for a tab
    HBRUSH brushes[kBrushSlots] = {};
    HPEN pens[kPenSlots] = {};
    InstallStyle(&pane, brushes, pens, nullptr, narrow);
    ASSERT_FALSE(pane.flags & PaneTabs);
    const int insetX = (40 - 11) / 2, insetY = 10;
    EXPECT_EQ(At(insetX, insetY), a);
    EXPECT_EQ(At(insetX, insetY - 1), nullptr);
    EXPECT_EQ(At(insetX + 11, insetY + 20), a);
    EXPECT_EQ(At(insetX - 1, insetY), nullptr);
}

} // namespace
