// Layout properties on many seeded random graphs.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <random>
#include <vector>

#include "layout_support.h"
#include "vert.h"

namespace {

// Keeps each round's vertices in creation order, so the tests can pick link ends by index and map
// them back to names.
struct RandomGraphs : GraphFixture {
    std::vector<Vert *> verts;

    // Empties the vector and the graph before adding, so every round starts from exactly n fresh
    // vertices; verts[i] is named "v" followed by i.
    void MakeVerts(int n) {
        verts.clear();
        ZapVerts(graph);
        char name[16];
        for (int i = 0; i < n; ++i) {
            std::snprintf(name, sizeof name, "v%d", i);
            verts.push_back(Add(name));
        }
    }
};

// True when the graph has a directed cycle (repeatedly remove sources).
bool HasCycle(const std::vector<Vert *> &verts) {
    // A vertex is removed once its indegree reaches 0, and a vertex on a cycle or behind one never
    // gets there, so the count falls short exactly when a cycle exists; for a>b, b>a, c>a only c
    // is removed and 1 != 3 gives true. Counting and decrementing walk the same out-lists, so
    // repeated links between one pair cancel out.
    std::vector<int> indegree(verts.size());
    std::vector<size_t> ready;
    std::map<Vert *, size_t> index;
    for (size_t i = 0; i < verts.size(); ++i) index[verts[i]] = i;
    for (Vert *v : verts)
        for (Link *l = v->outFirst; l; l = l->outNext) ++indegree[index[l->target]];
    for (size_t i = 0; i < verts.size(); ++i)
        if (indegree[i] == 0) ready.push_back(i);
    size_t removed = 0;
    // The order of removal does not change the final count, so ready serves as a stack.
    while (!ready.empty()) {
        size_t i = ready.back();
        ready.pop_back();
        ++removed;
        for (Link *l = verts[i]->outFirst; l; l = l->outNext)
            if (--indegree[index[l->target]] == 0) ready.push_back(index[l->target]);
    }
    return removed != verts.size();
}

// Depth-first search over out-links that marks a vertex when it is pushed, so each vertex is
// pushed at most once; a vertex reaches itself without any link.
bool Reaches(Vert *from, Vert *to) {
    std::vector<Vert *> work{from};
    std::set<Vert *> seen{from};
    while (!work.empty()) {
        Vert *v = work.back();
        work.pop_back();
        if (v == to) return true;
        for (Link *l = v->outFirst; l; l = l->outNext)
            if (seen.insert(l->target).second) work.push_back(l->target);
    }
    return false;
}

// n runs from 1 to 40, with 0 to 3n link attempts. order is a random permutation, and every link
// goes from the smaller order value to the larger, so order is a topological order and no cycle
// can form. Example: with order {2,0,1}, a=0 and b=1 swap and make v1>v0. Self-pairs are skipped.
TEST_F(RandomGraphs, DagsKeepEveryLayoutInvariant) {
    std::mt19937 rng(20261211);
    for (int round = 0; round < 1500; ++round) {
        int n = 1 + int(rng() % 40);
        MakeVerts(n);
        // Links from lower to higher index in a random order of indices.
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        int links = int(rng() % (3 * n + 1));
        for (int k = 0; k < links; ++k) {
            int a = int(rng() % n), b = int(rng() % n);
            if (a == b) continue;
            if (order[a] > order[b]) std::swap(a, b);
            ConVert(verts[a], verts[b], 1);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(LocVerts(graph), 0);
        ExpectLayoutInvariants(graph);
        // A failed assertion inside ExpectLayoutInvariants only leaves that helper, so this ends
        // the test at the first bad round instead of reporting every later one.
        if (HasFatalFailure()) return;
    }
}

// Codes 20 and 21 walk each level ring from whichever end is nearer the
// row they look for; from every cell in and around the drawing they must
// find what a walk of all vertices sorted by row, then level, finds.
TEST_F(RandomGraphs, ReadingOrderMatchesASortedWalk) {
    // Links always run from the lower index to the higher, so every graph is acyclic and LocVerts
    // must succeed.
    std::mt19937 rng(20261213);
    for (int round = 0; round < 200; ++round) {
        int n = 1 + int(rng() % 30);
        MakeVerts(n);
        for (int k = int(rng() % (2 * n + 1)); k > 0; --k) {
            int a = int(rng() % n), b = int(rng() % n);
            if (a != b) ConVert(verts[std::min(a, b)], verts[std::max(a, b)], 1);
        }
        ASSERT_EQ(LocVerts(graph), 0);
        // Pairs hold (row, level), so sorting gives rows first and levels within a row, the order
        // codes 20 and 21 step through.
        std::vector<std::pair<int32_t, int32_t>> sorted; // (row, level)
        std::map<std::pair<int32_t, int32_t>, Vert *> at;
        for (Vert *v : verts) {
            sorted.emplace_back(v->row, v->level);
            at[{v->row, v->level}] = v;
        }
        std::sort(sorted.begin(), sorted.end());
        // The cell is packed with the row in the high 16 bits and the level in the low 16, so row
        // 1, level 2 becomes 0x10002.
        auto found = [&](intptr_t code, int32_t level, int32_t row) {
            return reinterpret_cast<Vert *>(YacGraph(graph, int32_t(code), (row << 16) | level));
        };
        // Both loops run one past the extent so that cells just outside the drawing are probed
        // too.
        for (int32_t row = 0; row <= graph->rowEnd; ++row) {
            for (int32_t level = 0; level <= graph->levelEnd; ++level) {
                auto cell = std::make_pair(row, level);
                // upper_bound gives the first vertex strictly after the cell, which code 20 must
                // return, and lower_bound minus one gives the last strictly before it, for code
                // 21; a vertex on the cell itself is neither. With {(0,0),(0,2),(1,1)} and cell
                // (0,2), 20 expects (1,1) and 21 expects (0,0).
                auto after = std::upper_bound(sorted.begin(), sorted.end(), cell);
                auto before = std::lower_bound(sorted.begin(), sorted.end(), cell);
                Vert *next = after == sorted.end() ? nullptr : at[*after];
                Vert *prev = before == sorted.begin() ? nullptr : at[*(before - 1)];
                ASSERT_EQ(found(20, level, row), next)
                    << "round " << round << " from (" << level << "," << row << ")";
                ASSERT_EQ(found(21, level, row), prev)
                    << "round " << round << " from (" << level << "," << row << ")";
            }
        }
    }
}

// Links go either way between 2 to 13 vertices, so many rounds hold cycles; HasCycle decides the
// expected status independently of LocVerts.
TEST_F(RandomGraphs, EveryCycleGivesMinus13) {
    std::mt19937 rng(7);
    int cyclic = 0;
    for (int round = 0; round < 1500; ++round) {
        int n = 2 + int(rng() % 12);
        MakeVerts(n);
        int links = int(rng() % (2 * n + 1));
        for (int k = 0; k < links; ++k) {
            int a = int(rng() % n), b = int(rng() % n);
            if (a != b) ConVert(verts[a], verts[b], 1);
        }
        bool expectCycle = HasCycle(verts);
        cyclic += expectCycle;
        SCOPED_TRACE("round " + std::to_string(round));
        int32_t status = LocVerts(graph);
        if (expectCycle) {
            ASSERT_EQ(status, E_CYCLE);
            GraphInfo info;
            IncGraph(graph, &info);
            // A null pair is accepted, since a cycle may be reported without a named link.
            if (info.cycleFrom) {
                // The named link lies on a cycle: it exists and its target
                // leads back to its source.
                ASSERT_EQ(ConVert(info.cycleFrom, info.cycleTo, 0), 1);
                ASSERT_TRUE(Reaches(info.cycleTo, info.cycleFrom));
            }
        } else {
            ASSERT_EQ(status, 0);
            ExpectLayoutInvariants(graph);
        }
        if (HasFatalFailure()) return;
    }
    // At least 300 of the 1500 rounds must be cyclic, so the E_CYCLE branch really runs under this
    // seed.
    EXPECT_GT(cyclic, 300) << "the rounds must exercise cycles";
}

} // namespace
