// Many panes made, scrolled and destroyed leave nothing behind: no block,
// no drawing object, no heap memory.
#include "draw_objects.h"
#include "pane_test_support.h"

namespace {

// Bytes of the process heap in use.
size_t HeapBytesInUse() {
    size_t used = 0;
    HANDLE heap = GetProcessHeap();
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heap, &entry))
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) used += entry.cbData;
    HeapUnlock(heap);
    return used;
}

using PaneCyclesTest = PaneTest;

TEST_F(PaneCyclesTest, CreateScrollDestroyLeavesNothing) {
    MakeChain(12);
    const int rounds = 10000;
    auto cycle = [this](int i) {
        // Hidden: activating a new top-level window each round costs the
        // window system far more than the pane does.
        Pane *pane = Open(PaneRecord(200, 200, WS_POPUP));
        HWND w = WindowOf(pane);
        SendMessageA(w, WM_HSCROLL, SB_LINERIGHT, 0);
        SendMessageA(w, WM_HSCROLL, SB_ENDSCROLL, 0);
        if (i % 2) DelPane(pane);
        else DestroyWindow(w);
    };
    for (int i = 0; i < 50; ++i) cycle(i); // the window system settles first
    const uint32_t blocks = BlockLiveCount(), objects = DrawObjectLiveCount();
    const size_t heap = HeapBytesInUse();
    for (int i = 0; i < rounds; ++i) cycle(i);
    EXPECT_EQ(BlockLiveCount(), blocks);
    EXPECT_EQ(DrawObjectLiveCount(), objects);
    // The window system may keep a page for itself; a heap block kept per
    // round (16 bytes at least) would show as several.
    EXPECT_LT(HeapBytesInUse(), heap + 4096 + size_t(rounds) / 4);
    EXPECT_EQ(YacGraph(graph, YacGraphPaneCount, 0), 0);
}

} // namespace
