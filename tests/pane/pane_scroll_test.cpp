// Scrolling real pane windows: the scroll bars read back from the window
// after layouts of known graphs, steps, thumbs, keys and ScrollTo.
#include "pane_record.h"
#include "pane_style.h"
#include "pane_scroll.h"
#include "pane_test_support.h"
#include "window_classes.h"

namespace {

struct PaneScrollTest : PaneTest {
    // The paint rectangles a pane window was asked to paint.
    static std::vector<RECT> painted;
    static WNDPROC paneProc;
    // Runs in place of the pane's procedure. On WM_PAINT it keeps the update rectangle before
    // forwarding, because once the pane has painted, the update region is empty.
    static LRESULT CALLBACK Spy(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_PAINT) painted.push_back(UpdateRectOf(w));
        return CallWindowProcA(paneProc, w, m, wp, lp);
    }
    // Clears earlier records and installs Spy. The replaced procedure is kept in paneProc so Spy
    // can forward to it, and the test puts it back when it is done.
    void SpyOn(HWND w) {
        painted.clear();
        paneProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Spy)));
    }
    // The flags are added to the default style and take effect through SetPane, after the window
    // already exists.
    Pane *StyledPane(int32_t cx, int32_t cy, uint32_t flags) {
        Pane *pane = Open(cx, cy);
        PaneStyle style = DefaultPaneStyle;
        style.flags |= flags;
        EXPECT_EQ(SetPane(pane, &style), 0);
        return pane;
    }
};
std::vector<RECT> PaneScrollTest::painted;
WNDPROC PaneScrollTest::paneProc = nullptr;

// Lets tests compare RECT values field by field. It sits in the unnamed namespace next to the
// tests that compare RECTs.
bool operator==(const RECT &a, const RECT &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Levels are 40 pixels wide, so a 200-pixel pane shows five whole levels. Ten levels then give a
// range of 0 to 5: at position 5, levels 5 to 9 fill the view.
TEST_F(PaneScrollTest, RangeShowsTheLastWholeCells) {
    Pane *pane = Open(200, 200);
    HWND w = WindowOf(pane);
    SCROLLINFO h = ScrollInfoOf(w, SB_HORZ);
    EXPECT_EQ(h.nMin, h.nMax) << "an empty graph has no bars";
    MakeChain(10); // the layout refreshes the pane
    h = ScrollInfoOf(w, SB_HORZ);
    EXPECT_EQ(h.nMin, 0);
    EXPECT_EQ(h.nMax, 5) << "10 levels, 5 whole ones in 200 pixels";
    EXPECT_EQ(h.nPos, 0);
    SCROLLINFO v = ScrollInfoOf(w, SB_VERT);
    EXPECT_EQ(v.nMin, v.nMax) << "one row fits";
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_LT(client.bottom, 200) << "the horizontal bar takes its height";

    // A message text empties the bars and puts the horizontal position back to 0, though the graph
    // still has ten levels.
    EXPECT_EQ(YacPane(pane, YacPaneSetText, reinterpret_cast<intptr_t>("busy")), 0);
    h = ScrollInfoOf(w, SB_HORZ);
    EXPECT_EQ(h.nMin, h.nMax) << "a message text empties the bars";
    EXPECT_EQ(pane->hPos, 0);
}

// Each case opens a fresh pane scrolled to row `from`, sends one vertical scroll code, and expects
// row `to` in both the pane and its bar. With rows 40 pixels high, 320 pixels show 8 rows and 80
// show 2.
TEST_F(PaneScrollTest, StepsPagesAndEnds) {
    MakeColumn(20);
    struct Case {
        int height;
        WPARAM code;
        int32_t from, to;
    } cases[] = {
        {320, SB_PAGEDOWN, 0, 6},  // 8 visible rows page by 6
        {80, SB_PAGEDOWN, 0, 1},   // 2 visible rows page by 1
        {320, SB_PAGEUP, 10, 4},
        {320, SB_LINEDOWN, 0, 1},
        {320, SB_LINEUP, 0, 0},
        {320, SB_BOTTOM, 0, 12},   // 20 rows, 8 visible
        {320, SB_TOP, 7, 0},
        {320, SB_PAGEDOWN, 10, 12}, // stops at the end
        {320, 9, 3, 3},            // no step
    };
    // Page up from 10 moves by 6 to 4. Page down from 10 would reach 16, but 20 rows less 8
    // visible caps it at 12.
    for (const Case &c : cases) {
        Pane *pane = Open(200, c.height);
        HWND w = WindowOf(pane);
        // The cell argument carries the row in the high 16 bits and the level in the low 16, so
        // `from << 16` is row `from` on level 0.
        ASSERT_EQ(YacPane(pane, YacPaneScrollToCell, c.from << 16), 0);
        SendMessageA(w, WM_VSCROLL, c.code, 0);
        EXPECT_EQ(pane->vPos, c.to) << c.height << " code " << c.code;
        EXPECT_EQ(ScrollInfoOf(w, SB_VERT).nPos, c.to);
        DelPane(pane);
    }
}

// In a 200-pixel pane with 40-pixel levels, a one-level step scrolls the picture and paints only
// the uncovered 40-pixel strip. A page of 3 levels uncovers 120 pixels. The jump from 4 to the
// end, 25 (30 levels less 5 visible), moves 21 levels, more than the view, so the whole client
// area is painted.
TEST_F(PaneScrollTest, SmallStepsScrollLargeOnesRepaintAll) {
    MakeChain(30);
    Pane *pane = Open(200, 200);
    HWND w = WindowOf(pane);
    RECT client;
    GetClientRect(w, &client);
    // Paints whatever creation left invalid, so the spy sees only paints caused by the scrolls.
    UpdateWindow(w);
    SpyOn(w);
    SendMessageA(w, WM_HSCROLL, SB_LINERIGHT, 0);
    // The pane has already painted when SendMessageA returns, so the record is there to check.
    ASSERT_EQ(painted.size(), 1u);
    // The doubled parentheses keep the commas of the braced RECT from splitting the macro's
    // argument.
    EXPECT_TRUE((painted[0] == RECT{160, 0, 200, client.bottom})) << "the strip uncovered";
    painted.clear();
    SendMessageA(w, WM_HSCROLL, SB_PAGERIGHT, 0); // 3 of 5 levels
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE((painted[0] == RECT{80, 0, 200, client.bottom}));
    painted.clear();
    SendMessageA(w, WM_HSCROLL, SB_BOTTOM, 0); // 21 levels
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(painted[0] == client) << "larger than the view: the whole pane";
    EXPECT_EQ(pane->hPos, 25);
    // Puts the pane's own procedure back before the fixture deletes the graph and its pane.
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(paneProc));
}

// One level right moves the picture 40 pixels. Without StyleScrollClip the child at x 50 moves
// with it to 10; with the flag it stays at 50.
TEST_F(PaneScrollTest, ClippedScrollKeepsChildWindows) {
    MakeChain(30);
    for (uint32_t clip : {0u, StyleScrollClip}) {
        Pane *pane = StyledPane(200, 200, clip);
        HWND w = WindowOf(pane);
        HWND child = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 50, 50, 20, 20, w,
                                   nullptr, Self(), nullptr);
        SendMessageA(w, WM_HSCROLL, SB_LINERIGHT, 0);
        RECT r;
        GetWindowRect(child, &r);
        // Converts the child's screen rectangle, read as two POINTs, into the pane's client
        // coordinates.
        MapWindowPoints(nullptr, w, reinterpret_cast<POINT *>(&r), 2);
        EXPECT_EQ(r.left, clip ? 50 : 10) << "clip " << clip;
        DelPane(pane);
    }
}

// The thumb position rides in the high word of wParam. Without StyleThumbTrack only
// SB_THUMBPOSITION moves the pane, to 9. With the flag, the track message already moves it to 7
// and the final position message leaves it there.
TEST_F(PaneScrollTest, ThumbMovesWhileDraggedOnlyWithThumbTrack) {
    MakeChain(30);
    for (uint32_t track : {0u, StyleThumbTrack}) {
        Pane *pane = StyledPane(200, 200, track);
        HWND w = WindowOf(pane);
        SendMessageA(w, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 7), 0);
        EXPECT_EQ(pane->hPos, track ? 7 : 0);
        SendMessageA(w, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9), 0);
        EXPECT_EQ(pane->hPos, track ? 7 : 9);
        DelPane(pane);
    }
}

// Thumb positions are 16 bits: they name the position of the range with
// those low bits, also below 0.
TEST_F(PaneScrollTest, ThumbReachesPositionsBelowZero) {
    // Centring c0 with five levels visible makes the range -2 to 5, so a 16-bit thumb value must
    // be mapped back into it.
    MakeChain(10);
    Pane *pane = Open(200, 200);
    HWND w = WindowOf(pane);
    ASSERT_EQ(YacPane(pane, YacPaneCentreVert, reinterpret_cast<intptr_t>(Named("c0"))), 0);
    EXPECT_EQ(ScrollInfoOf(w, SB_HORZ).nMin, -2);
    SendMessageA(w, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
    EXPECT_EQ(pane->hPos, 3);
    // 0xFFFF shares its low 16 bits with -1, which lies in the range, so the pane lands on -1
    // rather than on 65535.
    SendMessageA(w, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0xFFFF), 0);
    EXPECT_EQ(pane->hPos, -1);
}

// Each key is handled inside WM_KEYDOWN. Right moves one level, left undoes it, and a letter key
// leaves the position alone.
TEST_F(PaneScrollTest, KeysHaveMovedWhenTheKeyMessageReturns) {
    MakeChain(10);
    Pane *pane = Open(200, 200);
    HWND w = WindowOf(pane);
    SendMessageA(w, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(pane->hPos, 1);
    SendMessageA(w, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageA(w, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(pane->hPos, 1);
    SendMessageA(w, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(pane->hPos, 1);
}

// With StyleScrollFocus the pane keeps its bars disabled while another window has the focus, yet
// the range still follows the layout.
TEST_F(PaneScrollTest, ScrollFocusKeepsBarsOffWithoutTheFocus) {
    HWND other = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 300, 0, 50, 50, nullptr,
                               nullptr, Self(), nullptr);
    Pane *pane = StyledPane(200, 200, StyleScrollFocus);
    HWND w = WindowOf(pane);
    // Disabling a bar that is disabled already reports no change.
    auto disabled = [w] {
        // A nonzero result means the bar was enabled, so it is re-enabled and the probe leaves the
        // bar's state as it found it.
        bool changed = EnableScrollBar(w, SB_HORZ, ESB_DISABLE_BOTH);
        if (changed) EnableScrollBar(w, SB_HORZ, ESB_ENABLE_BOTH);
        return !changed;
    };
    // The focus moves to another top-level window first, so the layout below changes the range
    // while the pane is unfocused.
    SetFocus(other);
    MakeChain(10); // the range changes while the pane lacks the focus
    EXPECT_EQ(ScrollInfoOf(w, SB_HORZ).nMax, 5);
    EXPECT_TRUE(disabled());
    SetFocus(w);
    EXPECT_FALSE(disabled());
    SetFocus(other);
    EXPECT_TRUE(disabled());
    DestroyWindow(other);
}

TEST_F(PaneScrollTest, ScrollToCellsAndCentring) {
    Pane *pane = Open(200, 200);
    HWND w = WindowOf(pane);
    // On an empty graph both requests fail with E_EMPTY before their arguments are looked at.
    EXPECT_EQ(YacPane(pane, YacPaneScrollToCell, 0), E_EMPTY);
    EXPECT_EQ(YacPane(pane, YacPaneCentreVert, 0), E_EMPTY);
    MakeChain(10);
    VertRec rec = Rec("loose");
    Vert *loose = nullptr;
    ASSERT_EQ(NewVert(&loose, &rec, graph), 0);
    // The chain has levels 0 to 9 on row 0 only, so level 10, the low-bits value 0xFFFF and row 1
    // all lie outside it.
    EXPECT_EQ(YacPane(pane, YacPaneScrollToCell, 10), E_ARG) << "level levelEnd";
    EXPECT_EQ(YacPane(pane, YacPaneScrollToCell, 0xFFFF), E_ARG);
    EXPECT_EQ(YacPane(pane, YacPaneScrollToCell, 1 << 16), E_ARG) << "row rowEnd";
    // A null vertex is an argument error. A vertex added after the layout has no place, so it
    // gives E_UNPLACED.
    EXPECT_EQ(YacPane(pane, YacPaneCentreVert, 0), E_ARG);
    EXPECT_EQ(YacPane(pane, YacPaneCentreVert, reinterpret_cast<intptr_t>(loose)), E_UNPLACED);

    // Scrolling level 9 to the left edge goes past the old maximum of 5, so the range grows to 9
    // instead of the position being clamped.
    ASSERT_EQ(YacPane(pane, YacPaneScrollToCell, 9), 0);
    EXPECT_EQ(YacPane(pane, YacPaneViewport, 0), 9) << "the last level leftmost";
    SCROLLINFO h = ScrollInfoOf(w, SB_HORZ);
    EXPECT_EQ(h.nMax, 9) << "the range widens to the position";
    EXPECT_EQ(h.nPos, 9);

    // Centring level 0 among five visible levels needs two levels to its left, so the position and
    // the range's minimum both become -2.
    ASSERT_EQ(YacPane(pane, YacPaneCentreVert, reinterpret_cast<intptr_t>(Named("c0"))), 0);
    EXPECT_EQ(pane->hPos, -2) << "5 visible levels";
    h = ScrollInfoOf(w, SB_HORZ);
    EXPECT_EQ(h.nMin, -2);
    EXPECT_EQ(h.nPos, -2);
    // The viewport result carries the level in its low 16 bits, where -2 reads as 0xFFFE.
    EXPECT_EQ(uint32_t(YacPane(pane, YacPaneViewport, 0)) & 0xFFFF, 0xFFFEu);
    // The graph-wide request takes the same row-high, level-low argument and moves this pane to
    // level 3.
    EXPECT_EQ(YacGraph(graph, YacGraphScrollPanes, (0 << 16) | 3), 0);
    EXPECT_EQ(YacPane(pane, YacPaneViewport, 0), 3);
}

// Changes made through the graph reach the pane's window. Hiding a vertex invalidates its box,
// emptying the graph empties the bars, and copying or moving in a ten-level chain restores the
// range 0 to 5.
TEST_F(PaneScrollTest, GraphChangesReachThePanes) {
    MakeChain(3);
    Pane *pane = Open(200, 200);
    HWND w = WindowOf(pane);
    UpdateWindow(w);
    // Setting c1's flags to 0 hides it. The UpdateWindow just before means any invalid area must
    // come from this call.
    YacVert(Named("c1"), YacVertSetFlags, 0);
    EXPECT_NE(UpdateRectOf(w).right, 0) << "a vertex hidden is repainted through its box";
    UpdateWindow(w);
    ZapVerts(graph);
    EXPECT_EQ(ScrollInfoOf(w, SB_HORZ).nMax, 0);
    EXPECT_EQ(YacPane(pane, YacPaneViewport, 0), 0);

    // A drawing moved or copied in is shown from its first cell at once.
    Graph *other = nullptr;
    ASSERT_EQ(NewGraph(&other, 0), 0);
    MakeChain(10, other);
    ASSERT_EQ(YacGraph(other, YacGraphCopyInto, reinterpret_cast<intptr_t>(graph)), 0);
    EXPECT_EQ(ScrollInfoOf(w, SB_HORZ).nMax, 5);
    // Emptied again, so the move fills an empty graph just as the copy did.
    ZapVerts(graph);
    ASSERT_EQ(YacGraph(other, YacGraphMoveInto, reinterpret_cast<intptr_t>(graph)), 0);
    EXPECT_EQ(ScrollInfoOf(w, SB_HORZ).nMax, 5);
    DelGraph(other);

    // A selection repaints and paints at once.
    UpdateWindow(w);
    SelectRequest request = {SelDownAll | SelRule(SelRuleSet, SelVertHilite), Named("c0"),
                             nullptr, 0, nullptr};
    // The expected 10 is one per vertex of the chain.
    EXPECT_EQ(YacGraph(graph, YacGraphSelect, reinterpret_cast<intptr_t>(&request)), 10);
    EXPECT_EQ(UpdateRectOf(w).right, 0) << "painted at once";
}

} // namespace
