// The host's node objects as the bridge reads them: references held for
// exactly as long as they are used, host methods called by name, and the
// nodes' graph appended to a library graph. Shared by the Java entries.
#pragma once

#include "brindle.h"
#include "jni_table.h"

namespace brdjni {

// The state of one call. Once a host method has thrown, the only JNI calls
// still allowed are the ones that release references, so every step below
// turns into a no-op and the call unwinds, releasing what it holds, with
// the exception left pending for the Java caller.
struct Bridge {
    JNIEnv *env;
    bool thrown;

    // A Java call just returned: note whether it threw.
    void Checked() {
        if ((*env)->ExceptionCheck(env)) thrown = true;
    }
};

// One local reference and the class it is used through. The class goes
// first, then the object; holders end in the reverse order of creation on
// every path, C++ scope takes care of that.
class Held {
public:
    Held(Bridge &b, jobject obj, jclass cls) : env_(b.env), obj_(obj), cls_(cls) {}
    ~Held() {
        if (cls_) (*env_)->DeleteLocalRef(env_, cls_);
        if (obj_) (*env_)->DeleteLocalRef(env_, obj_);
    }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

    jobject obj() const { return obj_; }
    jclass cls() const { return cls_; }

private:
    JNIEnv *env_;
    jobject obj_;
    jclass cls_;
};


// An object held with its own class: nodes, map entries and map values.
Held HoldObject(Bridge &b, jobject obj);
// An object held with one of the collection interfaces it implements.
Held HoldAs(Bridge &b, jobject obj, const char *interfaceName);

jobject CallObject(Bridge &b, const Held &h, const char *name, const char *sig, ...);
jint CallInt(Bridge &b, const Held &h, const char *name, const char *sig, ...);
bool CallBoolean(Bridge &b, const Held &h, const char *name, const char *sig, ...);

jint ListSize(Bridge &b, const Held &list);
// The list element at i, or null past the list's end.
jobject ListGet(Bridge &b, const Held &list, jint i);
// The object's identifier as the bytes of its modified UTF-8 form, into a
// zeroed name field (see jni_nodes.cpp).
void CopyId(Bridge &b, const Held &h, char (&name)[sizeof(VertRec::name)]);
jobject ValueOf(Bridge &b, const Held &entry);

// The bytes of the string's modified UTF-8 form, at most `size` of them,
// into `out` (no terminator added): their count (`size` when the form is
// as long or longer), or -1 when the JVM could not give them, with its
// error pending. The string's reference stays the caller's.
long CopyUtf(Bridge &b, jstring text, char *out, size_t size);

// A field of the holder's class, or null when it has none: the lookup's
// error is cleared, so a missing field is simply skipped.
jfieldID FieldOf(Bridge &b, const Held &h, const char *name, const char *sig);

// The entries of a node's predecessor or successor map: the map, its entry
// set and the set's iterator, released iterator first.
struct MapWalk {
    Bridge &b;
    Held map, set, iter;

    MapWalk(Bridge &bridge, const Held &node, const char *getter)
        : b(bridge), map(HoldAs(b, CallObject(b, node, getter, "()Ljava/util/Map;"), "java/util/Map")),
          set(HoldAs(b, CallObject(b, map, "entrySet", "()Ljava/util/Set;"), "java/util/Set")),
          iter(HoldAs(b, CallObject(b, set, "iterator", "()Ljava/util/Iterator;"),
                      "java/util/Iterator")) {}

    bool HasNext() { return CallBoolean(b, iter, "hasNext", "()Z"); }
    jobject Next() { return CallObject(b, iter, "next", "()Ljava/lang/Object;"); }
};

// Every node of the list and its predecessors appended to the graph, in
// list order, new vertices with `flags`: 0, E_ARG once a host method threw,
// or the first failure of AppVerts.
jint AppendNodes(Bridge &b, Graph *graph, const Held &list, uint32_t flags);

} // namespace brdjni
