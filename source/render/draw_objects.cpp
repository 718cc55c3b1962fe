// The drawing objects of the Windows device context.
#include "draw_objects.h"

#include <cstring>

#include "draw_object_count.h"

HBRUSH NewSolidBrush(uint32_t color) {
    return DrawObjectFails() ? nullptr : CountedDrawObject(CreateSolidBrush(color));
}

HPEN NewFramePen(int32_t width, uint32_t color) {
    LOGPEN pen = {};
    pen.lopnStyle = PS_INSIDEFRAME;
    pen.lopnWidth.x = pen.lopnWidth.y = width;
    pen.lopnColor = color;
    return DrawObjectFails() ? nullptr : CountedDrawObject(CreatePenIndirect(&pen));
}

HFONT NewStyleFont(const BrdLogFontA &record) {
    LOGFONTA font;
    static_assert(sizeof font == sizeof record, "the style's font is a LOGFONTA");
    std::memcpy(&font, &record, sizeof font);
    // The platform reads the face name up to its terminator: a host's name
    // filling all 32 bytes must not take it past the record. The pane keeps
    // the host's bytes as they were.
    font.lfFaceName[sizeof font.lfFaceName - 1] = '\0';
    return DrawObjectFails() ? nullptr : CountedDrawObject(CreateFontIndirectA(&font));
}

HRGN NewPolygonRegion(const POINT *points, int count) {
    return DrawObjectFails() ? nullptr : CountedDrawObject(CreatePolygonRgn(points, count, WINDING));
}

HRGN NewEmptyRegion() {
    return DrawObjectFails() ? nullptr : CountedDrawObject(CreateRectRgn(0, 0, 0, 0));
}

HDC NewMemoryDC(HDC like) {
    return DrawObjectFails() ? nullptr : CountedDrawObject(CreateCompatibleDC(like));
}

void DeleteMemoryDC(HDC dc) {
    if (dc && DeleteDC(dc)) UncountDrawObject();
}

void DeleteDrawObject(void *object) {
    if (object && DeleteObject(object)) UncountDrawObject();
}
