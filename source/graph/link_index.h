// An index of the links of hubs, so that testing for a link and appending
// one take expected constant time whatever the degree of either end. The
// outgoing and incoming lists stay what they are; a vertex whose list grew
// past a few links becomes a hub: its last outgoing and last incoming links
// are kept in a hub slot and its outgoing links are entered in a link table
// by (source, target). Lists of other vertices are short and are walked.
#pragma once

#include <cstdint>

#include "open_table.h"

struct Graph;
struct Vert;
struct Link;

// A list longer than this makes its vertex a hub.
constexpr uint32_t kHubLinks = 8;

struct HubSlot {
    Vert *vert; // null: empty slot
    Link *outLast;
    Link *inLast;
};

struct LinkIndex {
    OpenTable<HubSlot> hubs;
    OpenTable<Link *> links; // the outgoing links of every hub
};

// The link from -> to of the graph that holds them, or null.
Link *FindLink(Graph *graph, const Vert *from, const Vert *to);

// Appends a new link, already pointing at its source and target, at the end
// of both lists; false, with nothing changed, when the hub slots for it
// cannot be allocated.
bool AppendLink(Graph *graph, Link *l);

// Keeps the hub slots exact while a link leaves the source's outgoing list
// (outgoing) or the target's incoming list; called before the list changes.
void LinkIndexLeave(Link *l, bool outgoing);

// Forgets a vertex that is being deleted (its hub slot and its outgoing
// links); called after its links left the other vertices' lists.
void LinkIndexForget(Vert *v);

// Makes every vertex with a long list a hub, as far as memory allows; for a
// graph whose lists were made without the index (a copy).
void LinkIndexRebuild(Graph *graph);
