// The viewer's graph files: what a good file makes, and the message and
// status of each kind of bad line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brindle.h"
#include "graph_file.h"

namespace {

// Each test gets a fresh graph, and message keeps the text of the last read.
struct GraphFileTest : ::testing::Test {
    Graph *graph = nullptr;
    char message[256] = "";
    void SetUp() override { ASSERT_EQ(NewGraph(&graph, 0), 0); }
    void TearDown() override { DelGraph(graph); }

    // "g.txt" is the file name the reader puts in front of every message.
    int32_t Read(const char *text) { return ReadGraphText("g.txt", text, graph, message, sizeof message); }

    // A failed lookup is recorded and null is returned. The name must fit in rec.name.
    Vert *Find(const char *name) {
        VertRec rec{};
        strcpy(rec.name, name);
        Vert *v = FindVert(graph, &rec);
        EXPECT_NE(v, nullptr) << name;
        return v;
    }
    // Returns an all-zero record when the vertex is missing.
    VertRec Rec(const char *name) {
        VertRec rec{};
        if (Vert *v = Find(name)) GetVert(v, &rec);
        return rec;
    }
    // The test counts a pair as linked only when ConVert with 0 answers 1.
    bool Linked(const char *a, const char *b) { return ConVert(Find(a), Find(b), 0) == 1; }
};

// Appends each enumerated vertex's name and a space to the string passed through user.
int32_t BRDAPI Collect(Graph *, Vert *v, intptr_t user) {
    VertRec rec;
    GetVert(v, &rec);
    reinterpret_cast<std::string *>(user)->append(rec.name).append(" ");
    return 0;
}

TEST_F(GraphFileTest, MakesVerticesInOrderOfFirstAppearanceAndLinksInFileOrder) {
    ASSERT_EQ(Read("# a job\n"
                   "a -> b -> c\n"
                   "\n"
                   "d\n"
                   "  e [colour=3 tab hilite hidden] -> f   # the rest is a comment -> x\n"
                   "b [colour=12] -> f\n"
                   "a -> b\n"),
              0)
        << message;
    std::string order;
    EnumVerts(graph, EnumCreation, nullptr, Collect, reinterpret_cast<intptr_t>(&order));
    // e comes before f because a vertex is made at its first mention, even on the left of "->".
    EXPECT_EQ(order, "a b c d e f ");
    GraphInfo info;
    ASSERT_EQ(IncGraph(graph, &info), 0);
    EXPECT_EQ(info.links, 4u); // a->b once, b->c, e->f, b->f
    EXPECT_TRUE(Linked("a", "b") && Linked("b", "c") && Linked("e", "f") && Linked("b", "f"));
    EXPECT_FALSE(Linked("c", "d"));
    // e is hidden, so VertShown is missing while its tab, highlight and colour 3 remain. b keeps
    // the colour 12 given on a later line and stays shown.
    EXPECT_EQ(Rec("e").flags & 0x7FFF, 3u | VertTab | VertHilite);
    EXPECT_EQ(Rec("b").flags & 0x7FFF, 12u | VertShown);
    EXPECT_EQ(Rec("d").flags & 0x7FFF, VertShown);
    std::string successors;
    EnumVerts(graph, EnumNeighbours, Find("b"), Collect, reinterpret_cast<intptr_t>(&successors));
    EXPECT_EQ(successors, "c f ");
}

TEST_F(GraphFileTest, BadLinesNameTheFileTheLineAndTheFault) {
    struct Case {
        const char *text;
        int32_t status;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"a -> a", E_CYCLE, "g.txt:1: self-link 'a -> a'"},
        {"a ->", E_ARG, "g.txt:1: a vertex name is missing"},
        {"a -> # nothing", E_ARG, "g.txt:1: a vertex name is missing"},
        {"-> b", E_ARG, "g.txt:1: '->' without a vertex before it"},
        {"a b", E_ARG, "g.txt:1: expected '->' or the end of the line"},
        {"a ] b", E_ARG, "g.txt:1: expected '->' or the end of the line"},
        {"abcdefghijklmnop -> b", E_ARG, "g.txt:1: name longer than 15 bytes"},
        {"a [colour=16]", E_ARG, "g.txt:1: colour must be a number from 0 to 15: 'colour=16'"},
        {"a [colour=x]", E_ARG, "g.txt:1: colour must be a number from 0 to 15: 'colour=x'"},
        {"a [bold]", E_ARG, "g.txt:1: unknown attribute 'bold' (colour=N, tab, hilite, hidden)"},
        {"a [tab", E_ARG, "g.txt:1: '[' without ']'"},
        {"# one\n\nx -> y\ny -> y\n", E_CYCLE, "g.txt:4: self-link 'y -> y'"},
    };
    // Each case reads into a graph of its own, so no vertex from an earlier case changes the
    // result.
    for (const Case &c : cases) {
        Graph *g = nullptr;
        ASSERT_EQ(NewGraph(&g, 0), 0);
        EXPECT_EQ(ReadGraphText("g.txt", c.text, g, message, sizeof message), c.status) << c.text;
        EXPECT_STREQ(message, c.message) << c.text;
        DelGraph(g);
    }
}

TEST_F(GraphFileTest, AFifteenByteNameIsAccepted) {
    // Fifteen bytes is the longest accepted name; the sixteen-byte case above is refused.
    ASSERT_EQ(Read("abcdefghijklmno -> b"), 0) << message;
    EXPECT_TRUE(Linked("abcdefghijklmno", "b"));
}

// A cycle names one of its links and the line that states it: the link
// the library reports, or, where the cycle is reachable from no source and
// the library names none, one the reader finds.
TEST_F(GraphFileTest, ACycleNamesALinkOfItAndItsLine) {
    struct Case {
        const char *what, *text;
        std::vector<std::string> cycle; // the links of the cycle, "a -> b"
        std::vector<int> lines;         // the line of each
    } cases[] = {
        {"reached from a source", "s -> a -> b -> c\nc -> a\n", {"a -> b", "b -> c", "c -> a"}, {1, 1, 2}},
        {"reached from no source", "x\n# loop\np [tab] -> q\nq -> r -> p\n", {"p -> q", "q -> r", "r -> p"}, {3, 4, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Graph *g = nullptr;
        ASSERT_EQ(NewGraph(&g, 0), 0);
        // Reading accepts a cycle; only LayOutGraph reports it, as E_CYCLE.
        ASSERT_EQ(ReadGraphText("g.txt", c.text, g, message, sizeof message), 0) << message;
        EXPECT_EQ(LayOutGraph("g.txt", c.text, g, message, sizeof message), E_CYCLE);
        // Any link of the cycle passes, provided the message gives that link's own line.
        bool named = false;
        for (size_t i = 0; i < c.cycle.size(); ++i)
            named |= std::string(message) == "g.txt:" + std::to_string(c.lines[i]) +
                                                  ": cycle through the link " + c.cycle[i];
        EXPECT_TRUE(named) << message;
        DelGraph(g);
    }
}

TEST_F(GraphFileTest, AMissingFileSaysSo) {
    EXPECT_EQ(ReadGraphFile("no-such-dir/none.txt", graph, message, sizeof message), E_ARG);
    // An rfind at position 0 checks that the message begins with the path and "cannot open".
    EXPECT_EQ(std::string(message).rfind("no-such-dir/none.txt: cannot open", 0), 0u) << message;
}

} // namespace
