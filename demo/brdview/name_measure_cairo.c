/* Measuring names with Cairo's fonts, as the library draws them: the face
 * name as a fontconfig family, a negative height as the characters' size
 * in pixels. Bytes that are not UTF-8 are measured as Latin-1, as the
 * library draws them. */
#include "house_style.h"

#include <cairo.h>
#include <string.h>

typedef struct Measure {
    cairo_t *cr;
    int32_t widest;
} Measure;

/* The name as UTF-8: valid sequences kept, other bytes as Latin-1. Good
 * enough for measuring; the library's own reading is the reference. */
static void AsUtf8(const char *name, char *out) {
    const unsigned char *p = (const unsigned char *)name;
    size_t i, n = strnlen(name, 16);
    char *o = out;
    for (i = 0; i < n; ++i) {
        if (p[i] < 0x80) {
            *o++ = (char)p[i];
        } else {
            *o++ = (char)(0xC0 | (p[i] >> 6));
            *o++ = (char)(0x80 | (p[i] & 0x3F));
        }
    }
    *o = '\0';
}

static int32_t BRDAPI MeasureOne(Graph *graph, Vert *vertex, intptr_t user) {
    Measure *m = (Measure *)user;
    char name[16], text[40];
    cairo_text_extents_t e;
    (void)graph;
    memset(name, 0, sizeof name);
    YacVert(vertex, YacVertName, (intptr_t)name);
    AsUtf8(name, text);
    cairo_text_extents(m->cr, text, &e);
    if ((int32_t)(e.x_advance + 0.999) > m->widest) m->widest = (int32_t)(e.x_advance + 0.999);
    return 0;
}

int MeasureNames(Graph *graph, const BrdLogFontA *font, int32_t *widest, int32_t *lineHeight) {
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t *cr = cairo_create(surface);
    cairo_font_extents_t f;
    Measure m;
    char family[33];
    int ok;
    memset(family, 0, sizeof family);
    memcpy(family, font->lfFaceName, strnlen(font->lfFaceName, 32));
    cairo_select_font_face(cr, family[0] ? family : "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           font->lfWeight >= 700 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font->lfHeight < 0 ? -font->lfHeight : font->lfHeight);
    cairo_font_extents(cr, &f);
    m.cr = cr;
    m.widest = 0;
    EnumVerts(graph, EnumCreation, NULL, MeasureOne, (intptr_t)&m);
    ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (!ok) return -1;
    *widest = m.widest;
    *lineHeight = (int32_t)(f.ascent + f.descent + 0.5);
    return 0;
}
