// The Java picture entry: builds a private graph from the host's node
// objects as makeGraph does, lays it out and hands back its picture as a
// new byte array. Failures throw vrk.vane.dao.jni.PictureException with
// the library's status, unless a host method threw first.
#include <cstring>
#include <initializer_list>

#include "graph_api.h"
#include "jni_nodes.h"

using namespace brdjni;

namespace {

constexpr const char *kExceptionClass = "vrk/vane/dao/jni/PictureException";

// An int field into *out when the field is there and its value is not
// `keep`.
void ReadInt(Bridge &b, const Held &h, const char *name, jint keep, int32_t *out) {
    jfieldID f = FieldOf(b, h, name, "I");
    if (!f) return;
    jint value = (*b.env)->GetIntField(b.env, h.obj(), f);
    if (value != keep) *out = value;
}

// An int[] field: its first `count` entries, each taken where it is not
// negative, through `take`. A longer or shorter array is a bad style.
template <typename Take>
bool ReadInts(Bridge &b, const Held &h, const char *name, jsize count, Take take) {
    jfieldID f = FieldOf(b, h, name, "[I");
    if (!f) return true;
    jarray array = (*b.env)->GetObjectField(b.env, h.obj(), f);
    if (!array) return true;
    bool ok = (*b.env)->GetArrayLength(b.env, array) == count;
    jint values[32] = {};
    if (ok) (*b.env)->GetIntArrayRegion(b.env, array, 0, count, values);
    (*b.env)->DeleteLocalRef(b.env, array);
    for (jsize i = 0; ok && i < count; ++i)
        if (values[i] >= 0) take(i, values[i]);
    return ok;
}

// The font face: at most 31 bytes of modified UTF-8.
bool ReadFace(Bridge &b, const Held &h, char (&face)[32]) {
    jfieldID f = FieldOf(b, h, "fontFace", "Ljava/lang/String;");
    if (!f) return true;
    jstring text = (*b.env)->GetObjectField(b.env, h.obj(), f);
    if (!text) return true;
    char copy[sizeof face] = {};
    long n = CopyUtf(b, text, copy, sizeof copy);
    (*b.env)->DeleteLocalRef(b.env, text);
    if (n < 0 || size_t(n) >= sizeof face) return false;
    std::memcpy(face, copy, sizeof face);
    return true;
}

// The default style with what the host's style object sets: 0 for a null
// object, E_ARG for arrays of the wrong length or a face too long (the
// library's style check finds the rest). The object's reference is given
// back.
jint ReadStyle(Bridge &b, jobject object, PaneStyle *style) {
    Held h = HoldObject(b, object);
    if (GetPane(nullptr, style) != 0) return E_ARG;
    if (!object) return 0;
    ReadInt(b, h, "cellWidth", 0, &style->cellWidth);
    ReadInt(b, h, "cellHeight", 0, &style->cellHeight);
    ReadInt(b, h, "boxWidth", 0, &style->boxWidth);
    ReadInt(b, h, "boxHeight", 0, &style->boxHeight);
    ReadInt(b, h, "fontHeight", 0, &style->font.lfHeight);
    ReadInt(b, h, "fontWeight", 0, &style->font.lfWeight);
    // Java colours are 0xRRGGBB; the style keeps 0x00BBGGRR.
    bool ok = ReadInts(b, h, "colors", 18, [&](jsize i, jint rgb) {
        uint32_t v = uint32_t(rgb) & 0xFFFFFF;
        style->colors[i] = (v & 0xFF) << 16 | (v & 0xFF00) | v >> 16;
    });
    ok = ReadInts(b, h, "penWidths", 4, [&](jsize i, jint w) { style->penWidths[i] = w; }) && ok;
    ok = ReadFace(b, h, style->font.lfFaceName) && ok;
    if (b.thrown) return E_ARG;
    return ok ? 0 : E_ARG;
}

// The format's name, at most 7 bytes; null or longer is no format. The
// string's reference is given back.
bool ReadFormat(Bridge &b, jstring format, char (&name)[8]) {
    if (!format) return false;
    long n = CopyUtf(b, format, name, sizeof name);
    (*b.env)->DeleteLocalRef(b.env, format);
    if (n >= 0 && size_t(n) < sizeof name) return true;
    std::memset(name, 0, sizeof name);
    return false;
}

struct Result {
    JNIEnv *env;
    jarray bytes;
};

// The picture into a new Java byte array; its allocation failure leaves
// the JVM's OutOfMemoryError pending.
int32_t BRDAPI ToByteArray(const void *data, uint32_t count, intptr_t user) {
    auto *r = reinterpret_cast<Result *>(user);
    if (count > 0x7FFFFFFFu) return E_MEMORY;
    r->bytes = (*r->env)->NewByteArray(r->env, jsize(count));
    if (!r->bytes) return E_MEMORY;
    (*r->env)->SetByteArrayRegion(r->env, r->bytes, 0, jsize(count),
                                  static_cast<const jbyte *>(data));
    return 0;
}

jobject NewObject(JNIEnv *env, jclass cls, jmethodID constructor, ...) {
    va_list args;
    va_start(args, constructor);
    jobject obj = (*env)->NewObjectV(env, cls, constructor, args);
    va_end(args);
    return obj;
}

// Throws PictureException(status). Whatever fails on the way leaves its
// own error pending instead, which the caller sees all the same.
void ThrowStatus(JNIEnv *env, jint status) {
    jclass cls = (*env)->FindClass(env, kExceptionClass);
    if (!cls) return;
    jmethodID constructor = (*env)->GetMethodID(env, cls, "<init>", "(I)V");
    jobject error = constructor ? NewObject(env, cls, constructor, status) : nullptr;
    if (error) {
        (*env)->Throw(env, error);
        (*env)->DeleteLocalRef(env, error);
    }
    (*env)->DeleteLocalRef(env, cls);
}

// The graph of the list: built, then the list's references given back
// before the layout and the picture, whose bytes become the newest
// reference.
jint DrawNodes(Bridge &b, jobject nodes, const char *format, const PaneStyle &style,
               Result *result) {
    Graph *graph = nullptr;
    jint status = NewGraph(&graph, 0);
    {
        Held list = status == 0 ? HoldAs(b, nodes, "java/util/List") : Held(b, nodes, nullptr);
        if (status == 0) status = b.thrown ? E_ARG : AppendNodes(b, graph, list, VertShown);
    }
    if (status == 0) status = LocVerts(graph);
    if (status == 0) {
        PictureRec rec = {};
        rec.format = format;
        rec.style = &style;
        rec.sink = ToByteArray;
        rec.user = reinterpret_cast<intptr_t>(result);
        status = WritePicture(graph, &rec);
    }
    DelGraph(graph);
    return status < 0 ? status : 0;
}

// The arguments' references, given back newest first.
void ReleaseArguments(JNIEnv *env, jobject nodes, jstring format, jobject style) {
    for (jobject ref : {style, static_cast<jobject>(format), nodes})
        if (ref) (*env)->DeleteLocalRef(env, ref);
}

} // namespace

// Each argument is read and its reference given back in turn, the newest
// first: the style, the format, then the list once its nodes are in the
// graph.
extern "C" BRD_EXPORT jobject BRD_JNICALL Java_vrk_vane_dao_jni_GraphPicture_draw(
    JNIEnv *env, jobject self, jobject nodes, jstring format, jobject style) {
    (void)self;
    if ((*env)->EnsureLocalCapacity(env, kGraphPictureLocalRefs) != 0) {
        ReleaseArguments(env, nodes, format, style);
        return nullptr;
    }
    Bridge b{env, false};
    PaneStyle paneStyle;
    jint status = ReadStyle(b, style, &paneStyle);
    char name[8] = {};
    bool named = ReadFormat(b, format, name);
    if (status == 0 && !named) status = b.thrown ? E_ARG : E_FORMAT;
    Result result{env, nullptr};
    if (!nodes) {
        if (status == 0) status = E_ARG;
    } else if (status == 0) {
        status = DrawNodes(b, nodes, name, paneStyle, &result);
    } else {
        (*env)->DeleteLocalRef(env, nodes);
    }
    if (status == 0) return result.bytes;
    if (result.bytes) (*env)->DeleteLocalRef(env, result.bytes);
    if (!b.thrown && !(*env)->ExceptionCheck(env)) ThrowStatus(env, status);
    return nullptr;
}
