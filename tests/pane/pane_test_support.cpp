/*
 * Backs the pane tests with real windows. A global TestHost records every notification
 * RecordingHost receives and answers from its fields. Before each test, PaneTest registers the
 * pane classes, resets Host and makes a fresh graph; afterwards it deletes the graph and checks
 * that no drawing objects or blocks were kept. Open, MakeChain and MakeColumn build panes and
 * laid-out graphs of known shape, and the last helpers read a window's update area and scroll bars
 * back for the checks.
 */
#include "pane_test_support.h"

#include <cstdio>
#include <initializer_list>

#include "draw_objects.h"
#include "library.h"
#include "window_classes.h"

// One host serves the whole program, since the notification callback is a free function with no
// object of its own. SetUp and TearDown reset it.
TestHost Host;

std::vector<int32_t> TestHost::Codes() const {
    std::vector<int32_t> codes;
    for (const Heard &h : heard) codes.push_back(h.code);
    return codes;
}

std::vector<int32_t> TestHost::CodesButFocus() const {
    std::vector<int32_t> codes;
    for (const Heard &h : heard)
        if (h.code != PaneNotifySetFocus && h.code != PaneNotifyKillFocus) codes.push_back(h.code);
    return codes;
}

// The notice is stored first, so a `during` hook already finds it at the back of heard. Only
// creation and close notices get a configured answer; every other code gets 0.
int32_t BRDAPI RecordingHost(Pane *pane, int32_t code, uintptr_t wParam, intptr_t lParam) {
    Host.heard.push_back({pane, code, wParam, lParam});
    // The creation structure, its NewPaneRec and its name are copied here so tests can examine
    // them after the call returns.
    if (code == PaneNotifyCreated) {
        Host.noticeCreate = *reinterpret_cast<const CREATESTRUCTA *>(lParam);
        Host.noticeRecord = *static_cast<const NewPaneRec *>(Host.noticeCreate.lpCreateParams);
        Host.noticeName = Host.noticeCreate.lpszName ? Host.noticeCreate.lpszName : "";
    }
    if (Host.during) Host.during(pane, code);
    if (code == PaneNotifyCreated) return Host.answerCreated;
    if (code == PaneNotifyClose) return Host.answerClose;
    return 0;
}

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

NewPaneRec PaneRecord(int32_t cx, int32_t cy, uint32_t style, PaneNotify callback) {
    NewPaneRec rec = {};
    rec.callback = callback;
    rec.title = "pane";
    rec.winStyle = style;
    rec.cx = cx;
    rec.cy = cy;
    rec.instance = Self();
    return rec;
}

// The block check starts first and ends last, so every allocation in between is counted.
void PaneTest::SetUp() {
    BlockLeakCheck::SetUp();
    savedStatus_ = InitStatus;
    // The classes are registered before any pane is opened. The live drawing-object count is taken
    // after registration and compared in TearDown before the classes are unregistered.
    ASSERT_EQ(RegisterClasses(Self()), 0);
    drawObjectsAtStart_ = DrawObjectLiveCount();
    // Resetting Host drops answers and hooks left by the previous test.
    Host = TestHost();
    ASSERT_EQ(NewGraph(&graph, 0), 0);
}

void PaneTest::TearDown() {
    // Clearing the hook first keeps it, with the finished test's captures, from running for any
    // notice sent while the graph is deleted.
    Host.during = nullptr;
    DelGraph(graph);
    Host = TestHost();
    EXPECT_EQ(DrawObjectLiveCount(), drawObjectsAtStart_) << "drawing objects leaked";
    UnregisterClasses(Self());
    InitStatus = savedStatus_;
    BlockLeakCheck::TearDown();
}

Pane *PaneTest::Open(const NewPaneRec &rec, Graph *on) {
    Pane *pane = nullptr;
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. A failed open hands null back to the caller.
    EXPECT_EQ(NewPane(&pane, &rec, on ? on : graph), 0);
    EXPECT_NE(pane, nullptr);
    return pane;
}

Pane *PaneTest::Open(int32_t cx, int32_t cy, Graph *on) { return Open(PaneRecord(cx, cy), on); }

HWND PaneTest::WindowOf(Pane *pane) {
    return reinterpret_cast<HWND>(YacPane(pane, YacPaneWindow, 0));
}

// Creates vertices c0, c1 and onwards, links each to the one before, then lays them out; the tests
// rely on this giving one level per vertex on row 0. A failing ASSERT here ends only this helper,
// not the test.
void PaneTest::MakeChain(int levels, Graph *on) {
    Graph *g = on ? on : graph;
    Vert *previous = nullptr;
    for (int i = 0; i < levels; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "c%d", i);
        VertRec rec = Rec(name, VertShown);
        Vert *v = nullptr;
        ASSERT_EQ(NewVert(&v, &rec, g), 0);
        if (previous) {
            ASSERT_EQ(ConVert(previous, v, 1), 1);
        }
        previous = v;
    }
    ASSERT_EQ(LocVerts(g), 0);
}

// Unlinked vertices r0 onwards are laid out as a single level with one row each. IncGraph confirms
// that shape before any test relies on it.
void PaneTest::MakeColumn(int rows, Graph *on) {
    Graph *g = on ? on : graph;
    for (int i = 0; i < rows; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "r%d", i);
        VertRec rec = Rec(name, VertShown);
        ASSERT_EQ(NewVert(nullptr, &rec, g), 0);
    }
    ASSERT_EQ(LocVerts(g), 0);
    GraphInfo info;
    IncGraph(g, &info);
    ASSERT_EQ(info.right - info.left, 1) << "one level";
    ASSERT_EQ(info.bottom - info.top, rows) << "one row per vertex";
}

Vert *PaneTest::Named(const char *name, Graph *on) {
    VertRec rec = Rec(name);
    return FindVert(on ? on : graph, &rec);
}

// GetUpdateRect returns zero when nothing is invalid. The rectangle is then zeroed, so tests can
// check its right edge against 0.
RECT UpdateRectOf(HWND window) {
    RECT r = {};
    if (!GetUpdateRect(window, &r, FALSE)) r = RECT{};
    return r;
}

::testing::AssertionResult UpdateRegionIs(HWND window, const std::vector<RECT> &rects) {
    // `want` starts empty and grows by each rectangle in turn, so an empty list matches only an
    // empty update region.
    HRGN want = CreateRectRgn(0, 0, 0, 0), part = CreateRectRgn(0, 0, 0, 0);
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    for (const RECT &r : rects) {
        SetRectRgn(part, r.left, r.top, r.right, r.bottom);
        CombineRgn(want, want, part, RGN_OR);
    }
    GetUpdateRgn(window, got, FALSE);
    bool same = EqualRgn(got, want);
    // All three regions are deleted before either result is returned.
    for (HRGN region : {want, part, got}) DeleteObject(region);
    if (same) return ::testing::AssertionSuccess();
    RECT box = UpdateRectOf(window);
    return ::testing::AssertionFailure() << "update region bounded by (" << box.left << ", "
                                         << box.top << ", " << box.right << ", " << box.bottom
                                         << ")";
}

// cbSize and SIF_ALL let GetScrollInfo fill the range, page, position and track position. The
// struct starts zeroed.
SCROLLINFO ScrollInfoOf(HWND window, int bar) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &info);
    return info;
}
