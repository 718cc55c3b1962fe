/* Listing a laid-out graph through the control calls, as any host can. */
#include "list_layout.h"

#include <stdlib.h>
#include <string.h>

/* One vertex with its packed cell, copied out for sorting. For example, cell 0x00020001 is level
   1, row 2. */
typedef struct Placed {
    Vert *vertex;
    uint32_t cell; /* row in the high half, level in the low half */
} Placed;

/* qsort order: level ascending, then row ascending. Equal cells compare as 0. */
static int ByLevelThenRow(const void *a, const void *b) {
    const Placed *p = (const Placed *)a, *q = (const Placed *)b;
    uint32_t pl = p->cell & 0xFFFFu, ql = q->cell & 0xFFFFu;
    if (pl != ql) return pl < ql ? -1 : 1;
    return (p->cell >> 16) < (q->cell >> 16) ? -1 : (p->cell >> 16) > (q->cell >> 16);
}

/* Fills at most capacity entries in enumeration order, starting from a null vertex. Returns how
   many were filled, which is fewer when the enumeration ends early. */
static long Collect(Graph *graph, Placed *all, long capacity) {
    Vert *v = NULL;
    long n = 0;
    while (n < capacity && (v = (Vert *)YacGraph(graph, YacGraphNextVert, (intptr_t)v)) != NULL) {
        all[n].vertex = v;
        all[n].cell = (uint32_t)YacVert(v, YacVertCell, 0);
        ++n;
    }
    return n;
}

long ListLayout(Graph *graph, FILE *out) {
    long count = (long)YacGraph(graph, YacGraphVertCount, 0), n, i;
    /* Asks for at least one entry, so an empty graph does not fail on a zero-size calloc. */
    Placed *all = (Placed *)calloc(count > 0 ? (size_t)count : 1, sizeof *all);
    char name[16];
    if (!all) return -1;
    n = Collect(graph, all, count);
    qsort(all, (size_t)n, sizeof *all, ByLevelThenRow);
    for (i = 0; i < n; ++i) {
        uint32_t level = all[i].cell & 0xFFFFu;
        /* Starts a new line at each change of level, for example "level 0: a@0 b@1" then "\nlevel
           1: c@0". */
        if (i == 0 || level != (all[i - 1].cell & 0xFFFFu)) fprintf(out, "%slevel %u:", i ? "\n" : "", (unsigned)level);
        YacVert(all[i].vertex, YacVertName, (intptr_t)name);
        fprintf(out, " %s@%u", name, (unsigned)(all[i].cell >> 16));
    }
    if (n > 0) fputc('\n', out);
    free(all);
    /* Returns the number actually collected, which can be below the vertex count. */
    return n;
}
