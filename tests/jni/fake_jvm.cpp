/*
 * Fakes the part of a JNI environment that the graph bridge calls, so tests can drive its
 * makeGraph and draw entries without a JVM. A World owns fake Java objects and the local
 * references to them, and the table kTable reaches that World through the env pointer. Each
 * function checks for a pending exception, dead references and IDs outside kMethods or
 * kStyleFields, recording violations rather than stopping. Tests inject failures through
 * refuseCapacity, refuseByteArray, missing and throwMethod with throwAt. MakeGraph and Draw
 * bracket each entry with BeginCall and EndCall.
 */
#include "fake_jvm.h"

#include <cstddef>
#include <cstring>

#include <gtest/gtest.h>

#include "block_memory.h"

namespace fakejvm {

namespace {

constexpr const char *kPictureException = "vrk/vane/dao/jni/PictureException";

// A method ID handed to the bridge is the address of one of these entries, which is how Receiver
// and NewObjectV recover the method and range-check it.
struct MethodDesc {
    const char *cls, *name, *sig;
};

// Every method the bridge may call, with the class that declares it.
const MethodDesc kMethods[] = {
    {"java/util/List", "size", "()I"},
    {"java/util/List", "get", "(I)Ljava/lang/Object;"},
    {"Node", "getId", "()Ljava/lang/String;"},
    {"Node", "getPrev", "()Ljava/util/Map;"},
    {"Node", "getNext", "()Ljava/util/Map;"},
    {"java/util/Map", "entrySet", "()Ljava/util/Set;"},
    {"java/util/Set", "iterator", "()Ljava/util/Iterator;"},
    {"java/util/Iterator", "hasNext", "()Z"},
    {"java/util/Iterator", "next", "()Ljava/lang/Object;"},
    {"Entry", "getValue", "()Ljava/lang/Object;"},
    {kPictureException, "<init>", "(I)V"},
};

// A style field ID is likewise the address of an entry in kStyleFields.
struct FieldDesc {
    const char *name, *sig;
};

// The fields of a picture style, as the Java class declares them.
const FieldDesc kStyleFields[] = {
    {"cellWidth", "I"},  {"cellHeight", "I"},          {"boxWidth", "I"},
    {"boxHeight", "I"},  {"fontHeight", "I"},          {"fontWeight", "I"},
    {"colors", "[I"},    {"penWidths", "[I"},          {"fontFace", "Ljava/lang/String;"},
};

// Gives the class text for an object kind; Receiver compares it with MethodDesc::cls, so a method
// applies only to objects whose kind maps to its declaring class.
const char *ClassName(JObj::Kind kind) {
    switch (kind) {
    case JObj::List: return "java/util/List";
    case JObj::Node: return "Node";
    case JObj::Map: return "java/util/Map";
    case JObj::Set: return "java/util/Set";
    case JObj::Iter: return "java/util/Iterator";
    case JObj::Entry: return "Entry";
    case JObj::String: return "java/lang/String";
    case JObj::Style: return "Style";
    case JObj::Throwable: return kPictureException;
    default: return "java/lang/Object";
    }
}

// The env the bridge receives is really the World::Env built by the World constructor, whose world
// member leads back to the owning World.
World *WorldOf(JNIEnv *env) { return reinterpret_cast<World::Env *>(env)->world; }

jclass BRD_JNICALL FindClass(JNIEnv *env, const char *name) {
    World *w = WorldOf(env);
    w->NotPending("FindClass");
    static const std::set<std::string> allowed = {"java/util/List", "java/util/Map",
                                                  "java/util/Set", "java/util/Iterator",
                                                  kPictureException};
    // A class outside the list is recorded as a violation but still returned, so the call goes on
    // and the test reports every fault.
    if (!allowed.count(name)) w->Violation(std::string("FindClass of ") + name);
    JObj *cls = w->New(JObj::Class);
    cls->text = name;
    return w->NewRef(cls);
}

void BRD_JNICALL ExceptionClear(JNIEnv *env) { WorldOf(env)->pending = false; }

jboolean BRD_JNICALL ExceptionCheck(JNIEnv *env) { return WorldOf(env)->pending; }

void BRD_JNICALL DeleteLocalRef(JNIEnv *env, jobject ref) { WorldOf(env)->Delete(ref); }

// Capacity must cover the references already live: with the receiver and one list argument live,
// asking for 1 is a violation. NewRef later checks the live count against the stored capacity.
jint BRD_JNICALL EnsureLocalCapacity(JNIEnv *env, jint capacity) {
    World *w = WorldOf(env);
    w->NotPending("EnsureLocalCapacity");
    if (w->refuseCapacity) {
        w->pending = true; // the JVM's OutOfMemoryError
        return -1;
    }
    if (size_t(capacity) < w->Live()) w->Violation("capacity below the live references");
    w->capacity = capacity;
    return 0;
}

jclass BRD_JNICALL GetObjectClass(JNIEnv *env, jobject ref) {
    World *w = WorldOf(env);
    w->NotPending("GetObjectClass");
    JObj *obj = w->Deref(ref, "GetObjectClass");
    if (!obj) return nullptr;
    JObj *cls = w->New(JObj::Class);
    cls->text = ClassName(obj->kind);
    // The bare flag travels to the class so GetMethodID and GetFieldID can treat it as lacking
    // getPrev, getNext and y.
    cls->bare = obj->bare;
    return w->NewRef(cls);
}

jmethodID BRD_JNICALL GetMethodID(JNIEnv *env, jclass clsRef, const char *name, const char *sig) {
    World *w = WorldOf(env);
    w->NotPending("GetMethodID");
    JObj *cls = w->Deref(clsRef, "GetMethodID");
    if (!cls) return nullptr;
    if (cls->kind != JObj::Class) w->Violation("GetMethodID on a non-class");
    for (const MethodDesc &m : kMethods) {
        // A method matches on class text and name; a wrong signature is only recorded, and the ID
        // is still returned.
        if (cls->text != m.cls || std::strcmp(name, m.name) != 0) continue;
        if (std::strcmp(sig, m.sig) != 0)
            w->Violation(std::string("signature of ") + name + ": " + sig);
        // A method counts as missing when the test lists it as Class.name in missing, or when a
        // bare class is asked for getPrev or getNext. Missing and unknown methods both fall
        // through to the pending error.
        bool lacking = w->missing.count(cls->text + "." + name) ||
                       (cls->bare && (m.name == std::string("getPrev") ||
                                      m.name == std::string("getNext")));
        if (lacking) break;
        return reinterpret_cast<jmethodID>(const_cast<MethodDesc *>(&m));
    }
    w->pending = true; // NoSuchMethodError
    return nullptr;
}

// The object a call is made on, checked against the method's class.
JObj *Receiver(World *w, jobject ref, jmethodID id, const char *function, const MethodDesc **m) {
    w->NotPending(function);
    JObj *obj = w->Deref(ref, function);
    *m = reinterpret_cast<const MethodDesc *>(id);
    // An ID outside kMethods is rejected before it is read. A null object, already recorded by
    // Deref, is handed back so the caller returns its empty value.
    if (*m < kMethods || *m >= kMethods + sizeof kMethods / sizeof kMethods[0]) {
        w->Violation(std::string(function) + " with an unknown method");
        return nullptr;
    }
    if (obj && std::strcmp(ClassName(obj->kind), (*m)->cls) != 0) {
        w->Violation(std::string((*m)->name) + " called on a " + ClassName(obj->kind));
        return nullptr;
    }
    return obj;
}

jobject BRD_JNICALL CallObjectMethodV(JNIEnv *env, jobject ref, jmethodID id, va_list args) {
    World *w = WorldOf(env);
    const MethodDesc *m = nullptr;
    JObj *obj = Receiver(w, ref, id, "CallObjectMethodV", &m);
    if (!obj) return nullptr;
    std::string name = m->name;
    // Throws counts this call and may inject an exception before any result is made, so a failure
    // can be placed at the nth call of a method.
    if (w->Throws(m->name)) return nullptr;
    if (name == "get") {
        jint i = va_arg(args, jint);
        // The index must lie inside the list; get(3) on three items is a violation.
        if (i < 0 || size_t(i) >= obj->items.size()) {
            w->Violation("get(" + std::to_string(i) + ") outside the list");
            return nullptr;
        }
        return w->NewRef(obj->items[i]);
    }
    if (name == "getId") {
        // A node without hasId yields a Java null rather than a string.
        if (!obj->hasId) return nullptr;
        JObj *s = w->New(JObj::String);
        s->text = obj->text;
        return w->NewRef(s);
    }
    if (name == "getPrev" || name == "getNext") {
        JObj *map = w->New(JObj::Map);
        // The map walks predecessors (items) for getPrev and successors (succ) for getNext, as
        // World::Link fills them; entrySet and iterator pass the same vector on.
        map->walk = name == "getPrev" ? &obj->items : &obj->succ;
        return w->NewRef(map);
    }
    if (name == "entrySet" || name == "iterator") {
        JObj *next = w->New(name == "entrySet" ? JObj::Set : JObj::Iter);
        next->walk = obj->walk;
        return w->NewRef(next);
    }
    if (name == "next") {
        if (obj->pos >= obj->walk->size()) {
            w->Violation("next past the end");
            return nullptr;
        }
        JObj *entry = w->New(JObj::Entry);
        // Each entry wraps the next node of the walk and advances pos, so hasNext turns false
        // after as many next calls as the walk has nodes.
        entry->value = (*obj->walk)[obj->pos++];
        return w->NewRef(entry);
    }
    if (name == "getValue") return w->NewRef(obj->value);
    w->Violation("CallObjectMethodV for " + name);
    return nullptr;
}

jboolean BRD_JNICALL CallBooleanMethodV(JNIEnv *env, jobject ref, jmethodID id, va_list) {
    World *w = WorldOf(env);
    const MethodDesc *m = nullptr;
    JObj *obj = Receiver(w, ref, id, "CallBooleanMethodV", &m);
    if (!obj) return 0;
    if (std::strcmp(m->name, "hasNext") != 0) w->Violation("CallBooleanMethodV for " + std::string(m->name));
    if (w->Throws(m->name)) return 0;
    // True while pos is short of the size of the walked vector.
    return obj->pos < obj->walk->size();
}

jint BRD_JNICALL CallIntMethodV(JNIEnv *env, jobject ref, jmethodID id, va_list) {
    World *w = WorldOf(env);
    const MethodDesc *m = nullptr;
    JObj *obj = Receiver(w, ref, id, "CallIntMethodV", &m);
    if (!obj) return 0;
    if (std::strcmp(m->name, "size") != 0) w->Violation("CallIntMethodV for " + std::string(m->name));
    if (w->Throws(m->name)) return 0;
    return jint(obj->items.size());
}

jfieldID BRD_JNICALL GetFieldID(JNIEnv *env, jclass clsRef, const char *name, const char *sig) {
    World *w = WorldOf(env);
    w->NotPending("GetFieldID");
    JObj *cls = w->Deref(clsRef, "GetFieldID");
    if (!cls) return nullptr;
    // Only a class got from a Style object carries the name Style. Its fields are found by name in
    // kStyleFields, and an unknown name leaves a pending error.
    if (cls->text == "Style") {
        for (const FieldDesc &f : kStyleFields)
            if (std::strcmp(name, f.name) == 0) {
                if (std::strcmp(sig, f.sig) != 0)
                    w->Violation(std::string("signature of field ") + name + ": " + sig);
                return reinterpret_cast<jfieldID>(const_cast<FieldDesc *>(&f));
            }
        w->pending = true;
        return nullptr;
    }
    if (std::strcmp(sig, "I") != 0) w->Violation(std::string("field signature ") + sig);
    bool x = std::strcmp(name, "x") == 0, y = std::strcmp(name, "y") == 0;
    // Other classes offer only int fields: a node has x, given ID 1, and y, given ID 2, unless its
    // class is bare.
    if (cls->text == "Node" && (x || (y && !cls->bare)))
        return reinterpret_cast<jfieldID>(uintptr_t(x ? 1 : 2));
    w->pending = true; // NoSuchFieldError
    return nullptr;
}

// Writes a node's x for field ID 1 and its y for any other ID.
void BRD_JNICALL SetIntField(JNIEnv *env, jobject ref, jfieldID field, jint value) {
    World *w = WorldOf(env);
    w->NotPending("SetIntField");
    JObj *obj = w->Deref(ref, "SetIntField");
    if (!obj) return;
    if (obj->kind != JObj::Node) {
        w->Violation("SetIntField on a non-node");
        return;
    }
    (reinterpret_cast<uintptr_t>(field) == 1 ? obj->x : obj->y) = value;
}

const char *BRD_JNICALL GetStringUTFChars(JNIEnv *env, jstring ref, jboolean *isCopy) {
    World *w = WorldOf(env);
    w->NotPending("GetStringUTFChars");
    // The copy-flag pointer must be null.
    if (isCopy) w->Violation("GetStringUTFChars asked for the copy flag");
    JObj *s = w->Deref(ref, "GetStringUTFChars");
    if (!s) return nullptr;
    if (s->kind != JObj::String) w->Violation("GetStringUTFChars on a non-string");
    // The characters are a fresh array counted in outstandingChars; EndCall expects each one to be
    // handed back through ReleaseStringUTFChars.
    char *chars = new char[s->text.size() + 1];
    std::memcpy(chars, s->text.c_str(), s->text.size() + 1);
    ++w->outstandingChars;
    return chars;
}

// Has no pending-exception check, so the bridge may release characters while unwinding after an
// exception.
void BRD_JNICALL ReleaseStringUTFChars(JNIEnv *env, jstring ref, const char *chars) {
    World *w = WorldOf(env);
    w->Deref(ref, "ReleaseStringUTFChars");
    --w->outstandingChars;
    delete[] chars;
}

// A style field, checked against the object it is read from.
const FieldDesc *StyleField(World *w, JObj *obj, jfieldID field, const char *function) {
    // A null object has already been recorded by Deref, so it returns without a second violation.
    if (!obj) return nullptr;
    const auto *f = reinterpret_cast<const FieldDesc *>(field);
    if (obj->kind != JObj::Style || f < kStyleFields ||
        f >= kStyleFields + sizeof kStyleFields / sizeof kStyleFields[0]) {
        w->Violation(std::string(function) + " of an unknown field or object");
        return nullptr;
    }
    return f;
}

jint BRD_JNICALL GetIntField(JNIEnv *env, jobject ref, jfieldID field) {
    World *w = WorldOf(env);
    w->NotPending("GetIntField");
    JObj *obj = w->Deref(ref, "GetIntField");
    const FieldDesc *f = StyleField(w, obj, field, "GetIntField");
    if (!f) return 0;
    // A field the test never set reads as 0.
    auto it = obj->ints.find(f->name);
    return it == obj->ints.end() ? 0 : it->second;
}

jobject BRD_JNICALL GetObjectField(JNIEnv *env, jobject ref, jfieldID field) {
    World *w = WorldOf(env);
    w->NotPending("GetObjectField");
    JObj *obj = w->Deref(ref, "GetObjectField");
    const FieldDesc *f = StyleField(w, obj, field, "GetObjectField");
    if (!f) return nullptr;
    auto it = obj->refs.find(f->name);
    // An unset object field reads as null; a set one gets a fresh local reference, which counts
    // against the reserved capacity.
    return it == obj->refs.end() ? nullptr : w->NewRef(it->second);
}

JObj *ArrayOf(World *w, jobject ref, JObj::Kind kind, const char *function) {
    w->NotPending(function);
    JObj *a = w->Deref(ref, function);
    // An object of the wrong kind is a violation and yields null, just as a null or dead reference
    // does through Deref.
    if (a && a->kind != kind) {
        w->Violation(std::string(function) + " on an object of another kind");
        return nullptr;
    }
    return a;
}

jsize BRD_JNICALL GetArrayLength(JNIEnv *env, jarray ref) {
    World *w = WorldOf(env);
    JObj *a = ArrayOf(w, ref, JObj::IntArray, "GetArrayLength");
    return a ? jsize(a->intItems.size()) : 0;
}

void BRD_JNICALL GetIntArrayRegion(JNIEnv *env, jarray ref, jsize start, jsize length,
                                   jint *buffer) {
    World *w = WorldOf(env);
    JObj *a = ArrayOf(w, ref, JObj::IntArray, "GetIntArrayRegion");
    if (!a) return;
    // The bound is summed in size_t once both parts are known to be non-negative: start 7 and
    // length 3 on nine items give 10 > 9, a violation.
    if (start < 0 || length < 0 || size_t(start) + size_t(length) > a->intItems.size()) {
        w->Violation("GetIntArrayRegion outside the array");
        return;
    }
    std::memcpy(buffer, a->intItems.data() + start, size_t(length) * sizeof(jint));
}

jarray BRD_JNICALL NewByteArray(JNIEnv *env, jsize length) {
    World *w = WorldOf(env);
    w->NotPending("NewByteArray");
    if (w->refuseByteArray) {
        w->pending = true; // the JVM's OutOfMemoryError
        return nullptr;
    }
    JObj *a = w->New(JObj::ByteArray);
    // The new array starts zero-filled at the requested length.
    a->bytes.assign(size_t(length), '\0');
    return w->NewRef(a);
}

void BRD_JNICALL SetByteArrayRegion(JNIEnv *env, jarray ref, jsize start, jsize length,
                                    const jbyte *buffer) {
    World *w = WorldOf(env);
    JObj *a = ArrayOf(w, ref, JObj::ByteArray, "SetByteArrayRegion");
    if (!a) return;
    if (start < 0 || length < 0 || size_t(start) + size_t(length) > a->bytes.size()) {
        w->Violation("SetByteArrayRegion outside the array");
        return;
    }
    std::memcpy(&a->bytes[size_t(start)], buffer, size_t(length));
}

jobject BRD_JNICALL NewObjectV(JNIEnv *env, jclass clsRef, jmethodID id, va_list args) {
    World *w = WorldOf(env);
    w->NotPending("NewObjectV");
    JObj *cls = w->Deref(clsRef, "NewObjectV");
    const auto *m = reinterpret_cast<const MethodDesc *>(id);
    // Only the exception constructor is known: the ID must be an <init> of the very class given.
    if (!cls || !m || std::strcmp(m->name, "<init>") != 0 || cls->text != m->cls) {
        w->Violation("NewObjectV without a constructor of the class");
        return nullptr;
    }
    JObj *error = w->New(JObj::Throwable);
    // The single int argument becomes the exception's status.
    error->status = va_arg(args, jint);
    return w->NewRef(error);
}

jint BRD_JNICALL Throw(JNIEnv *env, jthrowable ref) {
    World *w = WorldOf(env);
    w->NotPending("Throw");
    JObj *error = w->Deref(ref, "Throw");
    if (!error || error->kind != JObj::Throwable) {
        w->Violation("Throw of a non-exception");
        return -1;
    }
    // The thrown object is kept so a test can read its status after the call.
    w->thrown = error;
    w->pending = true;
    return 0;
}

NativeInterface MakeTable() {
    NativeInterface t;
    // Zeroing leaves every function not assigned below as a null pointer.
    std::memset(&t, 0, sizeof t);
    t.FindClass = FindClass;
    t.ExceptionClear = ExceptionClear;
    t.DeleteLocalRef = DeleteLocalRef;
    t.EnsureLocalCapacity = EnsureLocalCapacity;
    t.GetObjectClass = GetObjectClass;
    t.GetMethodID = GetMethodID;
    t.CallObjectMethodV = CallObjectMethodV;
    t.CallBooleanMethodV = CallBooleanMethodV;
    t.CallIntMethodV = CallIntMethodV;
    t.GetFieldID = GetFieldID;
    t.SetIntField = SetIntField;
    t.GetStringUTFChars = GetStringUTFChars;
    t.ReleaseStringUTFChars = ReleaseStringUTFChars;
    t.ExceptionCheck = ExceptionCheck;
    t.GetIntField = GetIntField;
    t.GetObjectField = GetObjectField;
    t.GetArrayLength = GetArrayLength;
    t.GetIntArrayRegion = GetIntArrayRegion;
    t.NewByteArray = NewByteArray;
    t.SetByteArrayRegion = SetByteArrayRegion;
    t.NewObjectV = NewObjectV;
    t.Throw = Throw;
    return t;
}

const NativeInterface kTable = MakeTable();

} // namespace

// env_ pairs the shared table with this World, which is what WorldOf reads back.
World::World() : env_{&kTable, this} {}

JObj *World::New(JObj::Kind kind) {
    objects_.emplace_back(kind);
    return &objects_.back();
}

JObj *World::Node(const std::string &id) {
    JObj *n = New(JObj::Node);
    n->text = id;
    return n;
}

JObj *World::List(const std::vector<JObj *> &elements) {
    JObj *l = New(JObj::List);
    l->items = elements;
    return l;
}

JObj *World::String(const std::string &text) {
    JObj *s = New(JObj::String);
    s->text = text;
    return s;
}

JObj *World::Style() { return New(JObj::Style); }

JObj *World::IntArray(const std::vector<jint> &items) {
    JObj *a = New(JObj::IntArray);
    a->intItems = items;
    return a;
}

// Link(a, b) puts a in b->items, which getPrev walks, and b in a->succ, which getNext walks.
void World::Link(JObj *from, JObj *to) {
    to->items.push_back(from);
    from->succ.push_back(to);
}

// A null object gives a null reference and records nothing. While inCall is set, a reference made
// before any capacity is reserved, or one that lifts the live count above it, is a violation.
// maxLive keeps the peak for EndCall.
jobject World::NewRef(JObj *obj) {
    if (!obj) return nullptr;
    refs_.push_back(Ref{obj, true});
    live_.push_back(&refs_.back());
    if (inCall && capacity < 0) Violation("a reference made before any capacity was reserved");
    if (inCall && live_.size() > size_t(capacity))
        Violation(std::to_string(live_.size()) + " live references, above the capacity");
    if (live_.size() > maxLive) maxLive = live_.size();
    return reinterpret_cast<jobject>(&refs_.back());
}

// Only live references are searched, so a deleted one is reported as dead or unknown.
JObj *World::Deref(jobject ref, const char *function) {
    if (!ref) {
        Violation(std::string(function) + " given a null reference");
        return nullptr;
    }
    for (Ref *r : live_)
        if (reinterpret_cast<jobject>(r) == ref) return r->obj;
    Violation(std::string(function) + " given a dead or unknown reference");
    return nullptr;
}

void World::Delete(jobject ref) {
    if (!ref) {
        Violation("DeleteLocalRef of null");
        return;
    }
    // References are expected to be deleted newest first; one deleted out of order is recorded but
    // still removed when found.
    if (live_.empty() || reinterpret_cast<jobject>(live_.back()) != ref) {
        Violation("DeleteLocalRef not of the newest live reference");
        for (size_t i = 0; i < live_.size(); ++i)
            if (reinterpret_cast<jobject>(live_[i]) == ref) {
                live_[i]->live = false;
                live_.erase(live_.begin() + i);
                return;
            }
        Violation("DeleteLocalRef of a dead or unknown reference");
        return;
    }
    live_.back()->live = false;
    live_.pop_back();
}

void World::NotPending(const char *function) {
    if (pending) Violation(std::string(function) + " called with an exception pending");
}

// Counts calls per method name since BeginCall. When the name equals throwMethod and this is call
// number throwAt, it sets the pending exception: with throwAt 2 for next, the second next call
// fails.
bool World::Throws(const char *method) {
    int n = ++calls[method];
    if (throwMethod == method && n == throwAt) {
        pending = true;
        return true;
    }
    return false;
}

// Resets per-call state. A capacity of -1 means none is reserved yet, and the block count taken
// here lets EndCall detect graphs left alive.
void World::BeginCall() {
    violations.clear();
    calls.clear();
    pending = false;
    thrown = nullptr;
    capacity = -1;
    blocksAtCall_ = BlockLiveCount();
}

// `returned` references may stay besides the receiver: what the entry
// hands back to Java.
void World::EndCall(jobject receiver, size_t returned) {
    EXPECT_EQ(BlockLiveCount(), blocksAtCall_) << "the graph was not destroyed";
    // The receiver plus any result must be the only references left.
    EXPECT_EQ(Live(), 1u + returned) << "references left besides the receiver and the result";
    EXPECT_EQ(outstandingChars, 0) << "identifier characters not released";
    // The peak is checked only against a capacity the bridge actually reserved.
    if (capacity >= 0) {
        EXPECT_LE(maxLive, size_t(capacity));
    }
    // Recorded violations become test failures; the remaining references are then deleted newest
    // first, so Delete records nothing more.
    for (const std::string &v : violations) ADD_FAILURE() << v;
    while (Live() > 0) Delete(reinterpret_cast<jobject>(live_.back()));
    (void)receiver;
}

jint World::MakeGraph(JObj *list) {
    BeginCall();
    jobject receiver = NewRef(&receiver_);
    jobject listRef = NewRef(list);
    // The peak starts from the receiver and list already live. inCall is set only around the
    // entry, so these setup references escape the capacity check.
    maxLive = live_.size();
    inCall = true;
    jint result = Java_vrk_vane_dao_jni_GraphAPI_makeGraph(env(), receiver, listRef);
    inCall = false;
    EndCall(receiver, 0);
    return result;
}

JObj *World::Draw(JObj *list, JObj *format, JObj *style) {
    BeginCall();
    jobject receiver = NewRef(&receiver_);
    jobject listRef = NewRef(list), formatRef = NewRef(format), styleRef = NewRef(style);
    maxLive = live_.size();
    inCall = true;
    jobject result = Java_vrk_vane_dao_jni_GraphPicture_draw(env(), receiver, listRef, formatRef,
                                                             styleRef);
    inCall = false;
    // The arguments' references stay the caller's unless the entry gave
    // them back; only the receiver and the result are counted.
    JObj *picture = nullptr;
    // Deref reads the result without making a new reference.
    if (result) picture = Deref(result, "the result");
    if (picture && picture->kind != JObj::ByteArray) ADD_FAILURE() << "the result is not bytes";
    // Exactly one of a result and a pending exception must come back.
    EXPECT_EQ(result == nullptr, pending) << "a result with an exception, or neither";
    EndCall(receiver, result ? 1 : 0);
    return picture;
}

} // namespace fakejvm
