// The graph exports: NewGraph, DelGraph, GetGraph, SetGraph, IncGraph.
#include "brindle.h"
#include "graph.h"

extern "C" {

BRD_EXPORT int32_t BRDAPI NewGraph(Graph **out, int32_t /*reserved: never read*/) {
    // A graph nobody could reach would be lost for good: without a place
    // to put the handle nothing is made.
    if (!out) return E_ARG;
    *out = CreateGraph();
    return *out ? 0 : E_MEMORY;
}

BRD_EXPORT int32_t BRDAPI DelGraph(Graph *graph) {
    if (graph) DestroyGraph(graph);
    return 0;
}

BRD_EXPORT int32_t BRDAPI GetGraph(Graph *graph, uint32_t *flags) {
    if (!graph || !flags) return E_ARG;
    *flags = graph->flags;
    return 0;
}

BRD_EXPORT int32_t BRDAPI SetGraph(Graph *graph, const uint32_t *flags) {
    if (!graph || !flags) return E_ARG;
    graph->flags = (graph->flags & ~GraphPaneOwned) | (*flags & GraphPaneOwned);
    return 0;
}

BRD_EXPORT int32_t BRDAPI IncGraph(Graph *graph, GraphInfo *info) {
    if (!graph || !info) return E_ARG;
    DescribeGraph(graph, info);
    return 0;
}

} // extern "C"
