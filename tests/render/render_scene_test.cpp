// Rendering a graph into a host's context (YacGraph code 18), read back
// pixel by pixel: the same scenes through every platform's drawing surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "graph_indexes.h"
#include "link_reach.h"
#include "pane_record.h"
#include "pane_style.h"
#include "render_fixture.h"

namespace {

TEST_F(RenderTest, DefaultStyleBox) {
    Vert *a = Add("a", kShown | 3);
    Lay();
    ASSERT_EQ(Render(Request()), 0);
    POINT p = BoxOf(a);
    EXPECT_EQ(canvas.Pixel(p.x - 1, p.y - 1), kWhite) << "background";
    EXPECT_EQ(canvas.Pixel(p.x, p.y), kBlack) << "1-pixel frame in the inverted background";
    EXPECT_EQ(canvas.Pixel(p.x + 19, p.y + 19), kBlack);
    EXPECT_EQ(canvas.Pixel(p.x + 1, p.y + 1), kRed) << "fill by colour slot";
    EXPECT_EQ(canvas.Pixel(p.x + 20, p.y + 10), kWhite);
    // The name, in the inverse of the fill (smoothed into it where the
    // platform smooths text), only inside the frame's room.
    EXPECT_LT(canvas.Count(p.x + 4, p.y + 4, p.x + 16, p.y + 16, kRed), 144) << "name drawn";
    EXPECT_EQ(canvas.Count(p.x + 1, p.y + 1, p.x + 19, p.y + 4, kRed), 18 * 3);
    EXPECT_EQ(canvas.Count(p.x + 16, p.y + 1, p.x + 19, p.y + 19, kRed), 3 * 18);
}

TEST_F(RenderTest, HighlightedFramesAndTabs) {
    Vert *hi = Add("hi", kShown | kNoContent | VertHilite | VertTab | 3);
    Vert *plain = Add("plain", kShown | kNoContent | VertTab | 3);
    Lay();
    ASSERT_EQ(Render(Request()), 0);
    POINT p = BoxOf(hi);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.Pixel(p.x + x, p.y + 10), kBlack) << "frame " << x;
    EXPECT_EQ(canvas.Pixel(p.x + 4, p.y + 10), kRed);
    EXPECT_EQ(canvas.Pixel(p.x + 15, p.y + 10), kRed);
    EXPECT_EQ(canvas.Pixel(p.x + 16, p.y + 10), kBlack);
    EXPECT_EQ(canvas.Pixel(p.x + 2, p.y - 5), kBlack) << "highlighted tab, 5 pixels high";
    EXPECT_EQ(canvas.Pixel(p.x + 2, p.y - 6), kWhite);
    EXPECT_EQ(canvas.Pixel(p.x + 6, p.y - 3), kWhite) << "tab 6 pixels wide";

    p = BoxOf(plain);
    EXPECT_EQ(canvas.Pixel(p.x + 1, p.y + 1), kRed) << "plain frame 1 pixel wide";
    EXPECT_EQ(canvas.Pixel(p.x, p.y - 5), kBlack) << "plain tab frame";
    EXPECT_EQ(canvas.Pixel(p.x + 5, p.y - 3), kBlack);
    EXPECT_EQ(canvas.Pixel(p.x + 1, p.y - 4), kRed) << "tab filled like the box";
    EXPECT_EQ(canvas.Pixel(p.x + 6, p.y - 3), kWhite);
}

TEST_F(RenderTest, HiddenAndUnplacedVerticesShowTheBackground) {
    Add("hidden", 3);
    Lay();
    Add("late", kShown | 3); // never laid out
    ASSERT_EQ(Render(Request()), 0);
    EXPECT_EQ(canvas.Count(0, 0, 200, 120, kWhite), 200 * 120);
}

TEST_F(RenderTest, WithoutRoomInsideTheFrameNoNameIsDrawn) {
    PaneStyle style = DefaultPaneStyle;
    style.penWidths[1] = 10; // half the box: no room for content
    Vert *a = Add("WWW", kShown | 3);
    Lay();
    RenderRequest r = Request();
    r.styleRecord = &style;
    ASSERT_EQ(Render(r), 0);
    POINT p = BoxOf(a);
    EXPECT_EQ(canvas.Count(p.x + 1, p.y + 1, p.x + 19, p.y + 19, kRed), 18 * 18);
}

COLORREF Ramp(int x, int y) { return RGB(x * 8, y * 8, 0x80); }


TEST_F(RenderTest, BitmapsByPlacement) {
    // Black fill, so that the image ORed over it shows its own pixels.
    struct Case {
        const char *what;
        uint32_t look;
        int bw, bh;
        COLORREF (*color)(int, int);
        int x0, y0, sx0, sy0; // first destination and source pixel, unscaled
        int count;            // pixels of the box in the bitmap's colour, uniform bitmaps
    } cases[] = {
        {"centred: the middle 12 x 12", 0x00, 30, 30, Ramp, 0, 0, 9, 9, 0},
        {"left and top", 0x10 | 0x40, 30, 30, Ramp, 0, 0, 0, 0, 0},
        {"right and bottom", 0x20 | 0x80, 30, 30, Ramp, 0, 0, 18, 18, 0},
        {"stretched both ways: shrunk into the room", 0x30 | 0xC0, 30, 30, Teal, 0, 0, 0, 0, 144},
        {"small, right and bottom", 0x20 | 0x80, 5, 4, Teal, 7, 8, 0, 0, 20},
        {"small, right, stretched height", 0x20 | 0xC0, 5, 4, Teal, 7, 0, 0, 0, 60},
    };
    for (const Case &c : cases) {
        HBITMAP image = ColorBitmap(c.bw, c.bh, c.color);
        VertRec rec = Rec("v", kShown | VertOwnLook | 0x200 | c.look | 7);
        rec.image = reinterpret_cast<uintptr_t>(image);
        ZapVerts(graph);
        Vert *v = nullptr;
        ASSERT_EQ(NewVert(&v, &rec, graph), 0);
        Lay();
        ASSERT_EQ(Render(Request()), 0);
        POINT p = BoxOf(v);
        int left = p.x + 4, top = p.y + 4; // the content room, 12 x 12
        if (c.count) {
            EXPECT_EQ(canvas.Count(p.x, p.y, p.x + 20, p.y + 20, 0x123456), c.count) << c.what;
            EXPECT_EQ(canvas.Pixel(left + c.x0, top + c.y0), 0x123456u) << c.what;
        } else {
            for (int j = 0; j < 12; ++j)
                for (int i = 0; i < 12; ++i)
                    ASSERT_EQ(canvas.Pixel(left + i, top + j), Ramp(c.sx0 + i, c.sy0 + j))
                        << c.what << " at " << i << "," << j;
        }
        DeleteBitmap(image);
    }
}

bool RightHalf(int x, int) { return x >= 6; }
COLORREF BlueLeft(int x, int) { return x < 6 ? kBlue : kBlack; }

// The mask is ANDed, then the image ORed: black mask pixels show the image,
// white ones the fill. A one-bit mask keeps its black and white whatever
// text colours the name of another vertex left in the device context.
TEST_F(RenderTest, MaskThenImage) {
    HBITMAP mask = MonoBitmap(12, 12, RightHalf);
    HBITMAP image = ColorBitmap(12, 12, BlueLeft);
    Vert *named = Add("n", kShown | 3); // name in cyan on red, painted first
    VertRec rec = Rec("m", kShown | VertOwnLook | 0x200 | 5);
    rec.mask = reinterpret_cast<uintptr_t>(mask);
    rec.image = reinterpret_cast<uintptr_t>(image);
    Vert *masked = nullptr;
    ASSERT_EQ(NewVert(&masked, &rec, graph), 0);
    ASSERT_EQ(ConVert(named, masked, 1), 1);
    Lay();
    ASSERT_EQ(Render(Request()), 0);
    POINT p = BoxOf(masked);
    EXPECT_EQ(canvas.Count(p.x + 4, p.y + 4, p.x + 10, p.y + 16, kBlue), 72) << "image";
    EXPECT_EQ(canvas.Count(p.x + 10, p.y + 4, p.x + 16, p.y + 16, kGreen), 72) << "fill";
    DeleteBitmap(mask);
    DeleteBitmap(image);
}

// Rows of one level, shown from near its top, its middle and its bottom:
// every box in view is drawn however the level's list is entered.
TEST_F(RenderTest, BoxesOfTheVisibleRowsOfALongLevel) {
    Vert *hub = Add("hub", kShown | kNoContent | 3);
    std::vector<Vert *> column;
    char name[16];
    for (int i = 0; i < 30; ++i) {
        std::snprintf(name, sizeof name, "v%d", i);
        column.push_back(Add(name, kShown | kNoContent | 3));
        ConVert(hub, column.back(), 1);
    }
    Lay();
    for (Vert *v : column) ASSERT_EQ(v->level, column[0]->level);
    for (int32_t first : {1, 12, 26}) {
        Canvas fresh(40, 120);
        RenderRequest r = Request(column[0]->level, first, {0, 0, 40, 120});
        r.hdc = fresh.dc();
        ASSERT_EQ(Render(r), 0);
        int boxes = 0;
        for (Vert *v : column) {
            if (v->row < first || v->row >= first + 3) continue;
            ++boxes;
            int top = (v->row - first) * 40 + 10;
            EXPECT_EQ(fresh.Count(11, top + 1, 29, top + 19, kRed), 18 * 18) << "row " << v->row;
        }
        EXPECT_EQ(fresh.Count(0, 0, 40, 120, kRed), boxes * 18 * 18) << "from row " << first;
        EXPECT_GT(boxes, 0);
    }
}

// Distance of (x, y) from the segment a-b.
double Distance(double x, double y, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

TEST_F(RenderTest, LinksRunBetweenTheAnchorsAndNowhereElse) {
    Vert *a = Add("a", kShown | kNoContent), *b = Add("b", kShown | kNoContent);
    Vert *c = Add("c", kShown | kNoContent), *d = Add("d", kShown | kNoContent);
    ConVert(a, b, 1);
    ConVert(a, c, 1);
    ConVert(b, d, 1);
    ConVert(c, d, 1);
    Lay();
    // Scrolled one level right: a lies left of the area, its links into it
    // are drawn all the same.
    ASSERT_EQ(Render(Request(1, 0)), 0);
    struct Segment {
        double ax, ay, bx, by;
    };
    std::vector<Segment> links;
    for (Vert *v : {a, b, c})
        for (Link *l = v->outFirst; l; l = l->outNext)
            links.push_back({(l->source->level - 1) * 40.0 + 30, l->source->row * 40.0 + 20,
                             (l->target->level - 1) * 40.0 + 10, l->target->row * 40.0 + 20});
    ASSERT_EQ(links.size(), 4u);
    auto inBox = [&](int x, int y) {
        for (Vert *v : {a, b, c, d}) {
            int left = (v->level - 1) * 40 + 10, top = v->row * 40 + 10;
            if (x >= left && x < left + 20 && y >= top && y < top + 20) return true;
        }
        return false;
    };
    int drawn = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.Pixel(x, y) != kBlack || inBox(x, y)) continue;
            double nearest = 1e9;
            for (const Segment &s : links)
                nearest = std::min(nearest, Distance(x, y, s.ax, s.ay, s.bx, s.by));
            EXPECT_LE(nearest, 1.0) << "link pixel off every link at " << x << "," << y;
            ++drawn;
        }
    for (const Segment &s : links) {
        int x = int(s.ax + s.bx) / 2 - 2;
        if (x < 0) x = 2; // the link from the level left of the area
        double y = s.ay + (s.by - s.ay) * (x - s.ax) / (s.bx - s.ax);
        int yi = int(std::lround(y));
        bool onLine = false;
        for (int dy = -1; dy <= 1; ++dy) onLine |= canvas.Pixel(x, yi + dy) == kBlack;
        EXPECT_TRUE(onLine) << "link at x " << x;
    }
    EXPECT_GT(drawn, 40);
}

// A rendering wider than the link geometry's step (8064 pixels) gets the
// whole of a long slanted link, not only the first two steps of it.
TEST_F(RenderTest, LongLinksCrossAWideRenderingWhole) {
    constexpr int kLevels = 450;
    std::vector<Vert *> chain;
    char name[16];
    Vert *a = Add("a", kShown | kNoContent), *b = Add("b", kShown | kNoContent);
    for (int i = 1; i <= kLevels; ++i) {
        std::snprintf(name, sizeof name, "c%d", i);
        chain.push_back(Add(name, kShown | kNoContent));
        ConVert(i == 1 ? a : chain[i - 2], chain.back(), 1);
    }
    ConVert(b, chain.front(), 1);
    ConVert(b, chain.back(), 1); // 450 levels long, from b's row to the chain's
    Lay();
    Vert *t = chain.back();
    ASSERT_EQ(b->level, 0);
    ASSERT_NE(b->row, t->row) << "the long link must be slanted";
    const double ax = b->level * 40 + 30, ay = b->row * 40 + 20;
    const double bx = t->level * 40 + 10, by = t->row * 40 + 20;
    ASSERT_GT(bx - ax, 2 * 8064);

    Canvas wide(18100, 120);
    RenderRequest r = Request(0, 0, {0, 0, 18100, 120});
    r.hdc = wide.dc();
    ASSERT_EQ(Render(r), 0);
    // Between the boxes, at points the first two steps never reach.
    for (int x : {16315, 17035, 17955}) {
        int y = int(std::lround(ay + (by - ay) * (x - ax) / (bx - ax)));
        bool onLine = false;
        for (int dy = -1; dy <= 1; ++dy) onLine |= wide.Pixel(x, y + dy) == kBlack;
        EXPECT_TRUE(onLine) << "long link at x " << x << ", y " << y;
    }
}

// Both links of a leave from the same pixel just right of its box: the one
// drawn last shows there.
TEST_F(RenderTest, HighlightedLinksGoOverPlainOnesWhenThePensDiffer) {
    Vert *a = Add("a", kShown | kNoContent), *b = Add("b", kShown | kNoContent);
    Vert *c = Add("c", kShown | kNoContent);
    ConVert(a, b, 1);
    ConVert(a, c, 1);
    Lay();
    Link *first = a->outFirst; // walked first
    first->flags |= LinkHilite;
    PaneStyle style = DefaultPaneStyle;
    style.colors[17] = kGreen;
    RenderRequest r = Request();
    r.styleRecord = &style;
    ASSERT_EQ(Render(r), 0);
    POINT anchor = {a->level * 40 + 30, a->row * 40 + 20};
    EXPECT_EQ(canvas.Pixel(anchor.x, anchor.y), kGreen);
    for (Link *l = a->outFirst; l; l = l->outNext) EXPECT_EQ(l->paintNext, nullptr);

    // Hidden links are not drawn.
    first->flags &= ~LinkShown;
    ASSERT_EQ(Render(r), 0);
    EXPECT_EQ(canvas.Pixel(anchor.x, anchor.y), kBlack);
}

// Links are found through an index of the levels and rows they can reach,
// built on the first rendering after a layout; when its memory is refused
// every vertex of the levels up to the view is walked instead. Both must
// draw the same pixels, overlaps and highlighted links over plain ones
// included, for views anywhere on graphs of short and long links.
TEST_F(RenderTest, LinksFoundThroughTheReachIndexDrawWhatTheFullWalkDraws) {
    std::mt19937 rng(17);
    std::vector<Vert *> verts;
    char name[16];
    constexpr uint32_t kCount = 240;
    for (uint32_t i = 0; i < kCount; ++i) {
        std::snprintf(name, sizeof name, "v%u", i);
        verts.push_back(Add(name, kShown | kNoContent | (i % 7)));
    }
    for (uint32_t i = 0; i + 1 < kCount; ++i)
        for (uint32_t k = rng() % 4; k > 0; --k) {
            uint32_t span = rng() % 6 == 0 ? 1 + rng() % (kCount - 1 - i) : 1 + rng() % 4;
            if (i + span < kCount) ConVert(verts[i], verts[i + span], 1);
        }
    Lay();
    for (Vert *v : verts)
        for (Link *l = v->outFirst; l; l = l->outNext)
            if (rng() % 5 == 0) l->flags |= LinkHilite;
    PaneStyle style = DefaultPaneStyle;
    style.colors[17] = kGreen;
    style.penWidths[kHiliteLinkPen] = 3;
    const int32_t levels = graph->levelEnd - graph->levelFirst;
    const int32_t rows = graph->rowEnd - graph->rowFirst;
    int drawnViews = 0;
    for (int view = 0; view < 24; ++view) {
        // Every other view just left of and above a vertex, the others anywhere.
        const Vert *target = verts[rng() % kCount];
        RenderRequest r =
            view % 2 ? Request(target->level - int32_t(rng() % 3), target->row - int32_t(rng() % 2))
                     : Request(graph->levelFirst - 1 + int32_t(rng() % (levels + 1)),
                               graph->rowFirst - 1 + int32_t(rng() % (rows + 1)));
        r.styleRecord = view % 4 < 2 ? &style : nullptr;
        Canvas indexed(200, 120), walked(200, 120);
        DropPaintIndex(graph);
        r.hdc = indexed.dc();
        ASSERT_EQ(Render(r), 0);
        ASSERT_NE(IndexesOf(graph)->paintIndex, nullptr);
        // Refuse allocations one after another until the rendering succeeds
        // without the index.
        r.hdc = walked.dc();
        bool withoutIndex = false;
        for (uint32_t nth = 1; nth <= 8 && !withoutIndex; ++nth) {
            DropPaintIndex(graph);
            BlockFailAt(nth);
            int32_t status = Render(r);
            BlockFailAt(0);
            withoutIndex = status == 0 && IndexesOf(graph)->paintIndex == nullptr;
        }
        ASSERT_TRUE(withoutIndex);
        int differing = 0, links = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) {
                differing += indexed.Pixel(x, y) != walked.Pixel(x, y);
                links += indexed.Pixel(x, y) == kBlack || indexed.Pixel(x, y) == kGreen;
            }
        EXPECT_EQ(differing, 0) << "view " << view << " at " << r.originLevel << ","
                                << r.originRow;
        drawnViews += links > 0;
        for (Vert *v : verts)
            for (Link *l = v->outFirst; l; l = l->outNext) ASSERT_EQ(l->paintNext, nullptr);
    }
    EXPECT_GE(drawnViews, 12);
}

TEST_F(RenderTest, NothingIsDrawnOutsideTheRequestedArea) {
    Vert *a = Add("a", kShown | kNoContent | 3), *b = Add("b", kShown | kNoContent | 3);
    ConVert(a, b, 1);
    Lay();
    RenderRequest r = Request();
    r.clipRect = {0, 0, 20, 120}; // through a's box
    ASSERT_EQ(Render(r), 0);
    POINT p = BoxOf(a);
    EXPECT_EQ(canvas.Pixel(p.x + 5, p.y + 5), kRed);
    EXPECT_EQ(canvas.Count(20, 0, 200, 120, kUntouched), 180 * 120);

    r.clipRect = {150, 100, 200, 120}; // no overlap with a smaller drawRect
    r.drawRect = {0, 0, 100, 100};
    Canvas fresh(200, 120);
    r.hdc = fresh.dc();
    ASSERT_EQ(Render(r), 0);
    EXPECT_EQ(fresh.Count(0, 0, 200, 120, kUntouched), 200 * 120);
}

TEST_F(RenderTest, EmptyGraphFillsTheAreaWithTheBackground) {
    ASSERT_EQ(Render(Request(0, 0, {10, 10, 50, 50})), 0);
    EXPECT_EQ(canvas.Count(10, 10, 50, 50, kWhite), 1600);
    EXPECT_EQ(canvas.Count(0, 0, 200, 120, kWhite), 1600);
}

TEST_F(RenderTest, BadRequestsChangeNothing) {
    Add("a", kShown | 3);
    Lay();
    EXPECT_EQ(YacGraph(graph, kCode, 0), E_ARG) << "null request";
    RenderRequest r = Request();
    r.hdc = nullptr;
    EXPECT_EQ(Render(r), E_ARG) << "null device context";
    Pane notAPane = {};
    r = Request();
    r.stylePane = &notAPane;
    EXPECT_EQ(Render(r), E_ARG) << "not a live pane";
    PaneStyle bad = DefaultPaneStyle;
    bad.cellWidth = 300;
    r = Request();
    r.styleRecord = &bad;
    EXPECT_EQ(Render(r), E_ARG) << "style fails the check";
    r = Request();
    DrawObjectFailAt(18);
    EXPECT_EQ(Render(r), E_DRAWOBJ);
    BlockFailAt(1);
    EXPECT_EQ(Render(r), E_MEMORY);
    BlockFailAt(0);
    EXPECT_TRUE(AllUntouched());
    EXPECT_EQ(YacGraph(graph, 12, 0), 0) << "no pane record left behind";
    EXPECT_EQ(YacGraph(nullptr, kCode, reinterpret_cast<intptr_t>(&r)), 0) << "null graph";
}

} // namespace
