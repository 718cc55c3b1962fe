// LocVerts: the layout of a host's graph.
#include "brindle.h"
#include "graph.h"
#include "loc_verts.h"

extern "C" BRD_EXPORT int32_t BRDAPI LocVerts(Graph *graph) {
    if (!graph) return E_ARG;
    int32_t status = LayOutGraph(graph);
    if (status >= 0) RefreshPanes(graph);
    return status;
}
