#include "jni_nodes.h"

#include <cstring>

#include "graph_api.h"
#include "vert_link.h"

namespace brdjni {

namespace {

// A method of the holder's class, or null. A method the class lacks counts
// as a call that yields nothing (null, zero, false); the lookup's own error
// is cleared so that the JNI may be used on.
jmethodID Method(Bridge &b, const Held &h, const char *name, const char *sig) {
    if (b.thrown || !h.obj() || !h.cls()) return nullptr;
    jmethodID m = (*b.env)->GetMethodID(b.env, h.cls(), name, sig);
    if (!m && (*b.env)->ExceptionCheck(b.env)) (*b.env)->ExceptionClear(b.env);
    return m;
}

} // namespace

Held HoldObject(Bridge &b, jobject obj) {
    jclass cls = obj && !b.thrown ? (*b.env)->GetObjectClass(b.env, obj) : nullptr;
    return Held(b, obj, cls);
}

Held HoldAs(Bridge &b, jobject obj, const char *interfaceName) {
    jclass cls = nullptr;
    if (obj && !b.thrown) {
        cls = (*b.env)->FindClass(b.env, interfaceName);
        b.Checked();
    }
    return Held(b, obj, cls);
}

jobject CallObject(Bridge &b, const Held &h, const char *name, const char *sig, ...) {
    jmethodID m = Method(b, h, name, sig);
    if (!m) return nullptr;
    va_list args;
    va_start(args, sig);
    jobject result = (*b.env)->CallObjectMethodV(b.env, h.obj(), m, args);
    va_end(args);
    b.Checked();
    if (b.thrown && result) {
        (*b.env)->DeleteLocalRef(b.env, result);
        result = nullptr;
    }
    return result;
}

jint CallInt(Bridge &b, const Held &h, const char *name, const char *sig, ...) {
    jmethodID m = Method(b, h, name, sig);
    if (!m) return 0;
    va_list args;
    va_start(args, sig);
    jint result = (*b.env)->CallIntMethodV(b.env, h.obj(), m, args);
    va_end(args);
    b.Checked();
    return b.thrown ? 0 : result;
}

bool CallBoolean(Bridge &b, const Held &h, const char *name, const char *sig, ...) {
    jmethodID m = Method(b, h, name, sig);
    if (!m) return false;
    va_list args;
    va_start(args, sig);
    jboolean result = (*b.env)->CallBooleanMethodV(b.env, h.obj(), m, args);
    va_end(args);
    b.Checked();
    return !b.thrown && result != 0;
}

jint ListSize(Bridge &b, const Held &list) { return CallInt(b, list, "size", "()I"); }

// The list element at i; the size is asked again so that a list that shrank
// under us is never indexed past its end.
jobject ListGet(Bridge &b, const Held &list, jint i) {
    if (i < 0 || i >= ListSize(b, list)) return nullptr;
    return CallObject(b, list, "get", "(I)Ljava/lang/Object;", i);
}

// The object's identifier as the bytes of its modified UTF-8 form, into a
// zeroed name field. At most the field's 16 bytes are copied: a longer
// identifier leaves no terminator in the field, which the vertex calls
// refuse with -3, and never reaches the next field or record. A null string
// leaves the field empty.
void CopyId(Bridge &b, const Held &h, char (&name)[sizeof(VertRec::name)]) {
    jstring id = static_cast<jstring>(CallObject(b, h, "getId", "()Ljava/lang/String;"));
    if (!id) return;
    CopyUtf(b, id, name, sizeof name);
    (*b.env)->DeleteLocalRef(b.env, id);
}

long CopyUtf(Bridge &b, jstring text, char *out, size_t size) {
    if (b.thrown) return -1;
    const char *chars = (*b.env)->GetStringUTFChars(b.env, text, nullptr);
    if (!chars) {
        b.Checked(); // out of memory in the JVM, with its error pending
        return -1;
    }
    size_t n = strnlen(chars, size);
    std::memcpy(out, chars, n);
    (*b.env)->ReleaseStringUTFChars(b.env, text, chars);
    return long(n);
}

jfieldID FieldOf(Bridge &b, const Held &h, const char *name, const char *sig) {
    if (b.thrown || !h.obj() || !h.cls()) return nullptr;
    jfieldID f = (*b.env)->GetFieldID(b.env, h.cls(), name, sig);
    if (!f && (*b.env)->ExceptionCheck(b.env)) (*b.env)->ExceptionClear(b.env);
    return f;
}


jobject ValueOf(Bridge &b, const Held &entry) {
    return CallObject(b, entry, "getValue", "()Ljava/lang/Object;");
}

// One AppVerts call per node and up to 16 predecessors; a node with more is
// appended in batches that all repeat the node's record, which gives the
// same vertices and links in the same order as one long call.
static jint AppendNode(Bridge &b, Graph *graph, const Held &node, uint32_t flags) {
    VertRec recs[kMakeGraphRecords];
    std::memset(recs, 0, sizeof recs);
    for (VertRec &rec : recs) rec.flags = flags;
    CopyId(b, node, recs[0].name);
    MapWalk prev(b, node, "getPrev");
    int count = 1;
    while (prev.HasNext()) {
        if (count == kMakeGraphRecords) {
            jint status = AppVerts(graph, recs, -count);
            if (status < 0) return status;
            for (int i = 1; i < count; ++i) std::memset(recs[i].name, 0, sizeof recs[i].name);
            count = 1;
        }
        Held entry = HoldObject(b, prev.Next());
        Held value = HoldObject(b, ValueOf(b, entry));
        CopyId(b, value, recs[count++].name);
    }
    if (b.thrown) return E_ARG;
    return AppVerts(graph, recs, -count);
}

jint AppendNodes(Bridge &b, Graph *graph, const Held &list, uint32_t flags) {
    jint n = ListSize(b, list);
    for (jint i = 0; i < n; ++i) {
        Held node = HoldObject(b, ListGet(b, list, i));
        jint status = AppendNode(b, graph, node, flags);
        if (status < 0) return status;
    }
    return b.thrown ? E_ARG : 0;
}

} // namespace brdjni
