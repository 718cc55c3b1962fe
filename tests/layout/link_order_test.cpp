// The insertion walk that orders a vertex's links by span, then reach.
#include <vector>

#include "layout.h"
#include "test_support.h"

namespace {

struct Measured {
    int32_t span, reach;
};

// Sorts links given in insertion order through SortOut (vertex 0's
// outgoing links, all to vertex 1) or SortIn (vertex 0's incoming links, all
// from vertex 1) and returns the final order.
std::vector<Measured> Sorted(const std::vector<Measured> &inserted, bool outgoing) {
    uint32_t count = uint32_t(inserted.size());
    std::vector<uint32_t> outStart = outgoing ? std::vector<uint32_t>{0, count, count}
                                              : std::vector<uint32_t>{0, 0, count};
    std::vector<uint32_t> inStart = outgoing ? std::vector<uint32_t>{0, 0, count}
                                             : std::vector<uint32_t>{0, count, count};
    std::vector<uint32_t> inLinks(count), outOrder(count);
    std::vector<int32_t> height(2), span(count);
    std::vector<OrderCell> orderCells(2, OrderCell{kNone, 0, 0});
    std::vector<PlaceCell> placeCells(2);
    std::vector<LinkCell> linkCells(count);
    std::vector<SortCell> sortCells(count);
    std::vector<ListCell> listCells(count);
    for (uint32_t i = 0; i < count; ++i) {
        linkCells[i].source = outgoing ? 0 : 1;
        linkCells[i].target = outgoing ? 1 : 0;
        span[i] = inserted[i].span;
        sortCells[i].reach = inserted[i].reach;
    }
    LocGraph g = {};
    g.vertCount = 2;
    g.linkCount = count;
    g.outStart = outStart.data();
    g.inStart = inStart.data();
    g.inLinks = inLinks.data();
    g.outOrder = outOrder.data();
    g.height = height.data();
    g.span = span.data();
    g.orderCells = orderCells.data();
    g.placeCells = placeCells.data();
    g.linkCells = linkCells.data();
    g.sortCells = sortCells.data();
    g.listCells = listCells.data();
    for (uint32_t i = 0; i < count; ++i) {
        int32_t more = outgoing ? SortOut(&g, i) : SortIn(&g, i);
        EXPECT_EQ(more, i + 1 < count ? 1 : 0);
    }
    int32_t highest = 0;
    for (const Measured &m : inserted) highest = m.reach > highest ? m.reach : highest;
    EXPECT_EQ(outgoing ? height[0] : orderCells[0].depth, highest);
    EXPECT_EQ(orderCells[0].pending, kNone) << "the order is complete";
    std::vector<Measured> order;
    for (uint32_t e : outgoing ? outOrder : inLinks) order.push_back({span[e], sortCells[e].reach});
    // The vertex's list for row placement holds the same order, both ways.
    std::vector<uint32_t> chained;
    uint32_t last = kNone;
    for (uint32_t e = outgoing ? placeCells[0].outFirst : placeCells[0].inFirst; e != kNone;
         e = outgoing ? listCells[e].outNext : listCells[e].inNext) {
        EXPECT_EQ(outgoing ? listCells[e].outPrev : listCells[e].inPrev, last);
        chained.push_back(last = e);
    }
    EXPECT_EQ(chained, outgoing ? outOrder : inLinks);
    return order;
}

// The insertion walk on a plain vector: past larger spans; from an equal
// span on, past every reach at least the new one's.
std::vector<Measured> Walked(const std::vector<Measured> &inserted) {
    std::vector<Measured> list;
    for (const Measured &m : inserted) {
        size_t at = 0;
        while (at < list.size() && list[at].span > m.span) ++at;
        if (at < list.size() && list[at].span == m.span)
            while (at < list.size() && list[at].reach >= m.reach) ++at;
        list.insert(list.begin() + std::ptrdiff_t(at), m);
    }
    return list;
}

void ExpectOrder(const std::vector<Measured> &order, const std::vector<Measured> &expected) {
    ASSERT_EQ(order.size(), expected.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].span, expected[i].span) << i;
        EXPECT_EQ(order[i].reach, expected[i].reach) << i;
    }
}

TEST(LinkOrder, TieWalkCarriesALinkPastSmallerSpans) {
    const std::vector<Measured> inserted = {{3, 3}, {2, 2}, {1, 5}, {2, 1}};
    for (bool outgoing : {true, false}) {
        ExpectOrder(Sorted(inserted, outgoing), {{3, 3}, {2, 2}, {1, 5}, {2, 1}});
    }
    ExpectOrder(Walked(inserted), {{3, 3}, {2, 2}, {1, 5}, {2, 1}});
}

TEST(LinkOrder, EqualSpanByFallingReachLaterEqualsAfter) {
    const std::vector<Measured> inserted = {{1, 2}, {1, 5}, {2, 0}, {1, 2}};
    std::vector<Measured> order = Sorted(inserted, true);
    // (2,0) first by span; then reach 5, then the two reach-2 links in
    // insertion order.
    const int32_t reaches[] = {0, 5, 2, 2};
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i].reach, reaches[i]) << i;
}

// Few links are placed by the walk itself, more through a tree built from
// them: every count around the switch, with many ties, gives the walk's order.
TEST(LinkOrder, ManyLinksKeepTheWalksOrder) {
    uint32_t seed = 7;
    for (size_t count : {7, 8, 9, 16, 40, 200}) {
        std::vector<Measured> inserted;
        for (size_t i = 0; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            inserted.push_back({int32_t(seed >> 28) % 4, int32_t(seed >> 20) % 5});
        }
        for (bool outgoing : {true, false}) {
            SCOPED_TRACE(count);
            ExpectOrder(Sorted(inserted, outgoing), Walked(inserted));
        }
    }
}

} // namespace
