/*
 * Exercises YacGraph, which takes a graph, a code and an argument word and returns a word, on a
 * fixture graph filled by Add and ConVert. The tests pin these rules: setting the host word
 * returns the old one, and the counts agree with IncGraph. Pane commands with no panes, unknown
 * codes and a null graph all give 0. They also cover the extent rectangle, highlighting every
 * vertex at once, and stepping through vertices in creation order.
 */
#include "test_support.h"
#include "vert.h"

namespace {

using YacGraphTest = GraphFixture;

TEST_F(YacGraphTest, HostWordCountsAndUnknownCodes) {
    EXPECT_EQ(YacGraph(graph, YacGraphHandle, 0), reinterpret_cast<intptr_t>(graph));
    EXPECT_EQ(YacGraph(graph, YacGraphNothing, 9), 0);
    // Setting returns the previous host word: 0 at first, then 7 when 8 is stored; the last check
    // shows the null-graph calls left the 8 in place.
    EXPECT_EQ(YacGraph(graph, YacGraphSetHostWord, 7), 0);
    EXPECT_EQ(YacGraph(graph, YacGraphHostWord, 0), 7);
    EXPECT_EQ(YacGraph(graph, YacGraphSetHostWord, 8), 7);
    Vert *a = Add("a"), *b = Add("b");
    ConVert(a, b, 1);
    GraphInfo info;
    IncGraph(graph, &info);
    EXPECT_EQ(YacGraph(graph, YacGraphVertCount, 0), intptr_t(info.vertices));
    EXPECT_EQ(YacGraph(graph, YacGraphLinkCount, 0), intptr_t(info.links));
    EXPECT_EQ(YacGraph(graph, YacGraphPaneCount, 0), intptr_t(info.panes));
    // With no pane open, each pane command returns 0 whatever its argument.
    for (int32_t code : {YacGraphScrollPanes, YacGraphCentrePanes, YacGraphRefreshPanes,
                         YacGraphRedrawPanes})
        EXPECT_EQ(YacGraph(graph, code, 0x10001), 0) << code;
    EXPECT_EQ(YacGraph(graph, YacGraphNextPane, 0), 0) << "no pane";
    EXPECT_EQ(YacGraph(graph, YacGraphPrevPane, 0), 0);
    for (int32_t code : {24, 1000, -1}) EXPECT_EQ(YacGraph(graph, code, 1), 0) << code;
    EXPECT_EQ(YacGraph(nullptr, YacGraphHostWord, 0), 0);
    EXPECT_EQ(YacGraph(nullptr, YacGraphHandle, 0), 0);
    EXPECT_EQ(YacGraph(graph, YacGraphHostWord, 0), 8);
}

TEST_F(YacGraphTest, Extent) {
    int32_t rect[4] = {9, 9, 9, 9};
    EXPECT_EQ(YacGraph(graph, YacGraphExtent, reinterpret_cast<intptr_t>(rect)), 0);
    EXPECT_EQ(rect[0] | rect[1] | rect[2] | rect[3], 0);
    graph->levelFirst = 0;
    graph->levelEnd = 3;
    graph->rowFirst = 1;
    graph->rowEnd = 2;
    // Once bounds are set the call returns 1 and fills the rectangle as levelFirst, rowFirst,
    // levelEnd, rowEnd: here 0, 1, 3, 2.
    EXPECT_EQ(YacGraph(graph, YacGraphExtent, reinterpret_cast<intptr_t>(rect)), 1);
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[1], 1);
    EXPECT_EQ(rect[2], 3);
    EXPECT_EQ(rect[3], 2);
    EXPECT_EQ(YacGraph(graph, YacGraphExtent, 0), 1);
}

TEST_F(YacGraphTest, HighlightOverAllVertices) {
    Vert *a = Add("a"), *b = Add("b");
    Add("c");
    YacVert(b, YacVertHilite, 2);
    // Argument 0 counts the highlighted vertices; 3 toggles each, 2 highlights and 1 clears, and
    // these return how many changed. After the toggle a and c are lit and b is not, so 0 then
    // gives 2 and 2 lights only b.
    EXPECT_EQ(YacGraph(graph, YacGraphHiliteAll, 0), 1);
    EXPECT_EQ(YacGraph(graph, YacGraphHiliteAll, 3), 3);
    EXPECT_EQ(YacGraph(graph, YacGraphHiliteAll, 0), 2) << "the ones not highlighted before";
    EXPECT_EQ(YacGraph(graph, YacGraphHiliteAll, 2), 1);
    EXPECT_EQ(YacGraph(graph, YacGraphHiliteAll, 1), 3);
    EXPECT_EQ(YacGraph(graph, YacGraphHiliteAll, 1), 0);
    EXPECT_EQ(YacGraph(graph, YacGraphHiliteAll, 4), 0);
    EXPECT_EQ(YacVert(a, YacVertFlags, 0), 0x20000000) << "the previous state was highlighted";
}

TEST_F(YacGraphTest, StepVertices) {
    Vert *a = Add("a"), *b = Add("b");
    EXPECT_EQ(YacGraph(graph, YacGraphNextVert, 0), reinterpret_cast<intptr_t>(a));
    EXPECT_EQ(YacGraph(graph, YacGraphNextVert, reinterpret_cast<intptr_t>(a)), reinterpret_cast<intptr_t>(b));
    EXPECT_EQ(YacGraph(graph, YacGraphNextVert, reinterpret_cast<intptr_t>(b)), 0);
    EXPECT_EQ(YacGraph(graph, YacGraphPrevVert, 0), reinterpret_cast<intptr_t>(b));
    EXPECT_EQ(YacGraph(graph, YacGraphPrevVert, reinterpret_cast<intptr_t>(a)), 0);
}

} // namespace
