/*
 * Keeps hub slots and a link table keyed by (source, target) in step with the graph's link lists.
 * FindLink answers from the table when the source is a hub, and otherwise walks the source's
 * outgoing list. AppendLink finds both list ends and promotes a vertex whose list has reached
 * kHubLinks. It reserves room in both tables before changing anything, then links the new link in
 * at both ends. LinkIndexLeave and LinkIndexForget keep the slots exact as links and vertices go,
 * and LinkIndexRebuild promotes the long-listed vertices of a graph built without the index.
 */
#include "link_index.h"

#include "graph_indexes.h"
#include "vert.h"

namespace {

uint32_t VertKey(const Vert *v) { return MixHash(uintptr_t(v)); }

// The source's address is multiplied by a 64-bit constant before the target is xored in, so
// swapping the two ends generally changes the key.
uint32_t PairKey(const Vert *from, const Vert *to) {
    return MixHash(uint64_t(uintptr_t(from)) * 0x9E3779B97F4A7C15ull ^ uintptr_t(to));
}

// A hub slot is empty when its vertex is null, as a zero-filled block gives.
struct HubTraits {
    static bool Empty(const HubSlot &s) { return s.vert == nullptr; }
    static uint32_t Home(const HubSlot &s) { return VertKey(s.vert); }
};

// A link's home is the key of its own two ends, so a lookup by (from, to) starts its probe where
// the link was put.
struct LinkTraits {
    static bool Empty(Link *const &l) { return l == nullptr; }
    static uint32_t Home(Link *const &l) { return PairKey(l->source, l->target); }
};

LinkIndex *IndexOfVert(const Vert *v) { return &IndexesOf(GraphOfVert(v))->links; }

HubSlot *HubOf(LinkIndex *index, const Vert *v) {
    // With no hubs the table may have no slots at all, so it is not probed.
    if (index->hubs.count == 0) return nullptr;
    uint32_t i = OpenTableProbe<HubTraits>(&index->hubs, VertKey(v),
                                           [v](const HubSlot &s) { return s.vert == v; });
    HubSlot *slot = &index->hubs.slots[i];
    return slot->vert ? slot : nullptr;
}

// The slot of the link table that holds from -> to, or the empty slot where
// the probe ended.
uint32_t LinkSlot(LinkIndex *index, const Vert *from, const Vert *to) {
    // The probe stops at the first link with both ends matching, or at an empty slot, which holds
    // null.
    return OpenTableProbe<LinkTraits>(&index->links, PairKey(from, to), [from, to](Link *l) {
        return l->source == from && l->target == to;
    });
}

struct ListEnd {
    Link *last;
    uint32_t length;
};

// Walks the whole list, so the cost grows with its length; used for short lists and once per
// promotion.
ListEnd OutEnd(const Vert *v) {
    ListEnd end{nullptr, 0};
    for (Link *l = v->outFirst; l; l = l->outNext) end = ListEnd{l, end.length + 1};
    return end;
}

ListEnd InEnd(const Vert *v) {
    ListEnd end{nullptr, 0};
    for (Link *l = v->inFirst; l; l = l->inNext) end = ListEnd{l, end.length + 1};
    return end;
}

// Makes v a hub; the tables have room for its slot and its outgoing links.
HubSlot *Promote(LinkIndex *index, Vert *v) {
    // Enters every outgoing link and then the slot with both current list ends; HubOf then returns
    // the new slot.
    for (Link *l = v->outFirst; l; l = l->outNext) OpenTablePut<LinkTraits>(&index->links, l);
    OpenTablePut<HubTraits>(&index->hubs, HubSlot{v, OutEnd(v).last, InEnd(v).last});
    return HubOf(index, v);
}

} // namespace

Link *FindLink(Graph *graph, const Vert *from, const Vert *to) {
    LinkIndex *index = &IndexesOf(graph)->links;
    // A vertex promoted only for its incoming list may leave the link table with no slots, since
    // reserving 0 more in an empty table allocates nothing; capacity 0 means no link.
    if (HubOf(index, from))
        return index->links.capacity ? index->links.slots[LinkSlot(index, from, to)] : nullptr;
    for (Link *l = from->outFirst; l; l = l->outNext)
        if (l->target == to) return l;
    return nullptr;
}

bool AppendLink(Graph *graph, Link *l) {
    Vert *from = l->source, *to = l->target;
    LinkIndex *index = &IndexesOf(graph)->links;
    bool fromHub = HubOf(index, from) != nullptr, toHub = HubOf(index, to) != nullptr;
    // Short lists are walked to their ends; one that reaches the limit makes
    // its vertex a hub. Room is made before anything changes.
    ListEnd out = fromHub ? ListEnd{nullptr, 0} : OutEnd(from);
    ListEnd in = toHub ? ListEnd{nullptr, 0} : InEnd(to);
    // For example, 8 outgoing links and this one make 9, longer than kHubLinks.
    bool promoteFrom = !fromHub && out.length >= kHubLinks;
    bool promoteTo = !toHub && in.length >= kHubLinks;
    // For example, a source with 8 outgoing links and an ordinary target give 1 + 8 + 0 = 9 link
    // slots and 1 hub slot.
    uint32_t newLinks = (fromHub || promoteFrom ? 1 : 0) + (promoteFrom ? out.length : 0) +
                        (promoteTo ? OutEnd(to).length : 0);
    if (!OpenTableReserve<HubTraits>(&index->hubs, uint32_t(promoteFrom) + uint32_t(promoteTo)) ||
        !OpenTableReserve<LinkTraits>(&index->links, newLinks))
        return false;
    // Slots do not move once room is made: these pointers stay good.
    HubSlot *fromSlot = promoteFrom ? Promote(index, from) : HubOf(index, from);
    HubSlot *toSlot = promoteTo ? Promote(index, to) : HubOf(index, to);

    Link *inLast = toSlot ? toSlot->inLast : in.last;
    if (inLast) {
        inLast->inNext = l;
        l->inPrev = inLast;
    } else {
        to->inFirst = l;
        to->linkBits |= VertHasIn;
    }
    if (toSlot) toSlot->inLast = l;

    Link *outLast = fromSlot ? fromSlot->outLast : out.last;
    if (outLast) {
        outLast->outNext = l;
        l->outPrev = outLast;
    } else {
        from->outFirst = l;
        from->linkBits |= VertHasOut;
    }
    // Only a hub source enters the new link; a promoted source's older links were entered by
    // Promote.
    if (fromSlot) {
        fromSlot->outLast = l;
        OpenTablePut<LinkTraits>(&index->links, l);
    }
    return true;
}

void LinkIndexLeave(Link *l, bool outgoing) {
    Vert *v = outgoing ? l->source : l->target;
    LinkIndex *index = IndexOfVert(v);
    HubSlot *hub = HubOf(index, v);
    if (!hub) return;
    // Reads inPrev and outPrev to step the last pointer back, which is why it runs before the list
    // changes; only outgoing links are in the table.
    if (!outgoing) {
        if (hub->inLast == l) hub->inLast = l->inPrev;
        return;
    }
    if (hub->outLast == l) hub->outLast = l->outPrev;
    uint32_t i = LinkSlot(index, l->source, l->target);
    // Erased only when the probe lands on this very link.
    if (index->links.slots[i] == l) OpenTableErase<LinkTraits>(&index->links, i);
}

void LinkIndexForget(Vert *v) {
    LinkIndex *index = IndexOfVert(v);
    if (!HubOf(index, v)) return;
    for (Link *l = v->outFirst; l; l = l->outNext) {
        uint32_t i = LinkSlot(index, v, l->target);
        if (index->links.slots[i] == l) OpenTableErase<LinkTraits>(&index->links, i);
    }
    // HubOf found the slot, so the probe ends on it.
    uint32_t i = OpenTableProbe<HubTraits>(&index->hubs, VertKey(v),
                                           [v](const HubSlot &s) { return s.vert == v; });
    OpenTableErase<HubTraits>(&index->hubs, i);
}

void LinkIndexRebuild(Graph *graph) {
    LinkIndex *index = &IndexesOf(graph)->links;
    for (Ring *r = graph->vertRing.next; r != &graph->vertRing; r = r->next) {
        Vert *v = VertOfOrder(r);
        uint32_t outLength = OutEnd(v).length;
        // Only lists longer than kHubLinks promote; existing hubs are skipped.
        if ((outLength <= kHubLinks && InEnd(v).length <= kHubLinks) || HubOf(index, v)) continue;
        // When memory runs out the walk stops; vertices not promoted keep being walked, which
        // FindLink handles.
        if (!OpenTableReserve<HubTraits>(&index->hubs, 1) ||
            !OpenTableReserve<LinkTraits>(&index->links, outLength))
            return;
        Promote(index, v);
    }
}
