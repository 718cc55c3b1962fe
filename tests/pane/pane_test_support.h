// Real pane windows for tests: the pane classes registered for this test
// program, a graph with panes on it, a host notification function that
// records what it hears, and graphs of known shape.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindle.h"
#include "test_support.h"
#include "window_handles.h"

// One notification as the host heard it.
struct Heard {
    Pane *pane;
    int32_t code;
    uintptr_t wParam;
    intptr_t lParam;
};

// The host side of the tests: what it heard, what it answers, and what it
// does while it is being notified.
struct TestHost {
    std::vector<Heard> heard;
    int32_t answerCreated = 0;
    int32_t answerClose = 0;
    NewPaneRec noticeRecord = {};      // the record of the last creation notice
    CREATESTRUCTA noticeCreate = {};   // its creation structure
    std::string noticeName;            // the window name it gave, read while heard
    std::function<void(Pane *, int32_t)> during; // runs inside every notification

    std::vector<int32_t> Codes() const;
    // The codes but those of focus changes, which windows made visible
    // cause as they are activated.
    std::vector<int32_t> CodesButFocus() const;
    void Clear() { heard.clear(); }
};
extern TestHost Host;

// The host notification function that fills Host.
int32_t BRDAPI RecordingHost(Pane *pane, int32_t code, uintptr_t wParam, intptr_t lParam);

HINSTANCE Self();

// A record for a top-level pane of the given size at the screen's origin.
NewPaneRec PaneRecord(int32_t cx, int32_t cy, uint32_t style = WS_POPUP | WS_VISIBLE,
                      PaneNotify callback = RecordingHost);

// The pane classes registered for this program, a graph, and on exit every
// block and drawing object given back.
class PaneTest : public BlockLeakCheck {
protected:
    Graph *graph = nullptr;
    void SetUp() override;
    void TearDown() override;

    // A pane on `graph` (or the given graph); fails the test when none.
    Pane *Open(int32_t cx, int32_t cy, Graph *on = nullptr);
    Pane *Open(const NewPaneRec &rec, Graph *on = nullptr);
    static HWND WindowOf(Pane *pane);

    // Laid-out shapes: a chain of `levels` vertices on row 0, or `rows`
    // vertices without links, one per row on level 0.
    void MakeChain(int levels, Graph *on = nullptr);
    void MakeColumn(int rows, Graph *on = nullptr);
    Vert *Named(const char *name, Graph *on = nullptr);

private:
    int32_t savedStatus_ = 0;
    uint32_t drawObjectsAtStart_ = 0;
};

// The client area's update rectangle; empty when nothing is invalid.
RECT UpdateRectOf(HWND window);

// Whether the window's update region is exactly the union of the rectangles
// (none: nothing is left to paint); a failure names the region's bounds.
::testing::AssertionResult UpdateRegionIs(HWND window, const std::vector<RECT> &rects);

SCROLLINFO ScrollInfoOf(HWND window, int bar);
