// Cells covered by a pixel rectangle, vertex boxes and link anchors: the
// arithmetic every painting path shares.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "cell_range.h"
#include "graph.h"
#include "link_anchors.h"
#include "link_geometry.h"
#include "pane_record.h"
#include "pane_style.h"
#include "vert_link.h"

// Found by argument lookup from the assertions: beside CellRange, not inside
// the test's own namespace.
inline bool operator==(const CellRange &a, const CellRange &b) {
    return a.firstLevel == b.firstLevel && a.firstRow == b.firstRow && a.endLevel == b.endLevel &&
           a.endRow == b.endRow;
}
inline std::ostream &operator<<(std::ostream &os, const CellRange &c) {
    return os << "(" << c.firstLevel << ", " << c.firstRow << ", " << c.endLevel << ", "
              << c.endRow << ")";
}

namespace {

// A link between two vertices on the given cells.
struct TwoCellLink {
    Vert from = {}, to = {};
    Link link = {};
    TwoCellLink(int32_t l0, int32_t r0, int32_t l1, int32_t r1) {
        from.level = l0;
        from.row = r0;
        to.level = l1;
        to.row = r1;
        link.source = &from;
        link.target = &to;
    }
    TwoCellLink(const TwoCellLink &) = delete; // the link points into this record
};

// A drawing of levels 0..9 and rows 0..4 shown with the default style.
struct CellsTest : ::testing::Test {
    Graph graph = {};
    Pane pane = {};

    void SetUp() override {
        graph.levelFirst = 0;
        graph.levelEnd = 10;
        graph.rowFirst = 0;
        graph.rowEnd = 5;
        pane.graph = &graph;
        pane.flags = PaneRedraw;
        HBRUSH brushes[kBrushSlots] = {};
        HPEN pens[kPenSlots] = {};
        InstallStyle(&pane, brushes, pens, nullptr, DefaultPaneStyle);
    }

    CellRange Cells(PixelRect rect) {
        CellRange out = {1, 1, 1, 1};
        int found = VisibleCells(rect, &pane, &out);
        EXPECT_EQ(found, !(out == CellRange{})) << "the answer and the range agree";
        return out;
    }
};

TEST_F(CellsTest, RectanglesToCells) {
    struct Case {
        const char *what;
        PixelRect rect;
        int32_t hPos, vPos;
        CellRange cells;
    } cases[] = {
        {"one cell exactly", {0, 0, 40, 40}, 0, 0, {0, 0, 1, 1}},
        {"one pixel into the next level", {0, 0, 41, 40}, 0, 0, {0, 0, 2, 1}},
        {"scrolled", {0, 0, 40, 40}, 3, 2, {3, 2, 4, 3}},
        {"clamped to the drawing", {-400, -400, 4000, 4000}, 0, 0, {0, 0, 10, 5}},
        // Host device contexts can have negative logical coordinates: a cell
        // partly left of or above the origin is found, not skipped.
        {"partly left of and above the origin", {-10, -10, 30, 30}, 2, 1, {1, 0, 3, 2}},
        {"whole cells left of the origin", {-80, -40, 0, 0}, 4, 3, {2, 2, 4, 3}},
        {"empty rectangle", {10, 10, 10, 50}, 0, 0, {0, 0, 0, 0}},
        {"right of the drawing", {400, 0, 800, 40}, 0, 0, {0, 0, 0, 0}},
        {"below the drawing", {0, 0, 40, 40}, 0, 5, {0, 0, 0, 0}},
        {"far-off origin", {0, 0, 40, 40}, INT32_MIN, 0, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        pane.hPos = c.hPos;
        pane.vPos = c.vPos;
        EXPECT_EQ(Cells(c.rect), c.cells) << c.what;
    }
}

TEST_F(CellsTest, NothingIsVisibleWhenThePaneDrawsNoGraph) {
    const PixelRect all = {0, 0, 400, 200};
    pane.text[0] = 'x';
    EXPECT_EQ(Cells(all), (CellRange{})) << "message shown";
    pane.text[0] = 0;
    pane.flags = 0;
    EXPECT_EQ(Cells(all), (CellRange{})) << "drawing off";
    pane.flags = PaneRedraw;
    graph.levelEnd = graph.levelFirst;
    EXPECT_EQ(Cells(all), (CellRange{})) << "empty drawing";
}

TEST(FloorDiv, RoundsTowardMinusInfinity) {
    EXPECT_EQ(FloorDiv(-1, 40), -1);
    EXPECT_EQ(FloorDiv(-40, 40), -1);
    EXPECT_EQ(FloorDiv(-41, 40), -2);
    EXPECT_EQ(FloorDiv(39, 40), 0);
    EXPECT_EQ(FloorDiv(80, 40), 2);
}

TEST_F(CellsTest, VertexBoxesAndLinkAnchors) {
    Vert from = {}, to = {};
    from.level = 2;
    from.row = 0;
    to.level = 4;
    to.row = 1;
    pane.hPos = 2;
    PixelRect box = VertexBox(&pane, &from);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 30);

    Link link = {};
    link.source = &from;
    link.target = &to;
    LinkPath path;
    InitLinkPath(&path, {0, 0, 400, 300}, 1);
    SetLinkAnchors(&pane, &link, &path);
    EXPECT_EQ(path.x0, 30);
    EXPECT_EQ(path.y0, 20);
    EXPECT_EQ(path.x1, 90);
    EXPECT_EQ(path.y1, 60);

    // A vertex scrolled billions of pixels away stays far, without wrapping.
    pane.hPos = INT32_MAX;
    from.level = INT32_MIN;
    EXPECT_LT(VertexBox(&pane, &from).left, -1000000);
    pane.hPos = INT32_MIN;
    from.level = INT32_MAX;
    EXPECT_GT(VertexBox(&pane, &from).left, 1000000);

    // A link between rows billions of pixels above and below the view still
    // runs down through it: its ends' distance must not wrap round.
    pane.hPos = 2;
    pane.vPos = 1000000000;
    from.level = 2;
    from.row = 0;
    to.level = 3;
    to.row = 2000000000;
    SetLinkAnchors(&pane, &link, &path);
    int32_t n = ClipLinkPath(&path, 0);
    ASSERT_GE(n, 2);
    EXPECT_LT(path.points[0].y, path.points[n - 1].y);
    for (int32_t i = 0; i < n; ++i) {
        EXPECT_GE(path.points[i].x, 30) << i;
        EXPECT_LE(path.points[i].x, 50) << i;
        EXPECT_LE(std::abs(path.points[i].y - 150), 3 * kLinkStep + 300) << i;
    }
}

// A link whose ends lie far beyond the pixels the stepping takes in 32 bits
// is pulled in along itself: near the view it runs where the whole line
// does, not bent towards wherever its ends were held.
TEST_F(CellsTest, FarLinksKeepTheirCourseNearTheView) {
    struct Case {
        const char *what;
        int32_t hPos, vPos;
        int32_t l0, r0, l1, r1;
        bool seen;
    } cases[] = {
        {"down through the view, the start far further than the end", 2, 1900000000, 2, 0, 3,
         2000000000, true},
        {"across the view, ends tens of millions of cells apart", 15000000, 0, 0, 0, 20000000,
         4, true},
        {"corner to corner through the view", 1000000000, 1000000000, 0, 0, 2000000000,
         2000000000, true},
        {"far below the view from end to end", 0, 0, 0, 1000000000, 5, 1100000000, false},
    };
    for (const Case &c : cases) {
        TwoCellLink two(c.l0, c.r0, c.l1, c.r1);
        const Link &link = two.link;
        pane.hPos = c.hPos;
        pane.vPos = c.vPos;
        LinkPath path;
        InitLinkPath(&path, {0, 0, 400, 300}, 1);
        SetLinkAnchors(&pane, &link, &path);
        for (int32_t v : {path.x0, path.y0, path.x1, path.y1})
            EXPECT_LE(std::abs(int64_t(v)), kFarPixel) << c.what;
        int32_t n = ClipLinkPath(&path, 0);
        EXPECT_EQ(n >= 2, c.seen) << c.what;
        // The whole line, from its ends worked out without any holding.
        const PaneStyle &s = pane.style;
        double x0 = (double(c.l0) - c.hPos) * s.cellWidth + pane.linkOutX;
        double y0 = (double(c.r0) - c.vPos) * s.cellHeight + pane.linkOutY;
        double x1 = (double(c.l1) - c.hPos) * s.cellWidth + pane.linkInX;
        double y1 = (double(c.r1) - c.vPos) * s.cellHeight + pane.linkInY;
        double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
        for (int32_t i = 0; i < n; ++i) {
            double off = std::abs((path.points[i].x - x0) * dy - (path.points[i].y - y0) * dx);
            EXPECT_LE(off / length, 2.0) << c.what << ", point " << i;
        }
    }
}

TEST(LinkMissesCells, BothEndsOnOneOutsideSide) {
    const CellRange cells = {2, 1, 5, 4};
    struct Case {
        int32_t l0, r0, l1, r1;
        bool misses;
    } cases[] = {
        {0, 2, 3, 2, false}, // from left of the cells into them
        {0, 2, 1, 3, true},  // both left
        {5, 2, 6, 3, true},  // both at or beyond the end level
        {2, 0, 4, 0, true},  // both above
        {2, 4, 4, 7, true},  // both at or below the end row
        {0, 0, 6, 5, false}, // crossing the cells diagonally
        {3, 0, 4, 4, false}, // from above to below
    };
    for (const Case &c : cases) {
        TwoCellLink two(c.l0, c.r0, c.l1, c.r1);
        const Link &link = two.link;
        EXPECT_EQ(LinkMissesCells(&link, cells), c.misses)
            << c.l0 << "," << c.r0 << " -> " << c.l1 << "," << c.r1;
    }
}

} // namespace
