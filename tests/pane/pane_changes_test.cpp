// A host's changes reaching a real pane window through the graph model:
// what each change leaves to be painted (the window's update region), read
// back after the exports alone made it. The chain c0 -> c1 -> c2 lies on row
// 0 of the default style: boxes at x 10, 50 and 90, links along y = 20.
#include <functional>
#include <vector>

#include "pane_test_support.h"

namespace {

struct PaneChangesTest : PaneTest {
    Pane *pane = nullptr;
    HWND window = nullptr;

    void SetUp() override {
        PaneTest::SetUp();
        OpenOnChain();
    }

    // The chain and a pane on it, with nothing left to paint.
    void OpenOnChain() {
        MakeChain(3);
        pane = Open(400, 300);
        window = WindowOf(pane);
        ValidateRect(window, nullptr);
    }

    Vert *V(const char *name) { return Named(name); }

    // SetVert with the vertex's own record but for the flags.
    void SetFlags(const char *name, uint32_t flags) {
        VertRec rec = Rec(name);
        Vert *v = FindVert(graph, &rec);
        ASSERT_NE(v, nullptr);
        rec.flags = flags;
        ASSERT_EQ(SetVert(v, &rec), 0);
    }
};

TEST_F(PaneChangesTest, EachChangeLeavesItsOwnAreaToPaint) {
    struct Case {
        const char *what;
        std::function<void(PaneChangesTest &)> change;
        std::vector<RECT> update;
    } cases[] = {
        {"hidden by SetVert: its box",
         [](PaneChangesTest &t) { t.SetFlags("c1", 0); },
         {{50, 10, 70, 30}}},
        {"link removed by ConVert: the band of its 1-pixel pen",
         [](PaneChangesTest &t) {
             EXPECT_EQ(ConVert(t.V("c0"), t.V("c1"), -1), 1);
         },
         {{29, 19, 51, 21}}},
        {"vertex deleted: its box and its link's band",
         [](PaneChangesTest &t) { EXPECT_EQ(DelVert(t.V("c2")), 0); },
         {{90, 10, 110, 30}, {69, 19, 91, 21}}},
        {"colour changed: painted at once, nothing left",
         [](PaneChangesTest &t) { t.SetFlags("c1", VertShown | 5); },
         {}},
        {"highlighted: its frame redrawn at once",
         [](PaneChangesTest &t) { t.SetFlags("c1", VertShown | VertHilite); },
         {}},
        {"a tab given: box and tab",
         [](PaneChangesTest &t) { t.SetFlags("c1", VertShown | VertTab); },
         {{50, 10, 70, 30}, {50, 5, 56, 14}}},
    };
    for (const Case &c : cases) {
        // Each case on the chain as SetUp left it.
        DelGraph(graph);
        ASSERT_EQ(NewGraph(&graph, 0), 0);
        OpenOnChain();
        c.change(*this);
        EXPECT_TRUE(UpdateRegionIs(window, c.update)) << c.what;
    }
}

// A pane that shows its message text hears no change of its graph.
TEST_F(PaneChangesTest, AMessagePaneIgnoresChanges) {
    YacPane(pane, YacPaneSetText, reinterpret_cast<intptr_t>("loading"));
    UpdateWindow(window);
    ValidateRect(window, nullptr);
    SetFlags("c1", 0);
    EXPECT_EQ(ConVert(Named("c0"), nullptr, -1), 1);
    EXPECT_TRUE(UpdateRegionIs(window, {}));
}

} // namespace
