// YacPane on real pane windows: the codes that need no pane, host value and
// function, redraw, the message text, stepping through panes, hit testing.
#include <cstring>
#include <string>

#include "pane_record.h"
#include "pane_style.h"
#include "pane_test_support.h"
#include "window_classes.h"

namespace {

using YacPaneTest = PaneTest;

// Codes that need no pane take a null pane; the class-name codes copy the name into the buffer and
// return the buffer's address.
TEST_F(YacPaneTest, CodesWithoutAPane) {
    char buffer[16];
    EXPECT_EQ(YacPane(nullptr, YacPaneClassName, reinterpret_cast<intptr_t>(buffer)),
              reinterpret_cast<intptr_t>(buffer));
    EXPECT_STREQ(buffer, "BrdPaneClass");
    EXPECT_EQ(YacPane(nullptr, YacPaneFifaClassName, reinterpret_cast<intptr_t>(buffer)),
              reinterpret_cast<intptr_t>(buffer));
    EXPECT_STREQ(buffer, "BrdFifaClass");
    // A null buffer makes the class-name code return 0 rather than write anywhere.
    EXPECT_EQ(YacPane(nullptr, YacPaneClassName, 0), 0);
    HWND other = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Self(),
                               nullptr);
    // A window of another class has no pane, so the answer is 0.
    EXPECT_EQ(YacPane(nullptr, YacPaneOfWindow, reinterpret_cast<intptr_t>(other)), 0);
    DestroyWindow(other);
    // Each of these needs a pane, and with a null pane each gives 0.
    for (int32_t code : {YacPaneGraph, YacPaneWindow, YacPaneHitTest, YacPaneMove})
        EXPECT_EQ(YacPane(nullptr, code, 1), 0) << code;

    Pane *pane = Open(100, 100);
    // With a real pane, the no-pane codes and the unknown codes 23 and -1 all give 0.
    for (int32_t code : {int32_t(YacPaneOfWindow), int32_t(YacPaneClassName), int32_t(YacPaneFifaClassName), 23, -1})
        EXPECT_EQ(YacPane(pane, code, reinterpret_cast<intptr_t>(buffer)), 0) << code;
}

TEST_F(YacPaneTest, HostValueAndFunction) {
    Pane *pane = Open(100, 100);
    // A value that fills every bit of intptr_t, so any cut in the stored value would show.
    const intptr_t wide = sizeof(intptr_t) == 8 ? intptr_t(0x123456789ABCDEF0ull) : 0x12345678;
    EXPECT_EQ(YacPane(pane, YacPaneHostValue, 0), 0);
    EXPECT_EQ(YacPane(pane, YacPaneSetHostValue, wide), 0);
    // Setting returns the value it replaces: 0 the first time, then the wide value.
    EXPECT_EQ(YacPane(pane, YacPaneSetHostValue, -5), wide);
    EXPECT_EQ(YacPane(pane, YacPaneHostValue, 0), -5);
    EXPECT_EQ(YacPane(pane, YacPaneNotify, 0), reinterpret_cast<intptr_t>(RecordingHost));
    // A null function is ignored when one is already set.
    EXPECT_EQ(YacPane(pane, YacPaneSetNotify, 0), 0);
    EXPECT_EQ(YacPane(pane, YacPaneNotify, 0), reinterpret_cast<intptr_t>(RecordingHost))
        << "a function in place stays";

    // The pane is opened without a function; one set afterwards still gets the window's messages.
    Pane *quiet = Open(PaneRecord(100, 100, WS_POPUP | WS_VISIBLE, nullptr));
    EXPECT_EQ(YacPane(quiet, YacPaneSetNotify, reinterpret_cast<intptr_t>(RecordingHost)), 0);
    Host.Clear();
    SendMessageA(WindowOf(quiet), WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(Host.Codes(), std::vector<int32_t>{WM_MOUSEMOVE});
}

TEST_F(YacPaneTest, RedrawOffAndOnInvalidatesOnce) {
    Pane *pane = Open(100, 100);
    HWND w = WindowOf(pane);
    // Clears any pending update, so the update rectangle checked next holds only what YacPane
    // invalidates.
    UpdateWindow(w);
    EXPECT_EQ(YacPane(pane, YacPaneRedraw, 1), 0);
    EXPECT_EQ(UpdateRectOf(w).right, 0) << "already on: nothing";
    EXPECT_EQ(YacPane(pane, YacPaneRedraw, 0), 0);
    EXPECT_FALSE(pane->flags & PaneRedraw);
    EXPECT_EQ(YacPane(pane, YacPaneRedraw, 1), 0);
    EXPECT_TRUE(pane->flags & PaneRedraw);
    RECT client;
    GetClientRect(w, &client);
    // Turning redraw back on invalidates the whole client area once.
    RECT update = UpdateRectOf(w);
    EXPECT_EQ(update.right, client.right);
    EXPECT_EQ(update.bottom, client.bottom);
}

TEST_F(YacPaneTest, MessageTextIsCutAt127) {
    MakeChain(3);
    Pane *pane = Open(200, 200);
    // With no text set, the point hits something in the three-box chain.
    EXPECT_NE(YacPane(pane, YacPaneHitTest, MAKELPARAM(10, 10)), 0);
    std::string text(200, 'x');
    // The 'y' sits at index 126, the last character kept, so the substring check shows the cut
    // falls right after it.
    text[126] = 'y';
    EXPECT_EQ(YacPane(pane, YacPaneSetText, reinterpret_cast<intptr_t>(text.c_str())), 0);
    char buffer[128];
    // The 0x55 fill shows that a terminator is written after the 127 characters.
    std::memset(buffer, 0x55, sizeof buffer);
    EXPECT_EQ(YacPane(pane, YacPaneText, reinterpret_cast<intptr_t>(buffer)), 127);
    EXPECT_EQ(std::string(buffer), text.substr(0, 127));
    // A null buffer still returns the text length.
    EXPECT_EQ(YacPane(pane, YacPaneText, 0), 127);
    EXPECT_EQ(YacPane(pane, YacPaneHitTest, MAKELPARAM(10, 10)), 0) << "the text hides the graph";
    EXPECT_EQ(YacPane(pane, YacPaneViewport, 0), 0);
    EXPECT_EQ(YacPane(pane, YacPaneSetText, 0), 0);
    EXPECT_EQ(YacPane(pane, YacPaneText, reinterpret_cast<intptr_t>(buffer)), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_NE(YacPane(pane, YacPaneHitTest, MAKELPARAM(10, 10)), 0);
    // Nothing is hit outside the client area or in a window nobody sees.
    Pane *narrow = Open(100, 200);
    // The pane is 100 wide, so x 95 is inside the client area and 105 is outside it, although both
    // points lie on c2.
    EXPECT_EQ(YacPane(narrow, YacPaneHitTest, MAKELPARAM(95, 10)),
              reinterpret_cast<intptr_t>(Named("c2")));
    EXPECT_EQ(YacPane(narrow, YacPaneHitTest, MAKELPARAM(105, 10)), 0) << "the same box";
    ShowWindow(WindowOf(pane), SW_HIDE);
    EXPECT_EQ(YacPane(pane, YacPaneHitTest, MAKELPARAM(10, 10)), 0);
}

TEST_F(YacPaneTest, StylesTextAndSteps) {
    Pane *a = Open(100, 100), *b = Open(100, 100);
    EXPECT_EQ(YacPane(a, YacPaneCheckStyle, 0), 0);
    PaneStyle bad = DefaultPaneStyle;
    // A box width of 37 makes the style check fail with E_ARG.
    bad.boxWidth = 37;
    EXPECT_EQ(YacPane(a, YacPaneCheckStyle, reinterpret_cast<intptr_t>(&bad)), E_ARG);
    // Two sizes come back packed into the low and high 16 bits; both must be above 0.
    uint32_t size = uint32_t(YacPane(a, YacPaneMeasureText, reinterpret_cast<intptr_t>("Wide")));
    EXPECT_GT(size & 0xFFFF, 0u);
    EXPECT_GT(size >> 16, 0u);
    EXPECT_EQ(YacPane(a, YacPaneMeasureText, 0), 0);

    auto p = [](Pane *x) { return reinterpret_cast<intptr_t>(x); };
    // Pane a comes before b. With argument 1 a step stops at the end and gives 0; with 0 it wraps
    // around, so Next from b gives a.
    EXPECT_EQ(YacPane(b, YacPaneNext, 0), p(a));
    EXPECT_EQ(YacPane(a, YacPaneNext, 1), p(b));
    EXPECT_EQ(YacPane(b, YacPaneNext, 1), 0);
    EXPECT_EQ(YacPane(a, YacPanePrev, 0), p(b));
    EXPECT_EQ(YacPane(b, YacPanePrev, 1), p(a));
    EXPECT_EQ(YacPane(a, YacPanePrev, 1), 0);
    EXPECT_EQ(YacGraph(graph, YacGraphNextPane, p(a)), p(b));
    // PrevPane with 0 starts from the end and gives the last pane, b.
    EXPECT_EQ(YacGraph(graph, YacGraphPrevPane, 0), p(b));
}

} // namespace
