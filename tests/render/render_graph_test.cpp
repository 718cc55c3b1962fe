// Rendering into a host's device context (YacGraph code 18), as only the
// Windows device context has it: the host's selected objects and clip
// region, a moved viewport origin, panes that lend their style, and
// handles that are not what they claim.
#include <gtest/gtest.h>

#include "../pane/pane_test_support.h"
#include "library.h"
#include "pane_record.h"
#include "pane_style.h"
#include "render_fixture.h"
#include "style_objects.h"
#include "window_classes.h"

namespace {

// A real pane window on the graph, whose style and drawing objects a
// rendering may borrow: only live panes may lend them.
struct StylePane {
    int32_t savedStatus = InitStatus;
    Pane *pane = nullptr;
    StylePane(Graph *graph, const PaneStyle *style) {
        EXPECT_EQ(RegisterClasses(Self()), 0);
        NewPaneRec rec = PaneRecord(100, 100, WS_POPUP, nullptr);
        EXPECT_EQ(NewPane(&pane, &rec, graph), 0);
        if (pane && style) {
            EXPECT_EQ(SetPane(pane, style), 0);
        }
    }
    ~StylePane() {
        DelPane(pane);
        UnregisterClasses(Self());
        InitStatus = savedStatus;
    }
};

TEST_F(RenderTest, BitmapsThatCannotBeReadAreSkipped) {
    HBITMAP image = ColorBitmap(4, 4, Teal);
    VertRec rec = Rec("v", kShown | VertOwnLook | 0x200 | 3);
    rec.image = reinterpret_cast<uintptr_t>(image);
    rec.mask = 0x1234; // not a bitmap
    Vert *v = nullptr;
    ASSERT_EQ(NewVert(&v, &rec, graph), 0);
    Lay();
    ASSERT_EQ(Render(Request()), 0);
    POINT p = BoxOf(v);
    EXPECT_EQ(canvas.Count(p.x, p.y, p.x + 20, p.y + 20, kRed | 0x123456), 16) << "image drawn";
    DeleteObject(image);
}

// Logical coordinates left of and above the origin: the partly visible
// cell there is drawn.
TEST_F(RenderTest, HostContextWithAMovedViewportOrigin) {
    Vert *a = Add("a", kShown | kNoContent | 3);
    Lay();
    POINT was;
    SetViewportOrgEx(canvas.dc(), 50, 50, &was);
    // a's box is at logical (-30, 10)-(-10, 30), device (20, 60)-(40, 80).
    ASSERT_EQ(Render(Request(a->level + 1, a->row, {-20, -50, 150, 70})), 0);
    SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
    EXPECT_EQ(canvas.Pixel(35, 70), kRed);
    EXPECT_EQ(canvas.Pixel(39, 70), kBlack) << "the box's right frame";
    EXPECT_EQ(canvas.Pixel(25, 70), kUntouched) << "outside the area";
    EXPECT_EQ(canvas.Pixel(30, 65), kRed) << "cut at the area's left edge";
}

// Whether the device context has a clip region, and exactly that rectangle.
bool ClipIs(HDC dc, const RECT &r) {
    HRGN clip = CreateRectRgn(0, 0, 0, 0), expected = CreateRectRgnIndirect(&r);
    bool same = GetClipRgn(dc, clip) == 1 && EqualRgn(clip, expected);
    DeleteObject(clip);
    DeleteObject(expected);
    return same;
}

// The host's objects and clip region come back, and none of the objects
// made for the call (or lent by a pane) stays selected; the drawing itself
// leaves the context in TRANSPARENT mode, while a rendering that finds no
// cell of the graph in its area leaves mode and colours as they were.
TEST_F(RenderTest, TheHostsObjectsAndClipComeBack) {
    Vert *a = Add("a", kShown | 3);
    Lay();
    HDC dc = canvas.dc();
    HBRUSH brush = CreateSolidBrush(0x112233);
    HPEN pen = CreatePen(PS_SOLID, 3, 0x445566);
    HFONT font = CreateFontA(30, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "");
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    HGDIOBJ oldFont = SelectObject(dc, font);
    IntersectClipRect(dc, 0, 0, 150, 100);

    StylePane stylePane(graph, nullptr);
    ASSERT_NE(stylePane.pane, nullptr);
    struct Case {
        bool borrow;
        int32_t originLevel; // far right of the graph: no cell in the area
        int mode;
    } cases[] = {{false, a->level, TRANSPARENT},
                 {true, a->level, TRANSPARENT},
                 {false, a->level + 100, OPAQUE}};
    for (const Case &c : cases) {
        SetTextColor(dc, 0x123456);
        SetBkColor(dc, 0x654321);
        SetBkMode(dc, OPAQUE);
        RenderRequest r = Request(c.originLevel, a->row);
        if (c.borrow) r.stylePane = stylePane.pane;
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(Render(r), 0);
        EXPECT_EQ(DrawObjectLiveCount(), objectsAtStart + 23) << "only the style pane's";
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
        EXPECT_EQ(GetBkMode(dc), c.mode);
        if (c.mode == OPAQUE) {
            EXPECT_EQ(GetTextColor(dc), 0x123456u);
            EXPECT_EQ(GetBkColor(dc), 0x654321u);
        }
        EXPECT_TRUE(ClipIs(dc, {0, 0, 150, 100}));
    }
    EXPECT_EQ(canvas.Pixel(160, 50), kUntouched) << "the host's clip held";
    SelectClipRgn(dc, nullptr);
    ASSERT_EQ(Render(Request()), 0);
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, none), 0) << "a context without a clip region gets none back";
    DeleteObject(none);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(brush);
    DeleteObject(pen);
    DeleteObject(font);
}

// The copy of the host's clip region is a drawing object like any other:
// when it cannot be made, the area is drawn unclipped and the host keeps
// its own clip.
TEST_F(RenderTest, WithoutACopyOfTheHostsClipTheAreaIsDrawnUnclipped) {
    Vert *a = Add("a", kShown | kNoContent | 3);
    Lay();
    StylePane stylePane(graph, nullptr);
    ASSERT_NE(stylePane.pane, nullptr);
    HDC dc = canvas.dc();
    IntersectClipRect(dc, 0, 0, 150, 100);
    // An area that ends inside a's box, which starts at x 10.
    RenderRequest r = Request(0, 0, {0, 0, 15, 120});
    r.stylePane = stylePane.pane; // so that the copy is the call's only new object
    ASSERT_EQ(Render(r), 0);
    EXPECT_EQ(canvas.Pixel(BoxOf(a).x + 10, BoxOf(a).y + 5), kUntouched) << "cut at the area";
    DrawObjectFailAt(1);
    ASSERT_EQ(Render(r), 0);
    DrawObjectFailAt(0);
    EXPECT_EQ(canvas.Pixel(BoxOf(a).x + 10, BoxOf(a).y + 5), kRed) << "drawn, unclipped";
    EXPECT_TRUE(ClipIs(dc, {0, 0, 150, 100}));
    SelectClipRgn(dc, nullptr);
}

TEST_F(RenderTest, AStylePaneLendsItsStyleAndObjects) {
    Add("a", kShown | 3);
    Lay();
    PaneStyle style = DefaultPaneStyle;
    style.colors[16] = 0x00C0FFEE & 0xFFFFFF;
    StylePane stylePane(graph, &style);
    ASSERT_NE(stylePane.pane, nullptr);
    YacPane(stylePane.pane, YacPaneSetText, reinterpret_cast<intptr_t>("a message of the pane, not of its style"));
    PaneStyle bad = DefaultPaneStyle;
    bad.cellWidth = 300;
    RenderRequest r = Request();
    r.stylePane = stylePane.pane;
    r.styleRecord = &bad; // ignored
    ASSERT_EQ(Render(r), 0);
    EXPECT_EQ(canvas.Pixel(0, 0), style.colors[16]);
    EXPECT_EQ(canvas.Pixel(11, 11), kRed) << "the graph is drawn";
}

TEST_F(RenderTest, AStalePaneHandleLendsNothing) {
    Add("a", kShown | 3);
    Lay();
    Pane *gone;
    {
        StylePane stylePane(graph, nullptr);
        gone = stylePane.pane;
    }
    RenderRequest r = Request();
    r.stylePane = gone;
    EXPECT_EQ(Render(r), E_ARG);
    EXPECT_TRUE(AllUntouched());
}

// Only a device context can be checked: anything else given as one is
// drawn on to no effect.
TEST_F(RenderTest, NotADeviceContextDrawsNothing) {
    Add("a", kShown | 3);
    Lay();
    RenderRequest r = Request();
    r.hdc = reinterpret_cast<void *>(0x4321);
    EXPECT_EQ(Render(r), 0);
    EXPECT_TRUE(AllUntouched());
}

} // namespace
