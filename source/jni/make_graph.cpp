// The Java entry: builds a private graph from the host's node objects, lays
// it out and writes every node's cell back into its int fields x and y.
//
// Everything Java is reached by name and signature through the calling
// thread's function table; method and field identifiers are looked up at
// every use, so nothing ties the library to one set of host classes.
#include <cstring>

#include "graph_api.h"
#include "jni_nodes.h"
#include "vert_link.h"

using namespace brdjni;

namespace {

void SetIntField(Bridge &b, const Held &h, const char *name, jint value) {
    if (jfieldID f = FieldOf(b, h, name, "I")) (*b.env)->SetIntField(b.env, h.obj(), f, value);
}

// The cell of the vertex the object's identifier names, into the object's x
// and y. An object whose identifier names no vertex, or that has none, is
// left alone.
void Place(Bridge &b, Graph *graph, const Held &h) {
    VertRec rec;
    std::memset(&rec, 0, sizeof rec);
    CopyId(b, h, rec.name);
    if (b.thrown) return;
    const Vert *v = FindVert(graph, &rec);
    if (!v) return;
    SetIntField(b, h, "x", v->level);
    SetIntField(b, h, "y", v->row);
}

void PlaceValues(Bridge &b, Graph *graph, MapWalk &walk) {
    while (walk.HasNext()) {
        Held entry = HoldObject(b, walk.Next());
        Held value = HoldObject(b, ValueOf(b, entry));
        Place(b, graph, value);
    }
}

void WriteBack(Bridge &b, Graph *graph, const Held &list, jint n) {
    for (jint i = 0; i < n && !b.thrown; ++i) {
        Held node = HoldObject(b, ListGet(b, list, i));
        Place(b, graph, node);
        MapWalk prev(b, node, "getPrev");
        PlaceValues(b, graph, prev);
        MapWalk next(b, node, "getNext");
        PlaceValues(b, graph, next);
    }
}

jint BuildAndPlace(Bridge &b, Graph *graph, const Held &list) {
    jint status = AppendNodes(b, graph, list, 0);
    if (status < 0) return status;
    status = LocVerts(graph);
    if (status < 0) return status;
    WriteBack(b, graph, list, ListSize(b, list));
    return b.thrown ? E_ARG : 0;
}

} // namespace

extern "C" BRD_EXPORT jint BRD_JNICALL Java_vrk_vane_dao_jni_GraphAPI_makeGraph(JNIEnv *env,
                                                                               jobject self,
                                                                               jobject nodes) {
    (void)self; // static or not, the receiver is of no use here
    // Ask for every local reference the walk may hold before holding any;
    // on refusal the JVM's OutOfMemoryError stays pending, and the list's
    // reference is still given back, as on every other path.
    if ((*env)->EnsureLocalCapacity(env, kMakeGraphLocalRefs) != 0) {
        if (nodes) (*env)->DeleteLocalRef(env, nodes);
        return E_MEMORY;
    }
    if (!nodes) return E_ARG;

    Bridge b{env, false};
    Held list = HoldAs(b, nodes, "java/util/List");
    if (b.thrown) return E_ARG;

    Graph *graph = nullptr;
    jint status = NewGraph(&graph, 0);
    if (status < 0) return status;
    status = BuildAndPlace(b, graph, list);
    DelGraph(graph);
    return status;
}

