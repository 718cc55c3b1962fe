// Deleting one vertex: it and its links are erased from every pane, then
// taken out of every list and index and given back to their pools.
#include "graph_indexes.h"
#include "link_index.h"
#include "name_index.h"
#include "vert.h"

namespace {

// Clears LinkShown on every link of v and has the panes erase those they show.
void EraseLinks(Graph *graph, Vert *v) {
    Link *chain = nullptr;
    auto stage = [&chain](Link *l) {
        if ((l->flags & (LinkPlaced | LinkShown)) == (LinkPlaced | LinkShown))
            chain = StageLink(l, chain);
        l->flags &= ~LinkShown;
    };
    for (Link *l = v->inFirst; l; l = l->inNext) stage(l);
    for (Link *l = v->outFirst; l; l = l->outNext) stage(l);
    if (!chain) return;
    RepaintLinksChangedPanes(graph, chain);
    while (chain) {
        Link *next = static_cast<Link *>(chain->scratch);
        chain->scratch = nullptr;
        chain = next;
    }
}

} // namespace

void DeleteVert(Vert *v) {
    Graph *graph = GraphOfVert(v);
    SetVertFlags(v, v->rec.flags & ~VertShown, 0); // erased from every pane
    EraseLinks(graph, v);
    if (graph->cycleFrom == v) graph->cycleFrom = nullptr;
    if (graph->cycleTo == v) graph->cycleTo = nullptr;
    if ((v->rec.flags & VertPlaced) && graph->placedCount > 0) --graph->placedCount;
    for (Link *l = v->inFirst; l; l = l->inNext) UnlinkLink(l, 1);
    for (Link *l = v->outFirst; l; l = l->outNext) UnlinkLink(l, -1);
    LinkIndexForget(v);
    NameIndexRemove(graph, v);
    for (Link *l = v->inFirst; l;) {
        Link *next = l->inNext;
        PoolFree(l);
        l = next;
    }
    for (Link *l = v->outFirst; l;) {
        Link *next = l->outNext;
        PoolFree(l);
        l = next;
    }
    RingUnlink(&v->levelLink);
    DropPaintIndex(graph);
    RingUnlink(&v->bucketLink);
    RingUnlink(&v->orderLink);
    PoolFree(v);
}
