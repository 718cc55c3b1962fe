#include "draw_objects.h"

#include <cstring>

namespace {

uint32_t liveObjects = 0;
uint32_t failCountdown = 0;

// True when this creation is the one a test asked to fail.
bool FailThisOne() {
    if (failCountdown == 0) return false;
    return --failCountdown == 0;
}

template <typename Handle> Handle Counted(Handle object) {
    if (object) ++liveObjects;
    return object;
}

} // namespace

HBRUSH NewSolidBrush(uint32_t color) {
    return FailThisOne() ? nullptr : Counted(CreateSolidBrush(color));
}

HPEN NewFramePen(int32_t width, uint32_t color) {
    LOGPEN pen = {};
    pen.lopnStyle = PS_INSIDEFRAME;
    pen.lopnWidth.x = pen.lopnWidth.y = width;
    pen.lopnColor = color;
    return FailThisOne() ? nullptr : Counted(CreatePenIndirect(&pen));
}

HFONT NewStyleFont(const BrdLogFontA &record) {
    LOGFONTA font;
    static_assert(sizeof font == sizeof record, "the style's font is a LOGFONTA");
    std::memcpy(&font, &record, sizeof font);
    // The platform reads the face name up to its terminator: a host's name
    // filling all 32 bytes must not take it past the record. The pane keeps
    // the host's bytes as they were.
    font.lfFaceName[sizeof font.lfFaceName - 1] = '\0';
    return FailThisOne() ? nullptr : Counted(CreateFontIndirectA(&font));
}

HRGN NewPolygonRegion(const POINT *points, int count) {
    return FailThisOne() ? nullptr : Counted(CreatePolygonRgn(points, count, WINDING));
}

HRGN NewEmptyRegion() {
    return FailThisOne() ? nullptr : Counted(CreateRectRgn(0, 0, 0, 0));
}

HDC NewMemoryDC(HDC like) {
    return FailThisOne() ? nullptr : Counted(CreateCompatibleDC(like));
}

void DeleteMemoryDC(HDC dc) {
    if (dc && DeleteDC(dc)) --liveObjects;
}

void DeleteDrawObject(void *object) {
    if (object && DeleteObject(object)) --liveObjects;
}

uint32_t DrawObjectLiveCount() { return liveObjects; }

void DrawObjectFailAt(uint32_t nth) { failCountdown = nth; }
