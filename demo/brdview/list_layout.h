/* The layout of a graph as text: one line per level. */
#ifndef BRDVIEW_LIST_LAYOUT_H
#define BRDVIEW_LIST_LAYOUT_H

#include <stdio.h>

#include "brindle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes "level L: name@row name@row ..." for every level of a laid-out
 * graph (every vertex placed), its vertices in row order. Returns the
 * number of vertices listed, or -1 when there was no memory for the
 * listing. */
long ListLayout(Graph *graph, FILE *out);

#ifdef __cplusplus
}
#endif
#endif
