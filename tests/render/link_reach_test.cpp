// The index of the links that may reach a range of cells against walking
// every vertex of every level: the same links in the same order for random
// graphs and views, fewer vertices visited, and the index dropped whenever
// the layout or the links change.
#include <cstdio>
#include <random>
#include <vector>

#include "graph_indexes.h"
#include "graph_move.h"
#include "link_anchors.h"
#include "link_reach.h"
#include "test_support.h"

namespace {

struct LinkReachTest : GraphFixture {
    std::vector<Vert *> verts;

    Vert *Make(uint32_t i) {
        char name[16];
        std::snprintf(name, sizeof name, "v%u", i);
        verts.push_back(Add(name, VertShown));
        return verts.back();
    }

    // n vertices, each linked to a few later ones, now and then far later.
    void Random(uint32_t n, uint32_t seed) {
        std::mt19937 rng(seed);
        for (uint32_t i = 0; i < n; ++i)
            Make(i);
        for (uint32_t i = 0; i + 1 < n; ++i) {
            uint32_t links = rng() % 4;
            for (uint32_t k = 0; k < links; ++k) {
                uint32_t span = rng() % 8 == 0 ? 1 + rng() % (n - 1 - i) : 1 + rng() % 3;
                if (i + span < n)
                    ConVert(verts[i], verts[i + span], 1);
            }
        }
        ASSERT_EQ(LocVerts(graph), 0);
    }

    LinkReach *Held() { return static_cast<LinkReach *>(IndexesOf(graph)->paintIndex); }

    // The links that may meet the cells, in the order they are visited.
    std::vector<Link *> Near(const CellRange &cells, uint32_t *visited = nullptr) {
        std::vector<Link *> near;
        uint32_t count = 0;
        EachLinkNearCells(graph, cells, [&](Link *l) {
            ++count;
            if (!LinkMissesCells(l, cells))
                near.push_back(l);
        });
        if (visited)
            *visited = count;
        return near;
    }

    // The same without the index: its allocation is refused.
    std::vector<Link *> NearByFullWalk(const CellRange &cells, uint32_t *visited = nullptr) {
        DropPaintIndex(graph);
        BlockFailAt(1);
        std::vector<Link *> near = Near(cells, visited);
        BlockFailAt(0);
        EXPECT_EQ(Held(), nullptr);
        return near;
    }
};

TEST_F(LinkReachTest, RandomGraphsAndViewsGiveTheLinksOfTheFullWalkInItsOrder) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        verts.clear();
        ResetGraph(graph, 0);
        Random(40 + seed * 25, seed);
        std::mt19937 rng(seed * 7919);
        const int32_t levels = graph->levelEnd - graph->levelFirst;
        const int32_t rows = graph->rowEnd - graph->rowFirst;
        uint32_t narrower = 0;
        for (int view = 0; view < 60; ++view) {
            CellRange cells;
            cells.firstLevel = graph->levelFirst - 2 + int32_t(rng() % (levels + 4));
            cells.firstRow = graph->rowFirst - 2 + int32_t(rng() % (rows + 4));
            cells.endLevel = cells.firstLevel + 1 + int32_t(rng() % 6);
            cells.endRow = cells.firstRow + 1 + int32_t(rng() % 5);
            uint32_t full = 0, indexed = 0;
            std::vector<Link *> expected = NearByFullWalk(cells, &full);
            ASSERT_EQ(Near(cells, &indexed), expected) << "seed " << seed << " view " << view;
            ASSERT_NE(Held(), nullptr);
            EXPECT_LE(indexed, full);
            narrower += indexed < full;
        }
        EXPECT_GT(narrower, 30u) << "seed " << seed;
    }
}

// One long level of vertices, each linked to the next level's vertex of
// the same row: a view of a few rows visits a few vertices, and a view right
// of every link visits none.
TEST_F(LinkReachTest, ViewsVisitOnlyTheVerticesWhoseLinksCanReachThem) {
    Vert *root = Make(0);
    std::vector<Vert *> column, next;
    for (uint32_t i = 0; i < 50; ++i) {
        column.push_back(Make(1 + 2 * i));
        next.push_back(Make(2 + 2 * i));
        ConVert(root, column.back(), 1);
        ConVert(column.back(), next.back(), 1);
    }
    ASSERT_EQ(LocVerts(graph), 0);
    for (uint32_t i = 0; i < 50; ++i) {
        ASSERT_EQ(column[i]->level + 1, next[i]->level);
        ASSERT_EQ(column[i]->row, next[i]->row);
    }
    const int32_t level = column[0]->level, row = column[20]->row;
    CellRange cells = {level, row, level + 2, row + 2};
    uint32_t inRows = 0;
    for (Vert *v : column)
        inRows += v->row >= row && v->row < row + 2;
    ASSERT_GT(inRows, 0u);
    uint32_t visited = 0;
    std::vector<Link *> near = Near(cells, &visited);
    EXPECT_EQ(near, NearByFullWalk(cells));
    // The root's links start left of the view and may climb to any row: all
    // of them are visited; of the long level only the links in its rows.
    Near(cells, &visited);
    EXPECT_EQ(visited, 50u + inRows);
    CellRange beyond = {next[0]->level + 1, row, next[0]->level + 3, row + 2};
    Near(beyond, &visited);
    EXPECT_EQ(visited, 0u);
}

TEST_F(LinkReachTest, ChangesToTheLayoutOrTheLinksDropTheIndex) {
    Random(60, 3);
    const CellRange cells = {graph->levelFirst, graph->rowFirst, graph->levelEnd, graph->rowEnd};
    auto built = [&] {
        Near(cells);
        return Held() != nullptr;
    };
    ASSERT_TRUE(built());
    ASSERT_EQ(LocVerts(graph), 0);
    EXPECT_EQ(Held(), nullptr) << "layout";
    ASSERT_TRUE(built());
    ASSERT_EQ(ConVert(verts[0], verts[59], 1), 1);
    EXPECT_EQ(Held(), nullptr) << "link added";
    ASSERT_TRUE(built());
    ASSERT_EQ(ConVert(verts[0], verts[59], -1), 1);
    EXPECT_EQ(Held(), nullptr) << "link removed";
    ASSERT_TRUE(built());
    Make(60);
    EXPECT_EQ(Held(), nullptr) << "vertex added";
    ASSERT_TRUE(built());
    ASSERT_EQ(DelVert(verts[30]), 0);
    EXPECT_EQ(Held(), nullptr) << "vertex deleted";
    ASSERT_TRUE(built());
    Graph *other = nullptr;
    ASSERT_EQ(NewGraph(&other, 0), 0);
    ASSERT_EQ(CopyGraph(graph, other), 0);
    EXPECT_EQ(IndexesOf(other)->paintIndex, nullptr) << "a copy builds its own";
    ASSERT_TRUE(built());
    ASSERT_EQ(MoveGraph(graph, other), 0);
    EXPECT_EQ(Held(), nullptr) << "moved away";
    ASSERT_EQ(MoveGraph(other, graph), 0);
    ASSERT_TRUE(built());
    ResetGraph(graph, 0);
    EXPECT_EQ(Held(), nullptr) << "reset";
    EXPECT_EQ(DelGraph(other), 0);
}

TEST_F(LinkReachTest, WithoutMemoryEveryVertexIsWalkedAndNothingIsHeld) {
    Random(80, 5);
    const CellRange cells = {graph->levelFirst + 2, graph->rowFirst, graph->levelFirst + 4,
                             graph->rowFirst + 2};
    uint32_t full = 0;
    std::vector<Link *> expected = NearByFullWalk(cells, &full);
    uint32_t linksLeftOfTheEnd = 0;
    for (Vert *v : verts)
        if (v->level < cells.endLevel)
            for (Link *l = v->outFirst; l; l = l->outNext)
                ++linksLeftOfTheEnd;
    EXPECT_EQ(full, linksLeftOfTheEnd);
    EXPECT_EQ(Near(cells), expected);
}

} // namespace
