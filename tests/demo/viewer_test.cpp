// The viewer's window, headless: the sample opened in a pane of the frame,
// clicks and keys sent to the pane as the window system would send them,
// and the real program closed through its frame.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <set>
#include <string>

#include "brindle.h"
#include "viewer.h"
#include "wendle_test_support.h"

namespace {

std::string SamplePath() {
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(BRD_SAMPLE_GRAPH, sizeof full, full, nullptr);
    return std::string(full, n);
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT) DispatchMessageA(&msg);
}

int32_t BRDAPI Gather(Graph *, Vert *v, intptr_t user) {
    reinterpret_cast<std::set<Vert *> *>(user)->insert(v);
    return 0;
}

// The vertex and everything reachable along the links, in `mode`'s
// direction (EnumNeighbours: downstream, EnumNeighbours | 1: upstream).
std::set<Vert *> Reach(Graph *graph, Vert *from, int32_t mode) {
    std::set<Vert *> seen = {from}, next;
    std::set<Vert *> frontier = {from};
    while (!frontier.empty()) {
        next.clear();
        for (Vert *v : frontier) EnumVerts(graph, mode, v, Gather, reinterpret_cast<intptr_t>(&next));
        frontier.clear();
        for (Vert *v : next)
            if (seen.insert(v).second) frontier.insert(v);
    }
    return seen;
}

struct ViewerTest : ::testing::Test {
    HWND frame = nullptr, window = nullptr;
    Pane *pane = nullptr;
    Graph *graph = nullptr;
    PaneStyle style{};

    void SetUp() override {
        frame = CreateViewerFrame(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(OpenGraphWindow(frame, SamplePath().c_str()), 0);
        window = reinterpret_cast<HWND>(SendMessageA(ViewerClient(frame), WM_MDIGETACTIVE, 0, 0));
        pane = reinterpret_cast<Pane *>(YacPane(nullptr, YacPaneOfWindow, reinterpret_cast<intptr_t>(window)));
        ASSERT_NE(pane, nullptr);
        graph = reinterpret_cast<Graph *>(YacPane(pane, YacPaneGraph, 0));
        ASSERT_EQ(GetPane(pane, &style), 0);
        Pump();
    }
    void TearDown() override {
        if (frame) DestroyWindow(frame);
        Pump();
    }

    Vert *Named(const char *name) {
        VertRec rec{};
        strcpy(rec.name, name);
        return FindVert(graph, &rec);
    }
    // The client point of the middle of a vertex's box, from the pane's
    // viewport and cell size.
    POINT MiddleOf(Vert *v) {
        PaneInfo info{};
        EXPECT_EQ(IncPane(pane, &info), 0);
        uint32_t cell = uint32_t(YacVert(v, YacVertCell, 0));
        return POINT{LONG(((cell & 0xFFFF) - info.shownLevel) * style.cellWidth + style.cellWidth / 2),
                     LONG(((cell >> 16) - info.shownRow) * style.cellHeight + style.cellHeight / 2)};
    }
    void Send(UINT message, WPARAM keys, POINT at) {
        SendMessageA(window, message, keys, MAKELPARAM(at.x, at.y));
        Pump();
    }
    void Click(Vert *v, WPARAM keys = 0) {
        POINT at = MiddleOf(v);
        RECT area;
        GetClientRect(window, &area);
        if (!PtInRect(&area, at)) { // out of view: brought to the middle first
            YacPane(pane, YacPaneCentreVert, reinterpret_cast<intptr_t>(v));
            Pump();
            at = MiddleOf(v);
        }
        ASSERT_EQ(YacPane(pane, YacPaneHitTest, MAKELPARAM(at.x, at.y)), reinterpret_cast<intptr_t>(v));
        Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        Send(WM_LBUTTONUP, keys, at);
    }
    // The colour the pane shows inside the left edge of a vertex's frame:
    // the highlighted frame is wider than the plain one.
    COLORREF FrameInside(Vert *v) {
        POINT at = MiddleOf(v);
        UpdateWindow(window);
        HDC dc = GetDC(window);
        COLORREF c = GetPixel(dc, at.x - style.boxWidth / 2 + style.penWidths[1] / 2, at.y);
        ReleaseDC(window, dc);
        return c;
    }
    std::string Status() {
        char text[256] = "";
        SendMessageA(ViewerStatus(frame), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    void ExpectHighlighted(const std::set<Vert *> &chosen) {
        int checked = 0;
        for (Vert *v = nullptr; (v = reinterpret_cast<Vert *>(YacGraph(graph, YacGraphNextVert,
                                                                        reinterpret_cast<intptr_t>(v))));) {
            char name[16];
            YacVert(v, YacVertName, reinterpret_cast<intptr_t>(name));
            bool lit = chosen.count(v) > 0;
            EXPECT_EQ((YacVert(v, YacVertFlags, 0) & VertHilite) != 0, lit) << name;
            PaneInfo info{};
            IncPane(pane, &info);
            uint32_t cell = uint32_t(YacVert(v, YacVertCell, 0));
            if (int32_t(cell >> 16) < info.shownRow || int32_t(cell >> 16) + 1 >= info.shownRowEnd) continue;
            if (int32_t(cell & 0xFFFF) < info.shownLevel || int32_t(cell & 0xFFFF) + 1 >= info.shownLevelEnd)
                continue;
            EXPECT_EQ(FrameInside(v) == style.colors[17], lit) << name << " on screen";
            ++checked;
        }
        EXPECT_GT(checked, 5) << "vertices in view";
    }
};

TEST_F(ViewerTest, AClickHighlightsTheVertexAndEverythingDownstreamOnly) {
    Vert *rate = Named("bill_rate");
    ASSERT_NE(rate, nullptr);
    Click(rate);
    ExpectHighlighted(Reach(graph, rate, EnumNeighbours));
    EXPECT_EQ(Status(), "bill_rate: level 2, row 1 and downstream");
}

TEST_F(ViewerTest, AShiftClickHighlightsUpstreamAndReplacesTheLastSelection) {
    Vert *tax = Named("bill_tax"), *rate = Named("bill_rate");
    Click(rate);
    Click(tax, MK_SHIFT);
    ExpectHighlighted(Reach(graph, tax, EnumNeighbours | 1));
}

TEST_F(ViewerTest, AClickBesideTheVerticesClearsEveryHighlight) {
    Vert *rate = Named("bill_rate");
    Click(rate);
    POINT between = MiddleOf(rate);
    between.y += style.cellHeight / 2;
    ASSERT_EQ(YacPane(pane, YacPaneHitTest, MAKELPARAM(between.x, between.y)), 0);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, between);
    ExpectHighlighted({});
}

TEST_F(ViewerTest, TheStatusBarNamesTheVertexUnderTheMouse) {
    Vert *usage = Named("bill_usage");
    Send(WM_MOUSEMOVE, 0, MiddleOf(usage));
    EXPECT_EQ(Status(), "bill_usage: level 1, row 1");
    Send(WM_MOUSEMOVE, 0, POINT{MiddleOf(usage).x, MiddleOf(usage).y + style.cellHeight / 2});
    EXPECT_EQ(Status(), "") << "between two rows";
}

TEST_F(ViewerTest, KeysScrollThePane) {
    struct Case {
        WPARAM key;
        int rows; // how far the top row moves; 0: more than one
    } cases[] = {{VK_DOWN, 1}, {VK_DOWN, 1}, {VK_UP, -1}, {VK_NEXT, 0}, {VK_HOME, 0}};
    PaneInfo before{}, after{};
    for (const Case &c : cases) {
        ASSERT_EQ(IncPane(pane, &before), 0);
        SendMessageA(window, WM_KEYDOWN, c.key, 1);
        Pump();
        ASSERT_EQ(IncPane(pane, &after), 0);
        if (c.rows) EXPECT_EQ(after.shownRow - before.shownRow, c.rows) << c.key;
        else if (c.key == VK_NEXT) EXPECT_GT(after.shownRow - before.shownRow, 1);
        else EXPECT_EQ(after.shownRow, 0) << "home";
    }
}

TEST_F(ViewerTest, FileCloseEndsTheActivePaneAndWhatTheStatusBarSaidOfIt) {
    Send(WM_MOUSEMOVE, 0, MiddleOf(Named("bill_usage")));
    ASSERT_NE(Status(), "");
    SendMessageA(frame, WM_COMMAND, ViewerClose, 0);
    Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(SendMessageA(ViewerClient(frame), WM_MDIGETACTIVE, 0, 0), 0);
    EXPECT_EQ(Status(), "");
}

// The wheel scrolls three lines a notch, down and up; with Shift, or a
// sideways wheel, it scrolls sideways. The pane passes the wheel on to its
// parents (the sideways wheel is sent to the frame: this window system
// passes only the upright one on).
TEST_F(ViewerTest, TheWheelScrolls) {
    struct Case {
        UINT message;
        int delta;
        WPARAM keys;
        int levels, rows;
    } cases[] = {
        {WM_MOUSEWHEEL, -WHEEL_DELTA, 0, 0, 3},          {WM_MOUSEWHEEL, WHEEL_DELTA, 0, 0, -3},
        {WM_MOUSEWHEEL, -WHEEL_DELTA, MK_SHIFT, 3, 0},   {WM_MOUSEWHEEL, WHEEL_DELTA, MK_SHIFT, -3, 0},
        {WM_MOUSEHWHEEL, WHEEL_DELTA, 0, 3, 0},          {WM_MOUSEHWHEEL, -WHEEL_DELTA, 0, -3, 0},
    };
    // Room to scroll both ways: a small pane.
    MoveWindow(window, 0, 0, 300, 200, TRUE);
    Pump();
    PaneInfo before{}, after{};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delta);
        ASSERT_EQ(IncPane(pane, &before), 0);
        SendMessageA(c.message == WM_MOUSEWHEEL ? window : frame, c.message,
                     MAKEWPARAM(c.keys, c.delta), MAKELPARAM(10, 10));
        Pump();
        ASSERT_EQ(IncPane(pane, &after), 0);
        EXPECT_EQ(after.shownLevel - before.shownLevel, c.levels);
        EXPECT_EQ(after.shownRow - before.shownRow, c.rows);
    }
}

// Ctrl + wheel zooms cells, boxes and font together and keeps the cell
// under the mouse; Ctrl + plus and minus zoom around the middle.
TEST_F(ViewerTest, CtrlWheelZoomsAroundTheMouse) {
    Vert *tax = Named("bill_tax");
    POINT at = MiddleOf(tax);
    POINT screen = at;
    ClientToScreen(window, &screen);
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    Pump();
    PaneStyle zoomed{};
    ASSERT_EQ(GetPane(pane, &zoomed), 0);
    EXPECT_EQ(zoomed.cellWidth, style.cellWidth * 125 / 100);
    EXPECT_EQ(zoomed.boxHeight, style.boxHeight * 125 / 100);
    EXPECT_LT(zoomed.font.lfHeight, style.font.lfHeight) << "a larger font";
    PaneInfo info{};
    ASSERT_EQ(IncPane(pane, &info), 0);
    uint32_t cell = uint32_t(YacVert(tax, YacVertCell, 0));
    EXPECT_EQ(info.shownLevel + at.x / zoomed.cellWidth, int32_t(cell & 0xFFFF));
    EXPECT_EQ(info.shownRow + at.y / zoomed.cellHeight, int32_t(cell >> 16));

    BYTE keys[256];
    ASSERT_TRUE(GetKeyboardState(keys));
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG minus = {window, WM_KEYDOWN, VK_OEM_MINUS, 1, 0, {}};
    EXPECT_EQ(ViewerKey(frame, &minus), 1);
    EXPECT_EQ(ViewerKey(frame, &minus), 1);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(ViewerKey(frame, &minus), 0) << "without Ctrl the key is the pane's";
    ASSERT_EQ(GetPane(pane, &zoomed), 0);
    EXPECT_EQ(zoomed.cellWidth, style.cellWidth * 80 / 100);
}

TEST_F(ViewerTest, TheWindowMenuCascadesAndTiles) {
    HMENU windowMenu = GetSubMenu(GetMenu(frame), 1);
    char text[32];
    ASSERT_GE(GetMenuItemCount(windowMenu), 3);
    GetMenuStringA(windowMenu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Cascade");
    EXPECT_NE(GetMenuState(windowMenu, 0, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
    ASSERT_EQ(OpenGraphWindow(frame, SamplePath().c_str()), 0);
    Pump();
    RECT client, first, second;
    GetClientRect(ViewerClient(frame), &client);
    SendMessageA(frame, WM_COMMAND, ViewerTile, 0);
    Pump();
    HWND other = reinterpret_cast<HWND>(SendMessageA(ViewerClient(frame), WM_MDIGETACTIVE, 0, 0));
    GetWindowRect(window, &first);
    GetWindowRect(other, &second);
    EXPECT_EQ((first.right - first.left) + (second.right - second.left), client.right - client.left)
        << "two panes side by side fill the width";
    SendMessageA(frame, WM_COMMAND, ViewerCascade, 0);
    Pump();
    GetWindowRect(window, &first);
    GetWindowRect(other, &second);
    EXPECT_NE(first.left, second.left);
    EXPECT_NE(first.top, second.top);
}

// The title is the file's name however it was given; the status bar gives
// its whole path. A failure stays in the status bar while the mouse
// moves, until an action says something else.
TEST_F(ViewerTest, TitlesNameTheFileAndFailuresStayInTheStatusBar) {
    char title[MAX_PATH];
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, "jobs.graph") << "opened by its whole path, as the file dialog gives it";
    EXPECT_EQ(Status(), SamplePath());
    // The same file by a path relative to the working folder, as a command
    // line gives it.
    char folder[MAX_PATH];
    ASSERT_TRUE(GetCurrentDirectoryA(sizeof folder, folder));
    std::string sample = SamplePath();
    std::string parent = sample.substr(0, sample.find_last_of("\\/"));
    ASSERT_TRUE(SetCurrentDirectoryA(parent.c_str()));
    ASSERT_EQ(OpenGraphWindow(frame, "jobs.graph"), 0);
    SetCurrentDirectoryA(folder);
    HWND second = reinterpret_cast<HWND>(SendMessageA(ViewerClient(frame), WM_MDIGETACTIVE, 0, 0));
    GetWindowTextA(second, title, sizeof title);
    EXPECT_STREQ(title, "jobs.graph");
    EXPECT_EQ(Status(), SamplePath()) << "the status bar gives the whole path";
    EXPECT_EQ(OpenGraphWindow(frame, "no-such-file.graph"), -1);
    std::string failure = Status();
    EXPECT_NE(failure.find("no-such-file.graph: cannot open"), std::string::npos) << failure;
    Send(WM_MOUSEMOVE, 0, MiddleOf(Named("bill_usage")));
    EXPECT_EQ(Status(), failure);
    Click(Named("bill_usage"));
    EXPECT_EQ(Status(), "bill_usage: level 1, row 1 and downstream");
}

// A click beside every vertex takes the highlight away: the window then
// shows no pixel of the highlight colour, corners of the wide frames
// included.
TEST_F(ViewerTest, UnhighlightingLeavesNoHighlightPixel) {
    Vert *rate = Named("bill_rate");
    Click(rate);
    RECT area;
    GetClientRect(window, &area);
    auto highlightPixels = [&] {
        UpdateWindow(window);
        HDC dc = GetDC(window);
        int n = 0;
        for (int y = 0; y < area.bottom; ++y)
            for (int x = 0; x < area.right; ++x) n += GetPixel(dc, x, y) == style.colors[17];
        ReleaseDC(window, dc);
        return n;
    };
    ASSERT_GT(highlightPixels(), 100) << "the highlighted frames are drawn";
    POINT between = MiddleOf(rate);
    between.y += style.cellHeight / 2;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, between);
    Send(WM_LBUTTONUP, 0, between);
    EXPECT_EQ(highlightPixels(), 0);
}

// A pane whose drawing fits again after the frame shrank and grew shows it
// from its first cell, without scroll bars.
TEST(ViewerResize, APaneThatFitsAgainHasNoOffsetAndNoBars) {
    TempDir dir;
    WriteBytes(dir / "small.graph", "a -> b -> c\nd\n");
    HWND frame = CreateViewerFrame(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(OpenGraphWindow(frame, (dir / "small.graph").c_str()), 0);
    HWND window = reinterpret_cast<HWND>(SendMessageA(ViewerClient(frame), WM_MDIGETACTIVE, 0, 0));
    Pane *pane = reinterpret_cast<Pane *>(YacPane(nullptr, YacPaneOfWindow, reinterpret_cast<intptr_t>(window)));
    MoveWindow(window, 0, 0, 700, 400, TRUE);
    Pump();
    MoveWindow(window, 0, 0, 140, 90, TRUE);
    Pump();
    SendMessageA(window, WM_KEYDOWN, VK_END, 1);
    SendMessageA(window, WM_KEYDOWN, VK_DOWN, 1);
    SendMessageA(window, WM_HSCROLL, SB_LINEDOWN, 0);
    Pump();
    MoveWindow(window, 0, 0, 700, 400, TRUE);
    Pump();
    PaneInfo info{};
    ASSERT_EQ(IncPane(pane, &info), 0);
    EXPECT_EQ(info.shownLevel, 0);
    EXPECT_EQ(info.shownRow, 0);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0) << "no bars";
    DestroyWindow(frame);
    Pump();
}

// A pane the shrunken frame leaves outside the client is still in reach:
// the client gets a scroll bar to it.
TEST_F(ViewerTest, APaneOutsideTheClientCanBeScrolledTo) {
    MoveWindow(window, 0, 0, 300, 200, TRUE);
    Pump();
    RECT client;
    GetClientRect(ViewerClient(frame), &client);
    MoveWindow(window, client.right + 100, client.bottom + 100, 300, 200, TRUE);
    SendMessageA(ViewerClient(frame), WM_MDIICONARRANGE, 0, 0); // any MDI message refits the bars
    Pump();
    SCROLLINFO bar = {};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(ViewerClient(frame), SB_VERT, &bar));
    EXPECT_GT(bar.nMax - bar.nMin + 1, int(bar.nPage)) << "the client scrolls down to the pane";
}

std::set<std::string> SoftwareKeys() {
    std::set<std::string> names;
    HKEY software;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &software) != ERROR_SUCCESS) return names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof name;
        if (RegEnumKeyExA(software, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.insert(name);
    }
    RegCloseKey(software);
    return names;
}

// A session of the viewer leaves no key of its own under the user's
// software keys: it remembers nothing between runs.
TEST(ViewerSession, WritesNoRegistryKeys) {
    std::set<std::string> before = SoftwareKeys();
    HWND frame = CreateViewerFrame(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(OpenGraphWindow(frame, SamplePath().c_str()), 0);
    SendMessageA(frame, WM_COMMAND, ViewerTile, 0);
    SendMessageA(frame, WM_COMMAND, ViewerClose, 0);
    DestroyWindow(frame);
    Pump();
    EXPECT_EQ(SoftwareKeys(), before);
}

TEST(ViewerProgram, ClosingTheFrameEndsTheProgramWithStatusZero) {
    TempDir dir;
    WendleChild child = StartWendle({SamplePath()}, {}, dir.path(), "brdview.exe");
    ASSERT_NE(child.process, nullptr);
    HWND frame = nullptr;
    for (int i = 0; i < 200 && !frame; ++i) {
        for (HWND w = FindWindowA(ViewerFrameClass, nullptr); w && !frame;
             w = FindWindowExA(nullptr, w, ViewerFrameClass, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == child.processId) frame = w;
        }
        if (!frame) Sleep(50);
    }
    ASSERT_NE(frame, nullptr) << "the viewer's frame never appeared";
    PostMessageA(frame, WM_CLOSE, 0, 0);
    std::string output;
    EXPECT_EQ(FinishWendle(child, output), 0) << output;
}

} // namespace
