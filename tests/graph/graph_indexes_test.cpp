// The name index and the hub link index against the lists they stand beside:
// a random mix of changes on several graphs, checked after every step, and
// the failures of their allocations.
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "graph_indexes.h"
#include "test_support.h"
#include "vert.h"

namespace {

using Names = std::vector<std::string>;

// What a graph must hold: names in creation order, each with its successors
// and predecessors in list order.
struct Model {
    Names order;
    std::map<std::string, std::pair<Names, Names>> lists; // out, in
};

void Erase(Names *names, const std::string &name) {
    names->erase(std::remove(names->begin(), names->end(), name), names->end());
}

std::string NameOf(const Vert *v) { return v->rec.name; }

Vert *Find(Graph *graph, const std::string &name) {
    VertRec rec = Rec(name.c_str());
    return FindVert(graph, &rec);
}

// The lists hold what the model says, every name and link they hold is found
// through the exports, nothing else is, and the indexes agree with the lists.
void ExpectMatches(Graph *graph, const Model &model, const Names &universe) {
    Names order;
    std::vector<Vert *> verts;
    for (Ring *r = graph->vertRing.next; r != &graph->vertRing; r = r->next) {
        verts.push_back(VertOfOrder(r));
        order.push_back(NameOf(verts.back()));
    }
    ASSERT_EQ(order, model.order);
    for (Vert *v : verts) {
        ASSERT_EQ(Successors(v), model.lists.at(NameOf(v)).first) << NameOf(v);
        ASSERT_EQ(Predecessors(v), model.lists.at(NameOf(v)).second) << NameOf(v);
        for (Link *l = v->outFirst; l; l = l->outNext)
            ASSERT_EQ(l->outNext ? l->outNext->outPrev : l, l) << "outgoing back pointers";
        for (Link *l = v->inFirst; l; l = l->inNext)
            ASSERT_EQ(l->inNext ? l->inNext->inPrev : l, l) << "incoming back pointers";
    }
    for (const std::string &name : universe) {
        bool held = model.lists.count(name) != 0;
        Vert *found = Find(graph, name);
        ASSERT_EQ(found != nullptr, held) << name;
        if (held) {
            ASSERT_EQ(NameOf(found), name);
        }
    }
    for (Vert *a : verts)
        for (Vert *b : verts) {
            const Names &out = model.lists.at(NameOf(a)).first;
            bool linked = std::find(out.begin(), out.end(), NameOf(b)) != out.end();
            ASSERT_EQ(ConVert(a, b, 0), linked ? 1 : 0) << NameOf(a) << "->" << NameOf(b);
        }

    const GraphIndexes *indexes = IndexesOf(graph);
    if (indexes->names.slots) {
        ASSERT_EQ(indexes->names.count, verts.size());
    }
    uint32_t hubLinks = 0;
    for (uint32_t i = 0; i < indexes->links.hubs.capacity; ++i) {
        const HubSlot &hub = indexes->links.hubs.slots[i];
        if (!hub.vert) continue;
        ASSERT_NE(std::find(verts.begin(), verts.end(), hub.vert), verts.end());
        Link *outLast = nullptr, *inLast = nullptr;
        for (Link *l = hub.vert->outFirst; l; l = l->outNext, ++hubLinks) outLast = l;
        for (Link *l = hub.vert->inFirst; l; l = l->inNext) inLast = l;
        ASSERT_EQ(hub.outLast, outLast) << NameOf(hub.vert);
        ASSERT_EQ(hub.inLast, inLast) << NameOf(hub.vert);
    }
    ASSERT_EQ(indexes->links.links.count, hubLinks) << "links of hubs in the link table";
}

class GraphIndexesTest : public BlockLeakCheck {
protected:
    static constexpr int kGraphs = 3;
    Graph *graphs[kGraphs] = {};
    Model models[kGraphs];
    Names universe;

    void SetUp() override {
        BlockLeakCheck::SetUp();
        for (Graph *&g : graphs) ASSERT_EQ(NewGraph(&g, 0), 0);
        for (int i = 0; i < 40; ++i) universe.push_back("n" + std::to_string(i));
    }
    void TearDown() override {
        for (Graph *g : graphs) DelGraph(g);
        BlockLeakCheck::TearDown();
    }

    void Link(Model &m, const std::string &a, const std::string &b) {
        m.lists[a].first.push_back(b);
        m.lists[b].second.push_back(a);
    }
    void Unlink(Model &m, const std::string &a, const std::string &b) {
        Erase(&m.lists[a].first, b);
        Erase(&m.lists[b].second, a);
    }
    void Delete(Model &m, const std::string &name) {
        auto lists = m.lists[name];
        for (const std::string &b : lists.first) Erase(&m.lists[b].second, name);
        for (const std::string &a : lists.second) Erase(&m.lists[a].first, name);
        m.lists.erase(name);
        Erase(&m.order, name);
    }
};

TEST_F(GraphIndexesTest, RandomChangesKeepIndexesExact) {
    std::mt19937 rng(20261212);
    auto pick = [&](uint32_t n) { return uint32_t(rng() % n); };
    // A few names take most links, so that some vertices become hubs.
    auto someName = [&]() { return universe[pick(2) == 0 ? pick(3) : pick(40)]; };
    for (int step = 0; step < 1500; ++step) {
        // Most changes go to one graph, so that it grows hubs between the
        // moves, copies and zaps that reach it.
        int gi = pick(4) ? 0 : int(pick(kGraphs));
        Graph *g = graphs[gi];
        Model &m = models[gi];
        int other = gi; // the second graph a move or copy changes
        std::string a = someName(), b = pick(2) ? someName() : universe[pick(40)];
        Vert *va = Find(g, a), *vb = Find(g, b);
        // Now and then the next allocation fails: the step must then change
        // nothing, or not have needed memory at all.
        bool failing = pick(12) == 0;
        if (failing) BlockFailAt(1);
        uint32_t op = pick(1000);
        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
        if (op < 300) {
            VertRec rec = Rec(a.c_str());
            int32_t status = NewVert(nullptr, &rec, g);
            if (status == 0) {
                ASSERT_FALSE(va);
                m.order.push_back(a);
                m.lists[a];
            } else {
                ASSERT_EQ(status, va ? E_EXISTS : E_MEMORY);
            }
        } else if (op < 850) {
            if (va && vb) {
                int32_t status = ConVert(va, vb, 1);
                const Names &out = m.lists[a].first;
                bool had = std::find(out.begin(), out.end(), b) != out.end();
                if (va == vb) ASSERT_EQ(status, E_CYCLE);
                else if (status == 1) Link(m, a, b);
                else ASSERT_EQ(status, had ? 0 : E_MEMORY);
            }
        } else if (op < 900) {
            // One vertex with neighbours, made as needed.
            VertRec recs[4] = {Rec(a.c_str()), Rec(b.c_str()), Rec(someName().c_str()),
                               Rec(someName().c_str())};
            int32_t count = pick(2) ? 4 : -4;
            int32_t status = AppVerts(g, recs, count);
            // Replay on the model what the call got through before any failure.
            for (int i = 0; i < 4; ++i) {
                std::string name = recs[i].name;
                if (!m.lists.count(name)) {
                    if (!Find(g, name)) break;
                    m.order.push_back(name);
                    m.lists[name];
                }
                if (i == 0) continue;
                std::string from = count > 0 ? a : name, to = count > 0 ? name : a;
                if (from == to) break;
                const Names &out = m.lists[from].first;
                if (std::find(out.begin(), out.end(), to) != out.end()) continue;
                if (ConVert(Find(g, from), Find(g, to), 0) != 1) break;
                Link(m, from, to);
            }
            ASSERT_TRUE(status == 0 || status == 1 || status == E_CYCLE || status == E_MEMORY)
                << status;
        } else if (op < 930) {
            // Both ends: that link; one end: every link on its side.
            Vert *from = pick(8) == 0 ? nullptr : va, *to = pick(8) == 0 ? nullptr : vb;
            bool any = false;
            if (from && to && from != to) {
                const Names &out = m.lists[a].first;
                any = std::find(out.begin(), out.end(), b) != out.end();
                Unlink(m, a, b);
            } else if (from && !to) {
                any = !m.lists[a].first.empty();
                for (const std::string &t : Names(m.lists[a].first)) Unlink(m, a, t);
            } else if (to && !from) {
                any = !m.lists[b].second.empty();
                for (const std::string &f : Names(m.lists[b].second)) Unlink(m, f, b);
            }
            ASSERT_EQ(ConVert(from, to, -1), any ? 1 : 0);
        } else if (op < 990) {
            // Hubs die less often than others, so that some grow.
            std::string c = pick(8) ? universe[3 + pick(37)] : a;
            if (Vert *vc = Find(g, c)) {
                ASSERT_EQ(DelVert(vc), 0);
                Delete(m, c);
            }
        } else if (op < 995) {
            other = (gi + 1 + int(pick(kGraphs - 1))) % kGraphs;
            int32_t status = YacGraph(g, 23, intptr_t(graphs[other]));
            if (status == 0) models[other] = m;
            else ASSERT_EQ(status, E_MEMORY);
        } else if (op < 998) {
            other = (gi + 1 + int(pick(kGraphs - 1))) % kGraphs;
            ASSERT_EQ(YacGraph(g, 8, intptr_t(graphs[other])), 0);
            models[other] = m;
            m = Model{};
        } else {
            ASSERT_EQ(ZapVerts(g), 0);
            m = Model{};
        }
        BlockFailAt(0);
        for (int i : {gi, other}) {
            SCOPED_TRACE("graph " + std::to_string(i));
            ExpectMatches(graphs[i], models[i], universe);
            if (HasFatalFailure()) return;
        }
    }
}

// Growing the name index and making a hub both take a block; when it is
// refused the call reports -7 and the graph is as it was.
TEST_F(GraphIndexesTest, IndexAllocationFailureChangesNothing) {
    Graph *g = graphs[0];
    Model &m = models[0];
    // Enough vertices that the next one needs a larger name index.
    for (int i = 0;; ++i) {
        const NameIndex &names = IndexesOf(g)->names;
        if (names.slots && (names.count + 1) * 4 > names.capacity * 3) break;
        std::string name = "v" + std::to_string(i);
        VertRec rec = Rec(name.c_str());
        ASSERT_EQ(NewVert(nullptr, &rec, g), 0);
        m.order.push_back(name);
        m.lists[name];
        universe.push_back(name);
    }
    ASSERT_LT(PoolCount(&g->vertPool), g->vertPool.perBlock) << "no new vertex block needed";
    VertRec rec = Rec("extra");
    universe.push_back("extra");
    GraphInfo before, after;
    IncGraph(g, &before);
    BlockFailAt(1);
    Vert *out = reinterpret_cast<Vert *>(uintptr_t(1));
    EXPECT_EQ(NewVert(&out, &rec, g), E_MEMORY);
    EXPECT_EQ(out, nullptr);
    IncGraph(g, &after);
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(after.vertices, before.vertices);
    ExpectMatches(g, m, universe);

    // A vertex with as many successors as a short list may hold: the next
    // link makes it a hub, and the first hub needs the hub tables.
    Vert *hub = Find(g, "v0");
    for (uint32_t i = 1; i <= kHubLinks; ++i) {
        std::string name = "v" + std::to_string(i);
        ASSERT_EQ(ConVert(hub, Find(g, name), 1), 1);
        Link(m, "v0", name);
    }
    // The hub slot's table and then the link table: each refusal in turn
    // gives -7 and no link.
    std::string next = "v" + std::to_string(kHubLinks + 1);
    const intptr_t links = YacGraph(g, 11, 0);
    for (uint32_t nth : {1u, 2u}) {
        BlockFailAt(nth);
        EXPECT_EQ(ConVert(hub, Find(g, next), 1), E_MEMORY) << "allocation " << nth;
        BlockFailAt(0);
        ExpectMatches(g, m, universe);
        ASSERT_EQ(IndexesOf(g)->links.hubs.count, 0u);
        ASSERT_EQ(YacGraph(g, 11, 0), links);
    }
    for (uint32_t i = kHubLinks + 1; i <= kHubLinks + 3; ++i) {
        std::string name = "v" + std::to_string(i);
        ASSERT_EQ(ConVert(hub, Find(g, name), 1), 1);
        Link(m, "v0", name);
    }
    ExpectMatches(g, m, universe);
    EXPECT_EQ(IndexesOf(g)->links.hubs.count, 1u);
}

} // namespace
