// LocVerts on generated graphs: time per vertex and link, and the peak of
// the memory the layout holds. Each graph is built once and laid out again
// and again, so the time is the layout's alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "block_memory.h"
#include "graph_shapes.h"
#include "vert.h"

// Every platform block the library takes or gives back passes through here
// (the link step wraps the three calls), so a layout's peak can be counted.
extern "C" void *__real__Z10BlockAllocm(size_t bytes);
extern "C" void *__real__Z13BlockAllocRawm(size_t bytes);
extern "C" void __real__Z9BlockFreePv(void *block);

namespace {

bool counting = false;
long long liveBytes = 0, peakBytes = 0;

} // namespace

namespace {

void *Counted(void *block) {
    if (block && counting) {
        liveBytes += (long long)BlockBytes(block);
        if (liveBytes > peakBytes) peakBytes = liveBytes;
    }
    return block;
}

} // namespace

extern "C" void *__wrap__Z10BlockAllocm(size_t bytes) { return Counted(__real__Z10BlockAllocm(bytes)); }

extern "C" void *__wrap__Z13BlockAllocRawm(size_t bytes) {
    return Counted(__real__Z13BlockAllocRawm(bytes));
}

extern "C" void __wrap__Z9BlockFreePv(void *block) {
    if (block && counting) liveBytes -= (long long)BlockBytes(block);
    __real__Z9BlockFreePv(block);
}

namespace {

struct Built {
    Shape shape;
    uint32_t n = 0, links = 0;
    Graph *graph = nullptr;
};

// The graph of the running benchmark; replaced when the shape or size changes.
Built &GraphFor(Shape shape, uint32_t n) {
    static Built built;
    if (built.graph && built.shape == shape && built.n == n) return built;
    if (built.graph) DelGraph(built.graph);
    built = Built{shape, n, 0, nullptr};
    NewGraph(&built.graph, 0);
    built.links = BuildShape(built.graph, shape, n, 12345, true);
    return built;
}

// Bytes of platform blocks the layout holds at most beyond what the graph
// held before the call.
long long LayoutPeak(Graph *graph) {
    liveBytes = peakBytes = 0;
    counting = true;
    LocVerts(graph);
    counting = false;
    return peakBytes;
}

void BM_LocVerts(benchmark::State &state, Shape shape) {
    Built &b = GraphFor(shape, uint32_t(state.range(0)));
    long long peak = LayoutPeak(b.graph);
    for (auto _ : state) {
        if (LocVerts(b.graph) != 0) {
            state.SkipWithError("layout failed");
            break;
        }
    }
    double elements = double(b.n) + b.links;
    state.counters["links"] = b.links;
    state.counters["ns_per_elem"] =
        benchmark::Counter(elements, benchmark::Counter::kIsIterationInvariantRate |
                                         benchmark::Counter::kInvert);
    state.counters["peak_MB"] = double(peak) / 1e6;
}

// The floor the layout is held against: one longest-path pass (Kahn's
// order, each vertex's level one past its highest predecessor's) over the
// same graph in compressed arrays, built before the timing starts.
struct Compressed {
    std::vector<uint32_t> firstOut, targets, inDegree;
};

Compressed Compress(Graph *graph) {
    Compressed c;
    std::vector<Vert *> verts;
    for (Ring *r = graph->vertRing.next; r != &graph->vertRing; r = r->next) {
        VertOfOrder(r)->scratch = reinterpret_cast<void *>(uintptr_t(verts.size()));
        verts.push_back(VertOfOrder(r));
    }
    c.inDegree.assign(verts.size(), 0);
    for (Vert *v : verts) {
        c.firstOut.push_back(uint32_t(c.targets.size()));
        for (Link *l = v->outFirst; l; l = l->outNext) {
            uint32_t t = uint32_t(reinterpret_cast<uintptr_t>(l->target->scratch));
            c.targets.push_back(t);
            ++c.inDegree[t];
        }
    }
    c.firstOut.push_back(uint32_t(c.targets.size()));
    for (Vert *v : verts) v->scratch = nullptr;
    return c;
}

uint32_t LongestPath(const Compressed &c, std::vector<uint32_t> &level,
                     std::vector<uint32_t> &pending, std::vector<uint32_t> &queue) {
    uint32_t n = uint32_t(c.inDegree.size()), head = 0, tail = 0, deepest = 0;
    level.assign(n, 0);
    pending = c.inDegree;
    queue.resize(n);
    for (uint32_t v = 0; v < n; ++v)
        if (!pending[v]) queue[tail++] = v;
    while (head < tail) {
        uint32_t v = queue[head++];
        deepest = std::max(deepest, level[v]);
        for (uint32_t k = c.firstOut[v]; k < c.firstOut[v + 1]; ++k) {
            uint32_t t = c.targets[k];
            level[t] = std::max(level[t], level[v] + 1);
            if (--pending[t] == 0) queue[tail++] = t;
        }
    }
    return deepest;
}

void BM_FlatLongestPath(benchmark::State &state, Shape shape) {
    Built &b = GraphFor(shape, uint32_t(state.range(0)));
    Compressed c = Compress(b.graph);
    std::vector<uint32_t> level, pending, queue;
    for (auto _ : state) benchmark::DoNotOptimize(LongestPath(c, level, pending, queue));
    state.counters["ns_per_elem"] =
        benchmark::Counter(double(b.n) + b.links, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark *b) {
    for (int64_t n : {1000, 10000, 100000, 1000000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

// Sizes between 10^4 and 10^5: where the working records outgrow the caches
// and the cost per element steps up (peak_MB is the working set).
void CacheSteps(benchmark::internal::Benchmark *b) {
    for (int64_t n : {10000, 20000, 35000, 50000, 70000, 100000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_LocVerts, chain, Shape::Chain)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LocVerts, random_sparse, Shape::RandomSparse)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LocVerts, fan_out_in, Shape::FanOutIn)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LocVerts, long_links, Shape::LongLinks)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LocVerts, layered_grid, Shape::LayeredGrid)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LocVerts, small_parts, Shape::SmallParts)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LocVerts, random_sparse_steps, Shape::RandomSparse)->Apply(CacheSteps);
BENCHMARK_CAPTURE(BM_FlatLongestPath, chain, Shape::Chain)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_FlatLongestPath, random_sparse, Shape::RandomSparse)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_FlatLongestPath, fan_out_in, Shape::FanOutIn)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_FlatLongestPath, long_links, Shape::LongLinks)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_FlatLongestPath, layered_grid, Shape::LayeredGrid)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_FlatLongestPath, small_parts, Shape::SmallParts)->Apply(Sizes);

// The direct build must give the graph the exports give.
bool DirectBuildMatches() {
    const Shape shapes[] = {Shape::Chain,     Shape::RandomSparse, Shape::FanOutIn,
                            Shape::LongLinks, Shape::LayeredGrid,  Shape::SmallParts};
    for (Shape shape : shapes) {
        Graph *direct = nullptr, *exported = nullptr;
        NewGraph(&direct, 0);
        NewGraph(&exported, 0);
        bool same = BuildShape(direct, shape, 1000, 12345, true) ==
                        BuildShape(exported, shape, 1000, 12345, false) &&
                    SameGraph(direct, exported);
        DelGraph(direct);
        DelGraph(exported);
        if (!same) {
            std::fprintf(stderr, "direct build of %s differs from the exports\n", ShapeName(shape));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (!DirectBuildMatches()) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
