// Without a window system no pane can be made: the pane calls check their
// arguments as everywhere and then answer as for a pane that does not exist.
#include <cstring>

#include "pane_style.h"
#include "test_support.h"

namespace {

using PanesWithoutWindows = GraphFixture;

int32_t BRDAPI NeverCalled(Graph *, Pane *, intptr_t) {
    ADD_FAILURE() << "no pane to visit";
    return 1;
}

TEST_F(PanesWithoutWindows, NoPaneIsEverMade) {
    NewPaneRec rec = {};
    rec.instance = &rec;
    rec.winStyle = 0x80000000u; // WS_POPUP
    Pane *out = reinterpret_cast<Pane *>(&rec);
    EXPECT_EQ(NewPane(&out, &rec, graph), E_WINDOW);
    EXPECT_EQ(out, nullptr);
    rec.parent = &rec; // no window can exist
    EXPECT_EQ(NewPane(&out, &rec, graph), E_ARG);
    rec.parent = nullptr;
    rec.instance = nullptr;
    EXPECT_EQ(NewPane(&out, &rec, graph), E_ARG);
    EXPECT_EQ(NewPane(&out, nullptr, graph), E_ARG);
    EXPECT_EQ(YacGraph(graph, YacGraphPaneCount, 0), 0);

    Pane *fake = reinterpret_cast<Pane *>(&rec);
    PaneStyle style;
    EXPECT_EQ(GetPane(nullptr, &style), 0);
    EXPECT_EQ(std::memcmp(&style, &DefaultPaneStyle, sizeof style), 0);
    EXPECT_EQ(GetPane(fake, &style), E_ARG);
    EXPECT_EQ(SetPane(fake, nullptr), E_ARG);
    PaneInfo info;
    EXPECT_EQ(IncPane(fake, &info), E_ARG);
    EXPECT_EQ(DelPane(fake), E_ARG);
    EXPECT_EQ(EnumPanes(graph, 0, nullptr, NeverCalled, 0), 0);
    EXPECT_EQ(EnumPanes(graph, 0, fake, NeverCalled, 0), 0);
    EXPECT_EQ(YacPane(fake, YacPaneGraph, 0), 0);
    char name[16];
    EXPECT_EQ(YacPane(nullptr, YacPaneFifaClassName, reinterpret_cast<intptr_t>(name)),
              reinterpret_cast<intptr_t>(name));
    EXPECT_STREQ(name, "BrdFifaClass");
}

} // namespace
