/* Measuring names with the system's font mapper, in a context of the
 * screen. */
#include "house_style.h"

#include <string.h>

#include <windows.h>

typedef struct Measure {
    HDC dc;
    int32_t widest;
} Measure;

/* Keeps the widest extent seen so far. A vertex whose measurement fails is skipped, and 0 is still
   returned for it. */
static int32_t BRDAPI MeasureOne(Graph *graph, Vert *vertex, intptr_t user) {
    Measure *m = (Measure *)user;
    char name[16];
    SIZE size;
    (void)graph;
    YacVert(vertex, YacVertName, (intptr_t)name);
    /* The length is capped at the buffer's 16 bytes. */
    if (GetTextExtentPoint32A(m->dc, name, (int)strnlen(name, sizeof name), &size) &&
        size.cx > m->widest)
        m->widest = size.cx;
    return 0;
}

int MeasureNames(Graph *graph, const BrdLogFontA *font, int32_t *widest, int32_t *lineHeight) {
    LOGFONTA record;
    TEXTMETRICA metrics;
    HFONT handle;
    HGDIOBJ old;
    Measure m;
    int measured;
    /* The library's font record is laid out as the system's. */
    memcpy(&record, font, sizeof record);
    m.dc = GetDC(NULL);
    m.widest = 0;
    /* With no screen context or no font, the function returns -1 and leaves nothing to free. */
    handle = m.dc ? CreateFontIndirectA(&record) : NULL;
    if (!handle) {
        if (m.dc) ReleaseDC(NULL, m.dc);
        return -1;
    }
    /* The old object is put back before DeleteObject, because a GDI object should not be deleted
       while it is selected. */
    old = SelectObject(m.dc, handle);
    /* Without metrics no name is measured and -1 is returned. tmHeight becomes the line height. */
    measured = GetTextMetricsA(m.dc, &metrics);
    if (measured) EnumVerts(graph, EnumCreation, NULL, MeasureOne, (intptr_t)&m);
    SelectObject(m.dc, old);
    DeleteObject(handle);
    ReleaseDC(NULL, m.dc);
    if (!measured) return -1;
    *widest = m.widest;
    *lineHeight = metrics.tmHeight;
    return 0;
}
