// One vertex with its neighbours at a time: the host's way of building a
// graph from a node list.
#include "graph_indexes.h"
#include "name_index.h"
#include "vert.h"

namespace {

// The vertex of the record's name, whose index key is given, made when it
// does not exist. Sets *made when it was made; the status is 0, -3 (invalid
// name) or -7.
int32_t FindOrCreate(Graph *graph, const VertRec *rec, uint32_t key, Vert **out, bool *made) {
    int32_t hash;
    *out = LookupVert(graph, rec->name, key, &hash);
    if (*out) return 0;
    if (hash < 0) return E_ARG;
    *out = CreateVert(graph, rec, hash);
    if (!*out) return E_MEMORY;
    *made = true;
    return 0;
}

// The index keys of a call's names, each worked out kAhead names before its
// lookup, with the fetch of its index slot started then: in a large graph
// the slots of one call's names lie far apart, and their fetches overlap
// instead of each lookup waiting for its own.
class NamesAhead {
  public:
    NamesAhead(Graph *graph, const VertRec *recs, uint32_t count)
        : index_(&IndexesOf(graph)->names), recs_(recs), count_(count) {
        for (uint32_t i = 0; i < count && i < kAhead; ++i) Start(i);
    }

    // The key of the next name; starts the one kAhead names on.
    uint32_t Next() {
        uint32_t key = keys_[next_ % kAhead];
        if (next_ + kAhead < count_) Start(next_ + kAhead);
        ++next_;
        return key;
    }

  private:
    static constexpr uint32_t kAhead = 8;

    void Start(uint32_t i) {
        keys_[i % kAhead] = NameKey(recs_[i].name);
        NameIndexPrefetch(index_, keys_[i % kAhead]);
    }

    const NameIndex *index_; // its slots may move as names are added
    const VertRec *recs_;
    uint32_t count_, next_ = 0;
    uint32_t keys_[kAhead] = {};
};

} // namespace

int32_t AppendVerts(Graph *graph, const VertRec *recs, int32_t count) {
    // |count| as unsigned: the most negative count has no positive int32.
    uint32_t n = count > 0 ? uint32_t(count) : 0u - uint32_t(count);
    NamesAhead ahead(graph, recs, n);
    bool made = false;
    Vert *principal;
    if (int32_t status = FindOrCreate(graph, &recs[0], ahead.Next(), &principal, &made))
        return status;
    // An existing principal takes the record's flags, bitmaps and host words.
    if (!made) UpdateVert(principal, &recs[0]);
    for (uint32_t i = 1; i < n; ++i) {
        Vert *neighbour;
        if (int32_t status = FindOrCreate(graph, &recs[i], ahead.Next(), &neighbour, &made))
            return status;
        int32_t linked = count > 0 ? ConnectVerts(graph, principal, neighbour)
                                   : ConnectVerts(graph, neighbour, principal);
        if (linked < 0) return linked;
        if (linked == 1) made = true;
    }
    return made ? 1 : 0;
}
