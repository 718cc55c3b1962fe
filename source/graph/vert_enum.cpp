// The host's walks over vertices: creation order, a vertex's neighbours,
// the sources or the sinks.
#include "vert.h"

namespace {

// The next source (sinks: the next sink) after v in creation order.
Vert *NextEnd(Graph *graph, Vert *v, int sinks) {
    do v = StepVert(graph, v, 1);
    while (v && (sinks ? v->outFirst : v->inFirst));
    return v;
}

} // namespace

int32_t EnumerateVerts(Graph *graph, int32_t mode, Vert *v, EnumVertsProc callback, intptr_t user) {
    int backward = mode & 1;
    switch (mode & 0xF0) {
    case EnumCreation:
        // Each walk takes its next element before the callback may delete
        // the one it was given.
        for (Vert *cur = StepVert(graph, v, !backward); cur;) {
            Vert *next = StepVert(graph, cur, !backward);
            if (int32_t r = callback(graph, cur, user)) return r;
            cur = next;
        }
        return 0;
    case EnumNeighbours:
        if (v && !backward) {
            for (Link *l = v->outFirst; l;) {
                Link *next = l->outNext;
                if (int32_t r = callback(graph, l->target, user)) return r;
                l = next;
            }
        } else if (v) {
            for (Link *l = v->inFirst; l;) {
                Link *next = l->inNext;
                if (int32_t r = callback(graph, l->source, user)) return r;
                l = next;
            }
        } else {
            // Sources (no incoming links) or sinks (no outgoing links); the
            // next one is found before the callback sees the current one.
            for (Vert *cur = NextEnd(graph, nullptr, backward); cur;) {
                Vert *next = NextEnd(graph, cur, backward);
                if (int32_t r = callback(graph, cur, user)) return r;
                cur = next;
            }
        }
        return 0;
    default:
        return 0;
    }
}
