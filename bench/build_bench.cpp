// Building graphs through the exports, as hosts do: NewVert and ConVert, or
// AppVerts with each vertex's predecessors as the Java bridge calls it; a hub
// of many links; and the native part of the Java bridge's work (AppVerts,
// LocVerts, a FindVert per node). Time per vertex + link.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "graph_shapes.h"

namespace {

const Shape kShapes[] = {Shape::Chain,     Shape::RandomSparse, Shape::FanOutIn,
                         Shape::LongLinks, Shape::LayeredGrid,  Shape::SmallParts};

// Each vertex's record followed by those of its predecessors: the unit of
// one AppVerts call with a negative count. All calls' records lie in one
// array, in call order, as a host reads its own list of nodes: the timed
// loop measures the library, not the benchmark's scattered small vectors.
struct Calls {
    std::vector<VertRec> recs;
    std::vector<uint32_t> start; // call i's records from start[i] to start[i + 1] - 1
    uint64_t links = 0;
    uint32_t Count() const { return uint32_t(start.size() - 1); }
    const VertRec &Principal(uint32_t i) const { return recs[start[i]]; }
};

Calls PredecessorCalls(uint32_t n, const std::function<void(const Emit &)> &generate) {
    std::vector<std::vector<uint32_t>> preds(n);
    Calls calls;
    generate([&](uint32_t a, uint32_t b) {
        preds[b].push_back(a);
        ++calls.links;
    });
    calls.recs.reserve(n + calls.links);
    for (uint32_t i = 0; i < n; ++i) {
        calls.start.push_back(uint32_t(calls.recs.size()));
        calls.recs.push_back(Named(i));
        for (uint32_t a : preds[i]) calls.recs.push_back(Named(a));
    }
    calls.start.push_back(uint32_t(calls.recs.size()));
    return calls;
}

void AppendAll(Graph *graph, const Calls &calls) {
    for (uint32_t i = 0; i < calls.Count(); ++i) {
        int32_t count = int32_t(calls.start[i + 1] - calls.start[i]);
        if (AppVerts(graph, &calls.Principal(i), -count) < 0) std::abort();
    }
}

// Builds once untimed, so that the timed builds find the C library's heap
// grown (with freed memory kept, see the README) and measure the library
// rather than the kernel's first touch of fresh pages.
void WarmUp(const std::function<void(Graph *)> &build) {
    Graph *graph = nullptr;
    NewGraph(&graph, 0);
    build(graph);
    DelGraph(graph);
}

void PerElement(benchmark::State &state, uint64_t vertices, uint64_t links) {
    state.counters["links"] = double(links);
    state.counters["ns_per_elem"] =
        benchmark::Counter(double(vertices + links), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// NewVert for every vertex, then ConVert for every link.
void BM_NewVertConVert(benchmark::State &state, Shape shape) {
    uint32_t n = uint32_t(state.range(0));
    uint32_t links = 0;
    WarmUp([&](Graph *graph) { BuildShape(graph, shape, n, 12345, false); });
    for (auto _ : state) {
        Graph *graph = nullptr;
        NewGraph(&graph, 0);
        links = BuildShape(graph, shape, n, 12345, false);
        state.PauseTiming();
        DelGraph(graph);
        state.ResumeTiming();
    }
    PerElement(state, n, links);
}

// One AppVerts per vertex, naming its predecessors.
void BM_AppVerts(benchmark::State &state, Shape shape) {
    uint32_t n = uint32_t(state.range(0));
    Calls calls = PredecessorCalls(n, [&](const Emit &emit) { Generate(shape, n, 12345, emit); });
    WarmUp([&](Graph *graph) { AppendAll(graph, calls); });
    for (auto _ : state) {
        Graph *graph = nullptr;
        NewGraph(&graph, 0);
        AppendAll(graph, calls);
        state.PauseTiming();
        DelGraph(graph);
        state.ResumeTiming();
    }
    PerElement(state, n, calls.links);
}

// One vertex linked to n others, then n others linked to one.
void BM_Hub(benchmark::State &state) {
    uint32_t n = uint32_t(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Graph *graph = nullptr;
        NewGraph(&graph, 0);
        std::vector<Vert *> v(n + 2);
        for (uint32_t i = 0; i < n + 2; ++i) {
            VertRec rec = Named(i);
            NewVert(&v[i], &rec, graph);
        }
        state.ResumeTiming();
        for (uint32_t i = 1; i <= n; ++i) ConVert(v[0], v[i], 1);
        for (uint32_t i = 1; i <= n; ++i) ConVert(v[i], v[n + 1], 1);
        state.PauseTiming();
        DelGraph(graph);
        state.ResumeTiming();
    }
    state.counters["ns_per_link"] = benchmark::Counter(
        2.0 * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the Java bridge asks of the library for a list of n nodes with about
// two predecessors each (one of the 8 before, one of the 1000 before): one
// AppVerts per node, the layout, and one FindVert per node.
void BM_MakeGraphNative(benchmark::State &state) {
    uint32_t n = uint32_t(state.range(0));
    Calls calls = PredecessorCalls(n, [n](const Emit &emit) {
        std::mt19937 rng(42);
        for (uint32_t i = 1; i < n; ++i) {
            uint32_t near = 1 + rng() % std::min<uint32_t>(i, 8);
            uint32_t far = 1 + rng() % std::min<uint32_t>(i, 1000);
            emit(i - near, i);
            if (far != near) emit(i - far, i);
        }
    });
    WarmUp([&](Graph *graph) { AppendAll(graph, calls), LocVerts(graph); });
    for (auto _ : state) {
        Graph *graph = nullptr;
        NewGraph(&graph, 0);
        AppendAll(graph, calls);
        if (LocVerts(graph) != 0) std::abort();
        for (uint32_t i = 0; i < calls.Count(); ++i) {
            VertRec rec = calls.Principal(i);
            benchmark::DoNotOptimize(FindVert(graph, &rec));
        }
        state.PauseTiming();
        DelGraph(graph);
        state.ResumeTiming();
    }
    state.counters["per_node"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark *b) {
    for (int64_t n : {1000, 10000, 100000, 1000000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

void Register() {
    for (Shape shape : kShapes) {
        std::string name = ShapeName(shape);
        benchmark::RegisterBenchmark(("BM_NewVertConVert/" + name).c_str(), BM_NewVertConVert, shape)
            ->Apply(Sizes);
        benchmark::RegisterBenchmark(("BM_AppVerts/" + name).c_str(), BM_AppVerts, shape)
            ->Apply(Sizes);
    }
    benchmark::RegisterBenchmark("BM_Hub", BM_Hub)->Arg(100000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MakeGraphNative", BM_MakeGraphNative)
        ->Arg(10000)
        ->Arg(100000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
