/* A depth-first walk over the successors the library lists: a link to a
 * vertex still on the walk's path closes a cycle. */
#include "graph_cycle.h"

#include <stdlib.h>

typedef struct Frame {
    long vertex;    /* index into the sorted vertices */
    Vert **next;    /* its successors */
    long count, at; /* how many, and the next to follow */
} Frame;

typedef struct Walk {
    Graph *graph;
    Vert **verts; /* every vertex, by address */
    long count;
    unsigned char *state; /* 0 not seen, 1 on the path, 2 done */
    Frame *frames;
    long depth;
} Walk;

static int ByAddress(const void *a, const void *b) {
    uintptr_t x = (uintptr_t) * (Vert *const *)a, y = (uintptr_t) * (Vert *const *)b;
    return x < y ? -1 : x > y;
}

static long IndexOf(const Walk *w, Vert *v) {
    Vert **found = (Vert **)bsearch(&v, w->verts, (size_t)w->count, sizeof *w->verts, ByAddress);
    return found ? (long)(found - w->verts) : -1;
}

typedef struct List {
    Vert **items;
    long count, capacity;
    int failed;
} List;

static int32_t BRDAPI Collect(Graph *graph, Vert *vertex, intptr_t user) {
    List *l = (List *)user;
    (void)graph;
    if (l->count == l->capacity) {
        long capacity = l->capacity ? 2 * l->capacity : 8;
        Vert **grown = (Vert **)realloc(l->items, (size_t)capacity * sizeof *grown);
        if (!grown) {
            l->failed = 1;
            return 1;
        }
        l->items = grown;
        l->capacity = capacity;
    }
    l->items[l->count++] = vertex;
    return 0;
}

/* Puts the vertex on the path with its successors: 0, or -1 without
 * memory. */
static int Push(Walk *w, long index) {
    List next = {NULL, 0, 0, 0};
    Frame *f = &w->frames[w->depth];
    EnumVerts(w->graph, EnumNeighbours, w->verts[index], Collect, (intptr_t)&next);
    if (next.failed) {
        free(next.items);
        return -1;
    }
    f->vertex = index;
    f->next = next.items;
    f->count = next.count;
    f->at = 0;
    w->state[index] = 1;
    ++w->depth;
    return 0;
}

static void Pop(Walk *w) {
    Frame *f = &w->frames[--w->depth];
    w->state[f->vertex] = 2;
    free(f->next);
}

/* From the root: 1 with a closing link, 0 when none is reached, -1
 * without memory. */
static int WalkFrom(Walk *w, long root, Vert **from, Vert **to) {
    if (Push(w, root) < 0) return -1;
    while (w->depth > 0) {
        Frame *f = &w->frames[w->depth - 1];
        long j;
        if (f->at == f->count) {
            Pop(w);
            continue;
        }
        j = IndexOf(w, f->next[f->at++]);
        if (j < 0 || w->state[j] == 2) continue;
        if (w->state[j] == 1) {
            *from = w->verts[f->vertex];
            *to = w->verts[j];
            return 1;
        }
        if (Push(w, j) < 0) return -1;
    }
    return 0;
}

int FindCycleLink(Graph *graph, Vert **from, Vert **to) {
    Walk w;
    long i;
    int found = 0;
    w.graph = graph;
    w.count = (long)YacGraph(graph, YacGraphVertCount, 0);
    w.verts = (Vert **)calloc((size_t)(w.count > 0 ? w.count : 1), sizeof *w.verts);
    w.state = (unsigned char *)calloc((size_t)(w.count > 0 ? w.count : 1), 1);
    w.frames = (Frame *)calloc((size_t)(w.count > 0 ? w.count : 1), sizeof *w.frames);
    w.depth = 0;
    if (w.verts && w.state && w.frames) {
        Vert *v = NULL;
        long n = 0;
        while (n < w.count && (v = (Vert *)YacGraph(graph, YacGraphNextVert, (intptr_t)v)) != NULL)
            w.verts[n++] = v;
        w.count = n;
        qsort(w.verts, (size_t)n, sizeof *w.verts, ByAddress);
        for (i = 0; i < w.count && found == 0; ++i)
            if (w.state[i] == 0) found = WalkFrom(&w, i, from, to);
        while (w.depth > 0) Pop(&w);
    }
    free(w.verts);
    free(w.state);
    free(w.frames);
    return found == 1;
}
