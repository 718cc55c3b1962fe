/* Finding a link on a directed cycle, for the message of a graph file whose
 * layout failed with a cycle the library names no link of (every vertex
 * of the cycle is reachable from no source). */
#ifndef BRDVIEW_GRAPH_CYCLE_H
#define BRDVIEW_GRAPH_CYCLE_H

#include "brindle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A link on a directed cycle of the graph, found by a depth-first walk
 * through the library's calls: 1 with its ends in *from and *to; 0 when
 * the graph has no cycle or memory ran short. */
int FindCycleLink(Graph *graph, Vert **from, Vert **to);

#ifdef __cplusplus
}
#endif
#endif
