// The vertex exports: NewVert, DelVert, GetVert, SetVert, ConVert, FindVert,
// EnumVerts, AppVerts, ZapVerts.
#include <cstring>

#include "vert.h"

extern "C" {

BRD_EXPORT int32_t BRDAPI NewVert(Vert **out, const VertRec *rec, Graph *graph) {
    // Cleared first so that every failing path leaves null in out.
    if (out) *out = nullptr;
    if (!rec || !graph) return E_ARG;
    int32_t hash;
    Vert *v = LookupVert(graph, rec->name, &hash);
    // A vertex already bearing this name is handed back through out together with E_EXISTS, so the
    // caller can use it while learning that nothing new was made.
    if (v) {
        if (out) *out = v;
        return E_EXISTS;
    }
    // With no existing vertex, a negative hash from LookupVert refuses the record before anything
    // is created.
    if (hash < 0) return E_ARG;
    v = CreateVert(graph, rec, hash);
    if (!v) return E_MEMORY;
    if (out) *out = v;
    return 0;
}

BRD_EXPORT int32_t BRDAPI DelVert(Vert *v) {
    if (!v) return E_ARG;
    DeleteVert(v);
    return 0;
}

BRD_EXPORT int32_t BRDAPI GetVert(Vert *v, VertRec *rec) {
    if (!v || !rec) return E_ARG;
    std::memcpy(rec, &v->rec, sizeof(VertRec));
    return 0;
}

BRD_EXPORT int32_t BRDAPI SetVert(Vert *v, const VertRec *rec) {
    if (!v || !rec) return E_ARG;
    UpdateVert(v, rec);
    return 0;
}

BRD_EXPORT int32_t BRDAPI ConVert(Vert *from, Vert *to, int32_t mode) {
    // The sign of mode picks the action: positive connects from to to, negative disconnects, and
    // zero goes to ProbeLink.
    if (mode > 0) return ConnectVerts(nullptr, from, to);
    if (mode < 0) return DisconnectVerts(from, to);
    return ProbeLink(from, to);
}

BRD_EXPORT Vert *BRDAPI FindVert(Graph *graph, VertRec *rec) {
    if (!graph || !rec) return nullptr;
    Vert *v = LookupVert(graph, rec->name, nullptr);
    // On a hit the caller's record is overwritten with the stored one; on a miss it is left
    // untouched and null is returned.
    if (v) std::memcpy(rec, &v->rec, sizeof(VertRec));
    return v;
}

BRD_EXPORT int32_t BRDAPI EnumVerts(Graph *graph, int32_t mode, Vert *v, EnumVertsProc callback,
                                    intptr_t user) {
    if (!graph || !callback) return 0;
    return EnumerateVerts(graph, mode, v, callback, user);
}

BRD_EXPORT int32_t BRDAPI AppVerts(Graph *graph, const VertRec *recs, int32_t count) {
    // A zero count succeeds before graph and recs are checked, so an empty append with null
    // pointers returns 0.
    if (count == 0) return 0;
    if (!graph || !recs) return E_ARG;
    return AppendVerts(graph, recs, count);
}

BRD_EXPORT int32_t BRDAPI ZapVerts(Graph *graph) {
    if (!graph) return E_ARG;
    ResetGraph(graph, 0);
    // Panes are refreshed after ResetGraph so that their display follows the changed graph.
    RefreshPanes(graph);
    return 0;
}

} // extern "C"
