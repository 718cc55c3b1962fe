// Repaint of a pane window after changes: what is painted at once, and the
// update region the window is left with. The pane is a real pane window on
// the graph; the repaint entries are called here as the graph model calls
// them, with the flag words set by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "../pane/pane_test_support.h"
#include "canvas.h"
#include "draw_layer.h"
#include "draw_objects.h"
#include "link_paint.h"
#include "pane_paint.h"
#include "pane_record.h"
#include "pane_style.h"
#include "pane_calls.h"
#include "style_objects.h"
#include "test_support.h"
#include "vert.h"
#include "vertex_paint.h"

namespace {

constexpr uint32_t kShown = VertShown | VertPlaced;
constexpr COLORREF kBlack = 0x000000, kRed = 0x0000FF;

// The flag word after a change: now, with the state before in the upper half.
uint32_t Changed(uint32_t before, uint32_t now) { return now | (before << 16); }

struct PaneRepaintTest : PaneTest {
    HWND window = nullptr;
    Pane *pane = nullptr;

    void SetUp() override {
        PaneTest::SetUp();
        pane = Open(PaneRecord(400, 300, WS_POPUP | WS_VISIBLE, nullptr));
        ASSERT_NE(pane, nullptr);
        window = WindowOf(pane);
        ValidateRect(window, nullptr);
    }

    void TearDown() override {
        LinkInvalidationClock = SavedClock;
        DrawObjectFailAt(0);
        PaneTest::TearDown(); // the graph takes its pane window with it
    }

    Vert *Add(const char *name, uint32_t flags) {
        VertRec rec = {};
        std::snprintf(rec.name, sizeof rec.name, "%s", name);
        rec.flags = flags;
        Vert *v = nullptr;
        EXPECT_EQ(NewVert(&v, &rec, graph), 0);
        return v;
    }

    // The layout refreshes the pane; what that invalidated is painted, so
    // that only the repaint under test is left.
    void Lay() {
        ASSERT_EQ(LocVerts(graph), 0);
        UpdateWindow(window);
    }

    ::testing::AssertionResult UpdateIs(const std::vector<RECT> &rects) {
        return UpdateRegionIs(window, rects);
    }

    static TickSource SavedClock;
};

TickSource PaneRepaintTest::SavedClock = LinkInvalidationClock;

RECT BoxOf(const Vert *v) {
    int x = v->level * 40 + 10, y = v->row * 40 + 10;
    return {x, y, x + 20, y + 20};
}

TEST_F(PaneRepaintTest, AHiddenVertexInvalidatesItsBoxAndTab) {
    Vert *v = Add("v", VertShown | VertTab | 3);
    Lay();
    v->rec.flags = Changed(kShown | VertTab | 3, VertPlaced | VertTab | 3);
    RepaintChanged(pane, v, nullptr, 0);
    RECT box = BoxOf(v);
    EXPECT_TRUE(UpdateIs({box, {box.left, box.top - 5, box.left + 6, box.top + 4}}));
}

TEST_F(PaneRepaintTest, ColourAndHighlightChangesRepaintAtOnce) {
    Vert *v = Add("v", VertShown | 3);
    Lay();
    struct Case {
        const char *what;
        uint32_t before, now;
        int force;
        bool painted;
    } cases[] = {
        {"colour", kShown | 3, kShown | 4, 0, true},
        {"highlight", kShown | 3, kShown | VertHilite | 3, 0, true},
        {"bitmaps replaced, names shown", kShown | 3, kShown | 3, 1, false},
        {"bitmaps replaced, bitmaps shown", kShown | VertOwnLook | 0x200, kShown | VertOwnLook | 0x200,
         1, true},
    };
    for (const Case &c : cases) {
        v->rec.flags = Changed(c.before, c.now);
        uint32_t calls = DrawCalls.selectObject;
        RepaintChanged(pane, v, nullptr, c.force);
        // Selecting the frame pen is the first step of any painting here.
        EXPECT_EQ(DrawCalls.selectObject > calls + 2, c.painted) << c.what;
        EXPECT_TRUE(UpdateIs({})) << c.what;
        EXPECT_EQ(pane->hdc, nullptr) << "the pass is closed";
    }
}

TEST_F(PaneRepaintTest, AMessageIgnoresChanges) {
    Vert *v = Add("v", VertShown | 3);
    Lay();
    std::strcpy(pane->text, "busy");
    v->rec.flags = Changed(kShown | 3, VertPlaced | 3);
    RepaintChanged(pane, v, nullptr, 0);
    EXPECT_TRUE(UpdateIs({}));
}

// a -> b along row 0 of the default style: (30, 20) to (50, 20), covered by
// the rectangle of the 1-pixel pen's margin.
struct LinkRepaintTest : PaneRepaintTest {
    Vert *a = nullptr, *b = nullptr;
    Link *link = nullptr;

    void SetUp() override {
        PaneRepaintTest::SetUp();
        a = Add("a", VertShown);
        b = Add("b", VertShown);
        ConVert(a, b, 1);
        Lay();
        ASSERT_TRUE(a->row == 0 && b->row == 0 && a->level == 0 && b->level == 1);
        link = a->outFirst;
        link->scratch = nullptr;
    }
};

TEST_F(LinkRepaintTest, ARemovedLinkInvalidatesItsHullOnly) {
    StageLink(link, nullptr);
    link->flags &= ~LinkShown;
    EXPECT_EQ(RepaintLinksChanged(pane, link), 1) << "polygons invalidated";
    EXPECT_TRUE(UpdateIs({{29, 19, 51, 21}}));
}

TEST_F(LinkRepaintTest, ChangesThatDoNotShowInvalidateNothing) {
    struct Case {
        const char *what;
        uint32_t flags;
    } cases[] = {
        {"highlight changed, pens alike", LinkPlaced | LinkShown | LinkHilite | LinkWasShown},
        {"never shown", LinkPlaced},
        {"not placed", LinkShown},
    };
    for (const Case &c : cases) {
        link->flags = c.flags;
        CellRange cells = {0, 0, 2, 1};
        EXPECT_EQ(InvalidateLinks(link, pane, cells, {0, 0, 400, 300}), kLinksUntouched) << c.what;
        EXPECT_TRUE(UpdateIs({})) << c.what;
    }
}

// Each change is covered by the margin of the pen that drew, or draws, the
// link: a 3-pixel highlighted pen has a margin of 2, the 1-pixel plain pen 1.
TEST_F(LinkRepaintTest, ChangedLinksInvalidateThePolygonOfTheirPen) {
    constexpr uint32_t kWas = LinkWasShown, kWasHi = LinkWasHilite;
    struct Case {
        const char *what;
        int32_t hilitePen;
        uint32_t flags;
        RECT hull; // empty: nothing invalidated
    } cases[] = {
        {"appeared", 1, LinkShown, {29, 19, 51, 21}},
        {"appeared highlighted, no pen", 0, LinkShown | LinkHilite, {}},
        {"disappeared highlighted", 3, kWas | kWasHi, {28, 18, 52, 22}},
        {"highlight went, wider highlight pen", 3, LinkShown | kWas | kWasHi, {28, 18, 52, 22}},
        {"highlight came, same widths, other colour", -1, LinkShown | LinkHilite | kWas,
         {29, 19, 51, 21}},
    };
    for (const Case &c : cases) {
        PaneStyle style = DefaultPaneStyle;
        style.penWidths[3] = c.hilitePen < 0 ? 1 : c.hilitePen;
        if (c.hilitePen < 0) style.colors[17] = 0x00FF00;
        ASSERT_EQ(ApplyStyle(&style, pane), 0);
        link->flags = LinkPlaced | c.flags;
        ValidateRect(window, nullptr);
        RepaintLinksChanged(pane, link);
        if (c.hull.right) EXPECT_TRUE(UpdateIs({c.hull})) << c.what;
        else EXPECT_TRUE(UpdateIs({})) << c.what;
    }
}

TEST_F(LinkRepaintTest, VerticesChangedWithLinksArePaintedAndTakenOutOfTheUpdate) {
    StageLink(link, nullptr);
    link->flags &= ~LinkShown;
    a->rec.flags = Changed(kShown, kShown | VertHilite);
    b->rec.flags = Changed(kShown, VertPlaced);
    a->scratch = b;
    RepaintChanged(pane, a, link, 0);
    // a's box is painted and validated where the link's hull overlapped it;
    // b is hidden and invalidated.
    EXPECT_TRUE(UpdateIs({{30, 19, 50, 21}, BoxOf(b)}));
    a->scratch = nullptr;
}

// Painting holds no drawing object beyond the pane's own, however often.
TEST_F(PaneRepaintTest, RepeatedRepaintsHoldNoObjects) {
    Vert *a = Add("a", VertShown | 3), *b = Add("b", VertShown | VertTab | 4);
    ConVert(a, b, 1);
    Lay();
    uint32_t held = DrawObjectLiveCount();
    uint32_t calls = DrawCalls.selectObject;
    for (int i = 0; i < 10000; ++i) {
        // A highlight coming and going (frame repaint with an eraser pen),
        // then the whole window through its paint message.
        b->rec.flags = Changed(b->rec.flags & 0x7FFF, (b->rec.flags ^ VertHilite) & 0x7FFF);
        RepaintChanged(pane, b, nullptr, 0);
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    }
    EXPECT_EQ(DrawObjectLiveCount(), held);
    EXPECT_GT(DrawCalls.selectObject - calls, 40000u) << "every pass painted";
    EXPECT_TRUE(UpdateIs({}));
    EXPECT_EQ(pane->hdc, nullptr);
}

uint32_t fakeTicks = 0;
uint32_t SlowClock() { return fakeTicks += 1; }

TEST_F(PaneRepaintTest, ManyRemovedLinksFallBackToTheWholePane) {
    Vert *hub = Add("hub", VertShown);
    char name[16];
    for (int i = 0; i < 400; ++i) {
        std::snprintf(name, sizeof name, "v%d", i);
        ConVert(hub, Add(name, VertShown), 1);
    }
    Lay();
    Link *chain = nullptr;
    for (Link *l = hub->outFirst; l; l = l->outNext) chain = StageLink(l, chain);
    for (Link *l = chain; l; l = static_cast<Link *>(l->scratch)) l->flags &= ~LinkShown;
    // Each link costs a millisecond: the budget of 150 runs out.
    LinkInvalidationClock = SlowClock;
    CellRange cells = {0, 0, 10, 8};
    RECT client; // the column of vertices gives the pane a vertical bar
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(InvalidateLinks(chain, pane, cells, {0, 0, 400, 300}), kLinksWholePane);
    EXPECT_TRUE(UpdateIs({client}));

    // A polygon region that cannot be made also gives the whole pane.
    LinkInvalidationClock = SavedClock;
    ValidateRect(window, nullptr);
    DrawObjectFailAt(1);
    EXPECT_EQ(InvalidateLinks(chain, pane, cells, {0, 0, 400, 300}), kLinksWholePane);
    EXPECT_TRUE(UpdateIs({client}));
}

// A pane with a message shows it, top-left on the background, instead of
// the graph.
TEST_F(PaneRepaintTest, TheMessageIsPaintedInsteadOfTheGraph) {
    Add("v", VertShown | 3);
    Lay();
    std::strcpy(pane->text, "Busy");
    Canvas canvas(60, 60);
    ASSERT_EQ(BeginDraw(canvas.dc(), pane), 1);
    PaintPaneArea(pane, {0, 0, 60, 60});
    EndDraw(pane, 0);
    int text = canvas.Count(0, 0, 60, 20, kBlack);
    EXPECT_GT(text, 0) << "the message in the inverse of the background";
    EXPECT_EQ(canvas.Count(0, 0, 60, 60, kRed), 0) << "no vertex box";
    EXPECT_EQ(canvas.Count(0, 20, 60, 60, 0xFFFFFF), 60 * 40) << "one line, at the top";
}

TEST_F(PaneRepaintTest, MeasureTextInThePanesFont) {
    int32_t size = MeasureText("Wide text", pane);
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, pane->font);
    SIZE want;
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Wide text", 9, &want));
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    EXPECT_EQ(size, (want.cy << 16) | want.cx);
    EXPECT_GT(want.cx, 0);
    EXPECT_EQ(MeasureText(nullptr, pane), 0);
    pane->hwnd = nullptr;
    EXPECT_EQ(MeasureText("x", pane), 0) << "no window, no device context";
    pane->hwnd = window;
}

// The frame of a vertex whose highlight went: the 4-pixel frame gives way to
// the 1-pixel one and a 3-pixel ring of fill colour, corners included (a
// wide pen rounds them); the interior stays.
TEST(RepaintVertexFrame, ThinnerFrameUncoversARingOfFill) {
    Canvas canvas(40, 40);
    Pane pane = {};
    pane.curBrush = pane.curPen = pane.curFont = pane.curTextColor = kSlotNotCached;
    ASSERT_EQ(ApplyStyle(nullptr, &pane), 0);
    Vert v = {};
    std::strcpy(v.rec.name, "v");
    v.rec.flags = kShown | VertOwnLook | VertHilite | 3;
    ASSERT_EQ(BeginDraw(canvas.dc(), &pane), 1);
    PaintVertex(&pane, &v, 0);
    v.rec.flags = Changed(kShown | VertOwnLook | VertHilite | 3, kShown | VertOwnLook | 3);
    // The interior marked, to see that the frame repaint leaves it alone.
    SetPixel(canvas.dc(), 20, 20, 0x00FF00);
    RepaintVertexFrame(&v, &pane);
    EndDraw(&pane, 0);
    // The box is (10, 10)-(30, 30): its 1-pixel frame, then the ring.
    EXPECT_EQ(canvas.Count(10, 10, 30, 30, kBlack), 4 * 19) << "the plain frame only";
    EXPECT_EQ(canvas.Count(11, 11, 29, 29, kRed), 18 * 18 - 1);
    for (POINT corner : {POINT{11, 11}, POINT{28, 11}, POINT{11, 28}, POINT{28, 28}})
        EXPECT_EQ(canvas.Pixel(corner.x, corner.y), kRed) << corner.x << "," << corner.y;
    EXPECT_EQ(canvas.Pixel(20, 20), 0x00FF00u);
    ReleaseStyleObjects(&pane);
}

TEST(RepaintVertexFrame, NothingWhenFramesLookAlike) {
    Canvas canvas(40, 40);
    Pane pane = {};
    PaneStyle style = DefaultPaneStyle;
    style.penWidths[1] = style.penWidths[0];
    style.colors[17] = style.colors[16] ^ 0xFFFFFF;
    ASSERT_EQ(ApplyStyle(&style, &pane), 0);
    Vert v = {};
    v.rec.flags = Changed(kShown | 3, kShown | VertHilite | 3);
    ASSERT_EQ(BeginDraw(canvas.dc(), &pane), 1);
    RepaintVertexFrame(&v, &pane);
    EndDraw(&pane, 0);
    EXPECT_EQ(canvas.Count(0, 0, 40, 40, kUntouched), 1600);
    ReleaseStyleObjects(&pane);
}

} // namespace
