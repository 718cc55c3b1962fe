// Panes and their windows: NewPane and its checks, host-created panes with
// graphs of their own, destruction with the window or the graph, the pane
// calls, EnumPanes and moving a pane to another graph.
#include <cstring>
#include <thread>

#include "draw_objects.h"
#include "graph.h"
#include "graph_indexes.h"
#include "link_reach.h"
#include "pane_record.h"
#include "pane_style.h"
#include "pane_test_support.h"
#include "window_classes.h"

namespace {

// Walks the top-level windows of class BrdNewpClass with FindWindowExA, each search starting after
// the last window found; a failed NewPane must leave this at 0.
int NewpWindows() {
    int count = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, "BrdNewpClass", nullptr); w;
         w = FindWindowExA(nullptr, w, "BrdNewpClass", nullptr))
        ++count;
    return count;
}

// The pane count comes back through YacGraph as an intptr_t and is narrowed here for the
// comparisons.
uint32_t PaneCount(Graph *g) { return uint32_t(YacGraph(g, YacGraphPaneCount, 0)); }

using PaneObjectsTest = PaneTest;

// Each bad record must return its status, set out to null, leave the record byte for byte as it
// was, and make neither a pane nor a window. The first six give E_ARG; the last two give E_WINDOW.
TEST_F(PaneObjectsTest, NewPaneRefusesBadRecordsAndMakesNothing) {
    HWND plain = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, Self(),
                               nullptr);
    ASSERT_NE(plain, nullptr);
    struct Case {
        const char *what;
        uint32_t options, style;
        void *parent;
        bool instance;
        int32_t status;
    } cases[] = {
        {"popup and child", 0, WS_POPUP | WS_CHILD, nullptr, true, E_ARG},
        {"parent no window", 0, WS_POPUP, reinterpret_cast<void *>(0x1234), true, E_ARG},
        {"null instance", 0, WS_POPUP, nullptr, false, E_ARG},
        {"mdi without WS_CHILD", 1, WS_VISIBLE, plain, true, E_ARG},
        {"mdi with bit 0", 1, WS_CHILD | 1, plain, true, E_ARG},
        {"mdi without parent", 1, WS_CHILD, nullptr, true, E_ARG},
        {"child without parent", 0, WS_CHILD, nullptr, true, E_WINDOW},
        {"mdi parent not a client", 1, WS_CHILD, plain, true, E_WINDOW},
    };
    for (const Case &c : cases) {
        NewPaneRec rec = PaneRecord(100, 100, c.style);
        rec.options = c.options;
        rec.parent = c.parent;
        if (!c.instance) rec.instance = nullptr;
        // A copy taken before the call, compared afterward to show that NewPane wrote nothing back
        // into the caller's record.
        const NewPaneRec before = rec;
        // out starts non-null so the expectation can tell a written null from an untouched value.
        Pane *out = reinterpret_cast<Pane *>(1);
        EXPECT_EQ(NewPane(&out, &rec, graph), c.status) << c.what;
        EXPECT_EQ(out, nullptr) << c.what;
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << c.what << ": record untouched";
        EXPECT_EQ(PaneCount(graph), 0u) << c.what;
        EXPECT_EQ(NewpWindows(), 0) << c.what;
    }
    NewPaneRec rec = PaneRecord(100, 100);
    Pane *out = reinterpret_cast<Pane *>(1);
    EXPECT_EQ(NewPane(&out, nullptr, graph), E_ARG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(NewPane(&out, &rec, nullptr), E_ARG);
    // No failing call above may have sent the host any notice.
    EXPECT_TRUE(Host.heard.empty());
    DestroyWindow(plain);
}

// A host answering -20 to the creation notice makes NewPane return that answer, remove the window
// and keep no pane, with no destroy notice sent. The options word has bit 0 clear, so this is a
// plain popup, and the notice record shows options 0.
TEST_F(PaneObjectsTest, HostRefusingCreationLeavesNoWindowAndNoPane) {
    Host.answerCreated = -20;
    NewPaneRec rec = PaneRecord(120, 90, WS_POPUP);
    rec.options = 0xFFFFFFF0u; // only bit 0 counts
    Pane *out = nullptr;
    EXPECT_EQ(NewPane(&out, &rec, graph), -20);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(NewpWindows(), 0);
    EXPECT_EQ(PaneCount(graph), 0u);
    EXPECT_EQ(Host.Codes(), std::vector<int32_t>{PaneNotifyCreated}) << "no destroy notice";
    EXPECT_EQ(Host.heard[0].wParam, 0u);
    // The notice shows the working record: options cut, scroll styles added,
    // work fields 0.
    const NewPaneRec &seen = Host.noticeRecord;
    EXPECT_EQ(seen.options, 0u);
    // The scroll-bar styles are added to the host's WS_POPUP.
    EXPECT_EQ(seen.winStyle, uint32_t(WS_POPUP | WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(seen.callback, RecordingHost);
    EXPECT_STREQ(seen.title, "pane");
    EXPECT_EQ(seen.cx, 120);
    EXPECT_EQ(seen.status, 0);
    EXPECT_EQ(seen.pane, nullptr);
    EXPECT_EQ(Host.noticeCreate.cx, 120);
    EXPECT_EQ(Host.noticeName, "pane");
}

// YacPaneOfWindow maps the window back to the same handle. Panes made by NewPane report kind 0,
// and CodesButFocus drops focus notices so only creation is compared.
TEST_F(PaneObjectsTest, NewPaneShowsTheHostsGraphUntilDelPane) {
    Pane *pane = Open(200, 100);
    ASSERT_NE(pane, nullptr);
    HWND window = WindowOf(pane);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(YacPane(pane, YacPaneGraph, 0), reinterpret_cast<intptr_t>(graph));
    EXPECT_EQ(YacPane(nullptr, YacPaneOfWindow, reinterpret_cast<intptr_t>(window)),
              reinterpret_cast<intptr_t>(pane));
    EXPECT_EQ(YacPane(pane, YacPaneKind, 0), 0);
    EXPECT_EQ(PaneCount(graph), 1u);
    EXPECT_EQ(Host.CodesButFocus(), std::vector<int32_t>{PaneNotifyCreated});
    EXPECT_EQ(Host.heard[0].pane, pane);
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);

    Host.Clear();
    EXPECT_EQ(DelPane(pane), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Host.CodesButFocus(), std::vector<int32_t>{PaneNotifyDestroyed});
    EXPECT_EQ(PaneCount(graph), 0u) << "the host's graph stays, without the pane";
    // After DelPane the handle is stale: a second DelPane gives E_ARG and YacPaneGraph gives 0.
    EXPECT_EQ(DelPane(pane), E_ARG) << "a stale handle";
    EXPECT_EQ(YacPane(pane, YacPaneGraph, 0), 0);
    EXPECT_EQ(DelPane(nullptr), E_ARG);
}

// Every allocation and every drawing object NewPane needs can fail: the
// status tells which, and nothing is left.
TEST_F(PaneObjectsTest, NewPaneWithoutMemoryOrDrawingObjects) {
    // Baselines taken first; every refused allocation or drawing object must bring both counts
    // back to them.
    const uint32_t blocks = BlockLiveCount(), objects = DrawObjectLiveCount();
    NewPaneRec rec = PaneRecord(100, 100);
    // The pane's pool block, then the table of live panes.
    for (uint32_t nth : {1u, 2u}) {
        Pane *out = nullptr;
        // The nth allocation from here on is refused; 0 turns refusal off again before any check.
        BlockFailAt(nth);
        EXPECT_EQ(NewPane(&out, &rec, graph), E_MEMORY) << nth;
        BlockFailAt(0);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(NewpWindows(), 0);
        EXPECT_EQ(BlockLiveCount(), blocks) << nth;
    }
    // Each of these refused drawing objects gives E_DRAWOBJ, and both the object and the block
    // counts must return, so whatever was made before the refusal is released as well.
    for (uint32_t nth : {1u, 18u, 19u, 23u}) {
        Pane *out = nullptr;
        DrawObjectFailAt(nth);
        EXPECT_EQ(NewPane(&out, &rec, graph), E_DRAWOBJ) << nth;
        DrawObjectFailAt(0);
        EXPECT_EQ(NewpWindows(), 0);
        EXPECT_EQ(DrawObjectLiveCount(), objects) << nth;
        EXPECT_EQ(BlockLiveCount(), blocks) << nth;
    }
    EXPECT_EQ(PaneCount(graph), 0u);
    EXPECT_TRUE(Host.heard.empty()) << "a pane that was never made is not announced";

    // A host-created pane that cannot be made takes its new graph back.
    DrawObjectFailAt(1);
    // A window class that makes its own pane and graph: with the first drawing object refused,
    // creation fails and the block count shows the new graph was freed.
    HWND w = CreateWindowA("BrdPaneClass", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, Self(),
                           nullptr);
    DrawObjectFailAt(0);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(BlockLiveCount(), blocks);
}

// Only the creation block NewPane is making is accepted.
TEST_F(PaneObjectsTest, NewpWindowsAreMadeOnlyByNewPane) {
    // A forged record that names the graph as its pane, carried in an MDICREATESTRUCTA the way an
    // MDI child passes its parameter. Both a null parameter and this block must make CreateWindowA
    // fail, and no pane may join the graph.
    NewPaneRec forged = PaneRecord(50, 50);
    forged.pane = reinterpret_cast<Pane *>(graph);
    MDICREATESTRUCTA block = {};
    block.lParam = reinterpret_cast<LPARAM>(&forged);
    for (void *parameter : {static_cast<void *>(nullptr), static_cast<void *>(&block)}) {
        HWND w = CreateWindowA("BrdNewpClass", "x", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                               Self(), parameter);
        EXPECT_EQ(w, nullptr);
        // Only reached when the expectation already failed, so no stray window outlives the test.
        if (w) DestroyWindow(w);
    }
    EXPECT_EQ(PaneCount(graph), 0u);
}

// For both window classes, a window made directly gets a pane on a new graph flagged
// GraphPaneOwned, holding that one pane and no vertices. Destroying the window frees the graph, so
// the block count returns and the pane handle goes stale.
TEST_F(PaneObjectsTest, HostCreatedPaneOwnsANewGraphThatDiesWithIt) {
    for (const char *name : {"BrdPaneClass", "BrdFifaClass"}) {
        uint32_t blocks = BlockLiveCount();
        HWND window = CreateWindowA(name, "own", WS_OVERLAPPEDWINDOW | WS_BORDER | WS_THICKFRAME,
                                    0, 0, 200, 100, nullptr, nullptr, Self(), nullptr);
        ASSERT_NE(window, nullptr) << name;
        Pane *pane = PaneFromWindow(window);
        ASSERT_NE(pane, nullptr);
        auto *own = reinterpret_cast<Graph *>(YacPane(pane, YacPaneGraph, 0));
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, graph);
        uint32_t flags = 0;
        EXPECT_EQ(GetGraph(own, &flags), 0);
        EXPECT_EQ(flags, GraphPaneOwned);
        EXPECT_EQ(PaneCount(own), 1u);
        EXPECT_EQ(YacGraph(own, YacGraphVertCount, 0), 0);
        LONG style = GetWindowLongA(window, GWL_STYLE);
        // The Fifa pane reports kind 0x80000000 and ends up with WS_DLGFRAME and without the
        // WS_THICKFRAME that was asked for.
        if (std::strcmp(name, "BrdFifaClass") == 0) {
            // The kind word is tested by its bit 31 on both targets.
            EXPECT_EQ(uint32_t(YacPane(pane, YacPaneKind, 0)), 0x80000000u);
            EXPECT_TRUE(style & WS_DLGFRAME);
            EXPECT_FALSE(style & WS_THICKFRAME);
        } else {
            EXPECT_EQ(YacPane(pane, YacPaneKind, 0), 0);
        }
        DestroyWindow(window);
        EXPECT_EQ(BlockLiveCount(), blocks) << name << ": the graph went with its pane";
        EXPECT_EQ(YacPane(pane, YacPaneGraph, 0), 0);
    }
}

TEST_F(PaneObjectsTest, DelGraphDestroysEveryPaneWindowFirst) {
    Pane *a = Open(100, 100), *b = Open(100, 100);
    HWND wa = WindowOf(a), wb = WindowOf(b);
    Host.Clear();
    Graph *doomed = graph;
    // Cleared first so the fixture no longer holds the graph being deleted.
    graph = nullptr;
    // DelGraph destroys every pane window before it returns; each window gives one destroy notice
    // and leaves its handle stale.
    EXPECT_EQ(DelGraph(doomed), 0);
    EXPECT_FALSE(IsWindow(wa));
    EXPECT_FALSE(IsWindow(wb));
    EXPECT_EQ(Host.CodesButFocus(),
              (std::vector<int32_t>{PaneNotifyDestroyed, PaneNotifyDestroyed}));
    EXPECT_EQ(YacPane(a, YacPaneGraph, 0), 0);

    // A pane-owned graph deleted by the host takes its window along, once.
    HWND window = CreateWindowA("BrdPaneClass", "", WS_POPUP, 0, 0, 80, 80, nullptr, nullptr,
                                Self(), nullptr);
    ASSERT_NE(window, nullptr);
    auto *own = reinterpret_cast<Graph *>(YacPane(PaneFromWindow(window), YacPaneGraph, 0));
    // Deleting a pane-owned graph from the host side destroys its window too.
    EXPECT_EQ(DelGraph(own), 0);
    EXPECT_FALSE(IsWindow(window));
}

// The host deletes the graph while it hears that a pane's window goes: the
// deletion ends, and the window's destruction does not touch the record.
TEST_F(PaneObjectsTest, DelGraphFromInsideTheDestroyNoticeEnds) {
    // The host deletes the whole graph while a's destroy notice is being sent; DelPane must still
    // return 0 and a's window must be gone. Testing graph makes the lambda delete only once.
    Pane *a = Open(100, 100);
    Open(100, 100);
    HWND wa = WindowOf(a);
    Graph *doomed = graph;
    Host.during = [&](Pane *pane, int32_t code) {
        if (code == PaneNotifyDestroyed && pane == a && graph) {
            graph = nullptr;
            EXPECT_EQ(DelGraph(doomed), 0);
        }
    };
    EXPECT_EQ(DelPane(a), 0);
    EXPECT_FALSE(IsWindow(wa));
    EXPECT_EQ(graph, nullptr);
}

// A pane window of another thread cannot be destroyed here; its record is
// released all the same and the window is left without a pane.
TEST_F(PaneObjectsTest, DelGraphReleasesAPaneOfAnotherThread) {
    // Manual-reset events: made tells the main thread the pane exists, and done lets the owner
    // thread check and destroy its window after DelGraph. A window can only be destroyed by its
    // own thread, so DelGraph releases the pane record and leaves the window standing; the
    // 10-second waits keep a failure from hanging the run.
    HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    Pane *pane = nullptr;
    Graph *shown = graph;
    std::thread owner([&] {
        NewPaneRec rec = PaneRecord(100, 100);
        EXPECT_EQ(NewPane(&pane, &rec, shown), 0);
        window = WindowOf(pane);
        SetEvent(made);
        WaitForSingleObject(done, 10000);
        EXPECT_EQ(PaneFromWindow(window), nullptr);
        EXPECT_TRUE(DestroyWindow(window));
    });
    WaitForSingleObject(made, 10000);
    ASSERT_NE(window, nullptr);
    graph = nullptr;
    EXPECT_EQ(DelGraph(shown), 0);
    EXPECT_TRUE(IsWindow(window)) << "another thread's window stays";
    EXPECT_EQ(YacPane(pane, YacPaneGraph, 0), 0);
    SetEvent(done);
    owner.join();
    CloseHandle(made);
    CloseHandle(done);
}

// With a null pane, GetPane fills in the default style, whose font matches the stock system font;
// a null output gives E_ARG.
TEST_F(PaneObjectsTest, GetPaneAndSetPane) {
    PaneStyle style;
    EXPECT_EQ(GetPane(nullptr, nullptr), E_ARG);
    ASSERT_EQ(GetPane(nullptr, &style), 0);
    EXPECT_EQ(std::memcmp(&style, &DefaultPaneStyle, sizeof style), 0);
    LOGFONTA system = {};
    GetObjectA(GetStockObject(SYSTEM_FONT), sizeof system, &system);
    EXPECT_STREQ(style.font.lfFaceName, system.lfFaceName);
    EXPECT_EQ(style.font.lfHeight, system.lfHeight);

    MakeChain(10);
    Pane *pane = Open(200, 100);
    HWND window = WindowOf(pane);
    // Scrolling to cell 3 sets the horizontal position that the failed calls below must keep.
    ASSERT_EQ(YacPane(pane, YacPaneScrollToCell, 3), 0);
    const SCROLLINFO scrolled = ScrollInfoOf(window, SB_HORZ);
    uint32_t objects = DrawObjectLiveCount();

    // A cell width of 300 is refused with E_ARG, and the style, the drawing objects and the scroll
    // range all stay as they were.
    PaneStyle bad = DefaultPaneStyle;
    bad.cellWidth = 300;
    EXPECT_EQ(SetPane(pane, &bad), E_ARG);
    PaneStyle now;
    ASSERT_EQ(GetPane(pane, &now), 0);
    EXPECT_EQ(now.cellWidth, 40) << "the old style stays";
    EXPECT_EQ(DrawObjectLiveCount(), objects);
    EXPECT_EQ(ScrollInfoOf(window, SB_HORZ).nPos, scrolled.nPos);
    EXPECT_EQ(ScrollInfoOf(window, SB_HORZ).nMax, scrolled.nMax);
    // With the third drawing object refused, SetPane gives E_DRAWOBJ and leaks no object.
    DrawObjectFailAt(3);
    EXPECT_EQ(SetPane(pane, nullptr), E_DRAWOBJ);
    DrawObjectFailAt(0);
    EXPECT_EQ(DrawObjectLiveCount(), objects);

    // All flag bits set: only 0x70FF0 of them are kept. The wider cells shrink the scroll range,
    // while the position 3 survives.
    PaneStyle wide = DefaultPaneStyle;
    wide.flags = 0xFFFFFFFFu;
    wide.cellWidth = 100;
    wide.boxWidth = 50;
    EXPECT_EQ(SetPane(pane, &wide), 0);
    ASSERT_EQ(GetPane(pane, &now), 0);
    EXPECT_EQ(now.flags, 0x70FF0u);
    EXPECT_EQ(now.cellWidth, 100);
    // Two whole levels of 100 pixels: the range ends at 10 - 2.
    EXPECT_EQ(ScrollInfoOf(window, SB_HORZ).nMax, 8);
    EXPECT_EQ(ScrollInfoOf(window, SB_HORZ).nPos, 3) << "the position stays";
    EXPECT_EQ(DrawObjectLiveCount(), objects);
    EXPECT_EQ(SetPane(nullptr, nullptr), E_ARG);
}

// A 210-pixel window with 40-pixel cells shows five whole levels and part of a sixth. The row end
// rounds the client height up to whole rows, so a client bottom of 61 gives (61 + 39) / 40 = 2.
// With a message text all four bounds are 0, and a minimized window reports state 1.
TEST_F(PaneObjectsTest, IncPaneShowsTheCellsInView) {
    MakeChain(10);
    Pane *pane = Open(210, 100);
    PaneInfo info;
    EXPECT_EQ(IncPane(pane, nullptr), E_ARG);
    EXPECT_EQ(IncPane(nullptr, &info), E_ARG);
    ASSERT_EQ(IncPane(pane, &info), 0);
    RECT client;
    GetClientRect(WindowOf(pane), &client);
    EXPECT_EQ(info.state, 0);
    EXPECT_EQ(info.shownLevel, 0);
    EXPECT_EQ(info.shownLevelEnd, 6) << "five whole levels and a part";
    EXPECT_EQ(info.shownRow, 0);
    EXPECT_EQ(info.shownRowEnd, (client.bottom + 39) / 40);
    YacPane(pane, YacPaneSetText, reinterpret_cast<intptr_t>("note"));
    ASSERT_EQ(IncPane(pane, &info), 0);
    EXPECT_EQ(info.shownLevel | info.shownLevelEnd | info.shownRow | info.shownRowEnd, 0);
    ShowWindow(WindowOf(pane), SW_MINIMIZE);
    ASSERT_EQ(IncPane(pane, &info), 0);
    EXPECT_EQ(info.state, 1);
}

// Globals, because Visit is a plain callback. It records each pane, deletes it whenever
// destroyMine is non-null whichever pane it names, and returns 7 for the pane passed as user.
std::vector<Pane *> visited;
Pane *destroyMine = nullptr;
int32_t BRDAPI Visit(Graph *, Pane *pane, intptr_t user) {
    visited.push_back(pane);
    if (destroyMine) DelPane(pane);
    return pane == reinterpret_cast<Pane *>(user) ? 7 : 0;
}

// A start pane is itself skipped. With 0x100 added to the order, the 7 returned for b ends the
// walk after a and b and becomes the result. The orders 0x10 and 0x80 visit nothing and return 0.
TEST_F(PaneObjectsTest, EnumPanesOrdersStartsAndStops) {
    Pane *a = Open(60, 60), *b = Open(60, 60), *c = Open(60, 60);
    struct Case {
        int32_t order;
        Pane *start;
        intptr_t stopAt;
        std::vector<Pane *> expected;
        int32_t result;
    } cases[] = {
        {EnumPanesForward, nullptr, 0, {a, b, c}, 0},
        {EnumPanesBackward, nullptr, 0, {c, b, a}, 0},
        {EnumPanesForward, a, 0, {b, c}, 0},
        {EnumPanesBackward, b, 0, {a}, 0},
        {EnumPanesForward | 0x100, nullptr, reinterpret_cast<intptr_t>(b), {a, b}, 7},
        {0x10, nullptr, 0, {}, 0},
        {0x80, nullptr, 0, {}, 0},
    };
    for (const Case &k : cases) {
        visited.clear();
        EXPECT_EQ(EnumPanes(graph, k.order, k.start, Visit, k.stopAt), k.result) << k.order;
        EXPECT_EQ(visited, k.expected) << k.order;
    }
    visited.clear();
    // A null callback or a null graph gives 0.
    EXPECT_EQ(EnumPanes(graph, 0, nullptr, nullptr, 0), 0);
    EXPECT_EQ(EnumPanes(nullptr, 0, nullptr, Visit, 0), 0);

    // A start that is no live pane of this graph: another graph's, or gone.
    Graph *other = nullptr;
    ASSERT_EQ(NewGraph(&other, 0), 0);
    // A start pane of another graph visits nothing, and YacGraphNextPane gives 0 for it; once that
    // graph is deleted, the same handle still visits nothing.
    Pane *foreign = Open(60, 60, other);
    EXPECT_EQ(EnumPanes(graph, 0, foreign, Visit, 0), 0);
    EXPECT_EQ(YacGraph(graph, YacGraphNextPane, reinterpret_cast<intptr_t>(foreign)), 0);
    DelGraph(other);
    EXPECT_EQ(EnumPanes(graph, 0, foreign, Visit, 0), 0);
    EXPECT_TRUE(visited.empty());

    // The function may destroy the pane it is given.
    destroyMine = a;
    // Every visited pane is deleted during the walk, yet all three are visited in order and none
    // is left.
    EXPECT_EQ(EnumPanes(graph, 0, nullptr, Visit, 0), 0);
    destroyMine = nullptr;
    EXPECT_EQ(visited, (std::vector<Pane *>{a, b, c}));
    EXPECT_EQ(PaneCount(graph), 0u);
}

// For a pane-owned graph: a move to 0 gives 0, a move to its own graph gives the same handle, and
// a move to the host's graph gives a new handle. The move makes the old handle stale, repoints the
// window, keeps the host value 99 and recomputes the scroll range for the three-level chain.
TEST_F(PaneObjectsTest, MovingTheOnlyPaneOfAPaneOwnedGraph) {
    MakeChain(3);
    uint32_t blocks = BlockLiveCount();
    HWND window = CreateWindowA("BrdPaneClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                nullptr, nullptr, Self(), nullptr);
    ASSERT_NE(window, nullptr);
    Pane *pane = PaneFromWindow(window);
    YacPane(pane, YacPaneSetHostValue, 99);
    EXPECT_EQ(YacPane(pane, YacPaneMove, 0), 0);
    auto *own = reinterpret_cast<Graph *>(YacPane(pane, YacPaneGraph, 0));
    EXPECT_EQ(YacPane(pane, YacPaneMove, reinterpret_cast<intptr_t>(own)),
              reinterpret_cast<intptr_t>(pane));

    auto *moved = reinterpret_cast<Pane *>(YacPane(pane, YacPaneMove, reinterpret_cast<intptr_t>(graph)));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(YacPane(pane, YacPaneGraph, 0), 0) << "the old handle is stale";
    EXPECT_EQ(PaneFromWindow(window), moved);
    EXPECT_EQ(YacPane(moved, YacPaneGraph, 0), reinterpret_cast<intptr_t>(graph));
    EXPECT_EQ(YacPane(moved, YacPaneHostValue, 0), 99);
    EXPECT_EQ(PaneCount(graph), 1u);
    EXPECT_EQ(ScrollInfoOf(window, SB_HORZ).nMax, 0) << "three levels fit";
    DestroyWindow(window);
    EXPECT_EQ(PaneCount(graph), 0u) << "the host's graph stays";
    // The host's graph keeps the index its painting built; only the pane's
    // own graph must be gone.
    DropPaintIndex(graph);
    EXPECT_EQ(BlockLiveCount(), blocks) << "the pane's own graph went with the move";
}

// A host may move the pane while it hears of its creation: NewPane hands
// out the live handle. Once the pane is being destroyed it stays put.
TEST_F(PaneObjectsTest, MovingAPaneWhileTheHostIsToldOfIt) {
    Graph *other = nullptr;
    ASSERT_EQ(NewGraph(&other, 0), 0);
    MakeChain(4, other);
    Pane *movedTo = nullptr;
    // During the creation notice the host moves the pane once, and Open returns the moved handle.
    // During the destroy notice the move gives 0, and the pane leaves with its graph unchanged.
    Host.during = [&](Pane *pane, int32_t code) {
        if (code == PaneNotifyCreated && !movedTo) {
            movedTo = reinterpret_cast<Pane *>(YacPane(pane, YacPaneMove, reinterpret_cast<intptr_t>(other)));
        }
        if (code == PaneNotifyDestroyed) {
            EXPECT_EQ(YacPane(pane, YacPaneMove, reinterpret_cast<intptr_t>(graph)), 0);
        }
    };
    Pane *pane = Open(100, 100);
    ASSERT_NE(movedTo, nullptr);
    EXPECT_EQ(pane, movedTo);
    EXPECT_EQ(YacPane(pane, YacPaneGraph, 0), reinterpret_cast<intptr_t>(other));
    EXPECT_EQ(PaneCount(graph), 0u);
    EXPECT_EQ(PaneCount(other), 1u);
    EXPECT_EQ(DelPane(pane), 0);
    EXPECT_EQ(PaneCount(graph), 0u) << "a dying pane is not moved";
    EXPECT_EQ(PaneCount(other), 0u);
    Host.during = nullptr;
    DelGraph(other);
}

} // namespace
