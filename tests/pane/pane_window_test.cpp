// Messages sent to real pane windows and what the host hears of them.
#include "../render/canvas.h"
#include "pane_record.h"
#include "pane_style.h"
#include "pane_test_support.h"
#include "window_classes.h"

namespace {

using PaneWindowTest = PaneTest;

// A 160 by 120 pane erases into a larger 200 by 160 canvas, so pixels outside its client area can
// be checked as untouched. Every client pixel must take the background colour set through SetPane.
TEST_F(PaneWindowTest, EraseFillsTheClientAreaInTheBackgroundColour) {
    Pane *pane = Open(160, 120);
    PaneStyle style = DefaultPaneStyle;
    style.colors[kBackgroundColor] = 0x123456;
    ASSERT_EQ(SetPane(pane, &style), 0);
    HWND w = WindowOf(pane);
    RECT client;
    ASSERT_TRUE(GetClientRect(w, &client));
    Canvas canvas(200, 160);
    // A nonzero WM_ERASEBKGND result tells Windows the background has been erased.
    EXPECT_EQ(SendMessageA(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc()), 0), 1);
    EXPECT_EQ(canvas.Count(0, 0, client.right, client.bottom, 0x123456), client.right * client.bottom);
    EXPECT_EQ(canvas.Pixel(client.right, 0), kUntouched) << "nothing outside the client area";
}

// Mouse messages and WM_MDIACTIVATE go to the host with the message number as the code and wParam
// and lParam exactly as sent, and the window returns 0. Clearing Host first leaves exactly the
// five notices.
TEST_F(PaneWindowTest, MouseAndActivationReachTheHostUnchanged) {
    Pane *pane = Open(100, 100);
    HWND w = WindowOf(pane);
    Host.Clear();
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {{WM_MOUSEMOVE, 0, MAKELPARAM(3, 4)},
                 {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7)},
                 {WM_RBUTTONDBLCLK, MK_RBUTTON | MK_SHIFT, MAKELPARAM(65535, 1)},
                 {WM_MBUTTONDBLCLK, MK_MBUTTON, MAKELPARAM(0, 300)},
                 {WM_MDIACTIVATE, 0x1234, 0x5678}};
    for (const Case &c : cases) {
        EXPECT_EQ(SendMessageA(w, c.message, c.wParam, c.lParam), 0);
        ASSERT_FALSE(Host.heard.empty());
        const Heard &h = Host.heard.back();
        EXPECT_EQ(h.pane, pane);
        EXPECT_EQ(h.code, int32_t(c.message));
        EXPECT_EQ(h.wParam, c.wParam);
        EXPECT_EQ(h.lParam, c.lParam);
    }
    EXPECT_EQ(Host.heard.size(), 5u);
    // DLGC_WANTARROWS asks the dialog manager to deliver arrow keys to the pane rather than use
    // them for navigation.
    EXPECT_EQ(SendMessageA(w, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    EXPECT_EQ(SendMessageA(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(GetDC(w)), 0), 1);
}

// A nonzero answer to PaneNotifyClose keeps the window open on WM_CLOSE and makes
// WM_QUERYENDSESSION return 0, refusing to end the session. Both messages ask the host with zero
// parameters.
TEST_F(PaneWindowTest, CloseAsksTheHost) {
    Pane *pane = Open(100, 100);
    HWND w = WindowOf(pane);
    Host.answerClose = 1;
    Host.Clear();
    EXPECT_EQ(SendMessageA(w, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(IsWindow(w)) << "the host keeps it open";
    EXPECT_EQ(SendMessageA(w, WM_QUERYENDSESSION, 0, 0), 0) << "the end of session is refused";
    EXPECT_EQ(Host.Codes(), (std::vector<int32_t>{PaneNotifyClose, PaneNotifyClose}));
    EXPECT_EQ(Host.heard[0].wParam, 0u);
    EXPECT_EQ(Host.heard[0].lParam, 0);

    // With an answer of 0 the session may end, and WM_CLOSE destroys the window.
    Host.answerClose = 0;
    EXPECT_NE(SendMessageA(w, WM_QUERYENDSESSION, 0, 0), 0);
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));

    // Without a host function the window closes as any other.
    Pane *quiet = Open(PaneRecord(100, 100, WS_POPUP | WS_VISIBLE, nullptr));
    HWND q = WindowOf(quiet);
    SendMessageA(q, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(q));
    // Both panes are gone by now, the first closed above and this one just here, so the graph
    // counts none.
    EXPECT_EQ(YacGraph(graph, YacGraphPaneCount, 0), 0);
}

// Moving the focus notifies the pane losing it before the one gaining it. Each notice's wParam is
// the other window, as with WM_KILLFOCUS and WM_SETFOCUS, and PaneFocus follows the focus.
TEST_F(PaneWindowTest, FocusIsTrackedAndReported) {
    Pane *a = Open(100, 100), *b = Open(100, 100);
    HWND wa = WindowOf(a), wb = WindowOf(b);
    SetFocus(wa);
    Host.Clear();
    SetFocus(wb);
    ASSERT_EQ(Host.Codes(), (std::vector<int32_t>{PaneNotifyKillFocus, PaneNotifySetFocus}));
    EXPECT_EQ(Host.heard[0].pane, a);
    EXPECT_EQ(Host.heard[0].wParam, reinterpret_cast<uintptr_t>(wb));
    EXPECT_EQ(Host.heard[1].pane, b);
    EXPECT_EQ(Host.heard[1].wParam, reinterpret_cast<uintptr_t>(wa));
    EXPECT_FALSE(a->flags & PaneFocus);
    EXPECT_TRUE(b->flags & PaneFocus);
}

// WM_MOUSEACTIVATE carries the mouse message in its high word. Only a left button press makes the
// child pane take the focus.
TEST_F(PaneWindowTest, LeftClickFocusesAChildPaneRightClickDoesNot) {
    HWND top = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                             nullptr, Self(), nullptr);
    ASSERT_NE(top, nullptr);
    NewPaneRec rec = PaneRecord(100, 100, WS_CHILD | WS_VISIBLE);
    rec.parent = top;
    Pane *pane = Open(rec);
    HWND w = WindowOf(pane);
    SetFocus(top);
    SendMessageA(w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                 MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN));
    EXPECT_NE(GetFocus(), w);
    SendMessageA(w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(GetFocus(), w);
    // Destroying the parent also destroys the child pane, which removes it from the graph.
    DestroyWindow(top);
    EXPECT_EQ(YacGraph(graph, YacGraphPaneCount, 0), 0) << "destroyed with its parent";
}

// A 200-pixel pane shows five of ten 40-pixel levels, so the range ends at 5. At 400 pixels all
// ten fit and the range ends at 0.
TEST_F(PaneWindowTest, SizeMessagesRefitTheBarsButNotWhenMinimised) {
    MakeChain(10);
    Pane *pane = Open(200, 100);
    HWND w = WindowOf(pane);
    EXPECT_EQ(ScrollInfoOf(w, SB_HORZ).nMax, 5);
    SetWindowPos(w, nullptr, 0, 0, 400, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ScrollInfoOf(w, SB_HORZ).nMax, 0) << "ten levels of 40 fit in 400";
    // A minimised pane keeps its scroll state.
    SendMessageA(w, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(40, 40));
    EXPECT_EQ(pane->hMax, 0);
    // The restore message still claims 40 by 40, but the pane measures its real client area, still
    // 400 wide, so the range stays at 0.
    SendMessageA(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(40, 40));
    EXPECT_EQ(ScrollInfoOf(w, SB_HORZ).nMax, 0) << "the real client size counts";
}

// Multiple-document children: made through the MDI client, activation
// passed on, destroyed through the client.
TEST_F(PaneWindowTest, MdiChildren) {
    // A frame class with the default procedure is enough to host an MDI client. The client needs a
    // CLIENTCREATESTRUCT as its creation parameter.
    WNDCLASSA frameClass = {};
    frameClass.lpfnWndProc = DefWindowProcA;
    frameClass.hInstance = Self();
    frameClass.lpszClassName = "PaneTestFrame";
    RegisterClassA(&frameClass);
    HWND frame = CreateWindowA("PaneTestFrame", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500,
                               400, nullptr, nullptr, Self(), nullptr);
    ASSERT_NE(frame, nullptr);
    CLIENTCREATESTRUCT ccs = {};
    HWND client = CreateWindowA("MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                480, 380, frame, nullptr, Self(), &ccs);
    ASSERT_NE(client, nullptr);

    NewPaneRec rec = PaneRecord(200, 150, WS_CHILD | WS_VISIBLE);
    // NewPaneMdiChild makes each pane through the MDI client given as its parent, which is why the
    // window carries WS_EX_MDICHILD.
    rec.options = NewPaneMdiChild;
    rec.parent = client;
    Pane *first = Open(rec), *second = Open(rec);
    ASSERT_TRUE(first && second);
    HWND w1 = WindowOf(first), w2 = WindowOf(second);
    EXPECT_EQ(GetParent(w1), client);
    EXPECT_EQ(YacPane(first, YacPaneKind, 0), 1);
    EXPECT_TRUE(GetWindowLongA(w1, GWL_EXSTYLE) & WS_EX_MDICHILD);

    Host.Clear();
    // Activation is requested from the client. The loop searches all notices, since the other
    // child may be told as well, and checks that the activated child arrives in lParam.
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(w1), 0);
    bool firstHeard = false;
    for (const Heard &h : Host.heard)
        if (h.code == PaneNotifyMdiActivate && h.pane == first) {
            firstHeard = true;
            EXPECT_EQ(h.lParam, reinterpret_cast<intptr_t>(w1)) << "the activated child";
        }
    EXPECT_TRUE(firstHeard);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)), w1);

    Host.Clear();
    // Deleting one pane destroys only its own window and ends with PaneNotifyDestroyed. The second
    // child goes when the frame is destroyed.
    EXPECT_EQ(DelPane(first), 0);
    EXPECT_FALSE(IsWindow(w1));
    EXPECT_TRUE(IsWindow(w2));
    EXPECT_EQ(Host.heard.back().code, PaneNotifyDestroyed);
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(w2));
    UnregisterClassA("PaneTestFrame", Self());
}

// A "BrdFifaClass" pane paints its frame: solid black with the focus,
// otherwise white between two thin black lines.
TEST_F(PaneWindowTest, FifaFrameShowsTheFocus) {
    // The thick frame leaves a 94-pixel client area in a 100-pixel window, three pixels on each
    // side. These are read at offsets 0, 1 and 2 from each edge.
    HWND fifa = CreateWindowA("BrdFifaClass", "", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 0, 0,
                              100, 100, nullptr, nullptr, Self(), nullptr);
    ASSERT_NE(fifa, nullptr);
    RECT client;
    GetClientRect(fifa, &client);
    ASSERT_EQ(client.right, 94) << "a frame 3 pixels wide";
    // Reads a pixel of the whole window, frame included, through a window DC that is released
    // after each read.
    auto frame = [fifa](int x, int y) {
        HDC dc = GetWindowDC(fifa);
        COLORREF color = GetPixel(dc, x, y);
        ReleaseDC(fifa, dc);
        return color;
    };
    struct Case {
        bool focused;
        COLORREF outer, middle, inner;
    } cases[] = {{true, 0, 0, 0}, {false, 0, 0xFFFFFF, 0}};
    for (const Case &c : cases) {
        // SetFocus(nullptr) takes the focus away. WM_NCPAINT with 1 repaints the whole frame
        // before the pixels are read.
        SetFocus(c.focused ? fifa : nullptr);
        SendMessageA(fifa, WM_NCPAINT, 1, 0);
        for (int at : {0, 99}) {
            EXPECT_EQ(frame(at, 50), c.outer) << c.focused << " at " << at;
            EXPECT_EQ(frame(50, at), c.outer) << c.focused << " at " << at;
        }
        EXPECT_EQ(frame(1, 50), c.middle) << c.focused;
        EXPECT_EQ(frame(98, 50), c.middle) << c.focused;
        EXPECT_EQ(frame(2, 50), c.inner) << c.focused;
        EXPECT_EQ(frame(97, 50), c.inner) << c.focused;
    }
    DestroyWindow(fifa);
}

} // namespace
