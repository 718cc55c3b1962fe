// Tabs, content room and bitmap placement inside a vertex box.
#include <gtest/gtest.h>

#include "brindle.h"
#include "pane_record.h"
#include "pane_style.h"
#include "vertex_areas.h"

namespace {

// Compares all four edges, so a rect that is off on any one side fails the check.
bool Same(const PixelRect &a, const PixelRect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Installs `style` into a zeroed pane with empty brush and pen slot arrays and a null pointer
// argument, so the sizes checked below come from the style itself.
Pane PaneWith(const PaneStyle &style) {
    Pane pane = {};
    HBRUSH brushes[kBrushSlots] = {};
    HPEN pens[kPenSlots] = {};
    InstallStyle(&pane, brushes, pens, nullptr, style);
    return pane;
}

TEST(VertexAreas, TabsFollowTheHighlight) {
    Pane pane = PaneWith(DefaultPaneStyle);
    const PixelRect box = {10, 10, 30, 30};
    // With the default style the plain tab starts at the box's left edge, is 6 wide, and rises 5
    // above the top while reaching 1 pixel into the box.
    EXPECT_TRUE(Same(TabRect(&pane, 0, box), {10, 5, 16, 11}));
    // The highlighted tab keeps the same top but reaches 4 pixels into the box instead of 1.
    EXPECT_TRUE(Same(TabRect(&pane, VertHilite, box), {10, 5, 16, 14}));
    // The hull equals the highlighted tab, the larger of the two states.
    EXPECT_TRUE(Same(TabHull(&pane, box), {10, 5, 16, 14}));
}

TEST(VertexAreas, ContentRoomInsideTheFrame) {
    Pane pane = PaneWith(DefaultPaneStyle);
    PixelRect content;
    ASSERT_TRUE(ContentArea(&pane, {10, 10, 30, 30}, &content));
    EXPECT_TRUE(Same(content, {14, 14, 26, 26})) << "shrunk by the wider frame, 4";

    PaneStyle noFrames = DefaultPaneStyle;
    noFrames.penWidths[0] = noFrames.penWidths[1] = 0;
    pane = PaneWith(noFrames);
    ASSERT_TRUE(ContentArea(&pane, {10, 10, 30, 30}, &content));
    EXPECT_TRUE(Same(content, {10, 10, 30, 30}));

    PaneStyle wide = DefaultPaneStyle;
    wide.penWidths[1] = 10; // half the box: no room left
    pane = PaneWith(wide);
    EXPECT_FALSE(ContentArea(&pane, {10, 10, 30, 30}, &content));
}

TEST(VertexAreas, TextLineAndBitmapsShareTheContent) {
    const PixelRect content = {0, 0, 40, 40};
    PixelRect text, bitmaps;
    // With the flag false, the 12-row text line is taken from the bottom and the bitmaps get the
    // 28 rows above it. With the flag true, the text goes on top.
    ASSERT_TRUE(SplitContent(content, 12, false, &text, &bitmaps));
    EXPECT_TRUE(Same(text, {0, 28, 40, 40}));
    EXPECT_TRUE(Same(bitmaps, {0, 0, 40, 28}));
    ASSERT_TRUE(SplitContent(content, 12, true, &text, &bitmaps));
    EXPECT_TRUE(Same(text, {0, 0, 40, 12}));
    EXPECT_TRUE(Same(bitmaps, {0, 12, 40, 40}));
    EXPECT_FALSE(SplitContent(content, 40, true, &text, &bitmaps)) << "no room for bitmaps";
    // Even on failure the text area has been written, here as the whole content.
    EXPECT_TRUE(Same(text, content));
}

TEST(VertexAreas, BitmapPlacementByLook) {
    const PixelRect area = {14, 14, 26, 26}; // 12 x 12
    struct Case {
        const char *what;
        int32_t bw, bh;
        // Going by the case names, bits 0x30 choose the horizontal placement (0x10 left, 0x20
        // right, both stretch, neither centre) and bits 0xC0 the vertical one (0x40 top, 0x80
        // bottom, both stretch).
        uint32_t look;
        BitmapPlacement p;
    } cases[] = {
        {"larger, centred: its middle", 30, 30, 0x00, {14, 14, 12, 12, 9, 9, 12, 12}},
        {"larger, left and top", 30, 30, 0x10 | 0x40, {14, 14, 12, 12, 0, 0, 12, 12}},
        {"larger, right and bottom", 30, 30, 0x20 | 0x80, {14, 14, 12, 12, 18, 18, 12, 12}},
        {"larger, stretched: shrunk", 30, 30, 0x30 | 0xC0, {14, 14, 12, 12, 0, 0, 30, 30}},
        {"smaller, centred", 5, 4, 0x00, {17, 18, 5, 4, 0, 0, 5, 4}},
        {"smaller, left and bottom", 5, 4, 0x10 | 0x80, {14, 22, 5, 4, 0, 0, 5, 4}},
        {"smaller, right, stretched height", 5, 4, 0x20 | 0xC0, {21, 14, 5, 12, 0, 0, 5, 4}},
        {"same size", 12, 12, 0x00, {14, 14, 12, 12, 0, 0, 12, 12}},
    };
    // A larger bitmap keeps the 12x12 destination and is cut, e.g. centred from (30-12)/2 = 9,
    // unless stretched. A smaller one keeps its whole source and is moved, e.g. 5x4 centred lands
    // at 14+7/2 = 17, 14+8/2 = 18.
    for (const Case &c : cases) {
        BitmapPlacement p = PlaceBitmap(area, c.bw, c.bh, c.look);
        const int32_t got[] = {p.x, p.y, p.dw, p.dh, p.sx, p.sy, p.sw, p.sh};
        const int32_t want[] = {c.p.x, c.p.y, c.p.dw, c.p.dh, c.p.sx, c.p.sy, c.p.sw, c.p.sh};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], want[i]) << c.what << ", field " << i;
    }
}

} // namespace
