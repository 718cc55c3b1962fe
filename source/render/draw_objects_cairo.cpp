// The drawing objects on Cairo.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "cairo_objects.h"
#include "draw_object_count.h"
#include "draw_objects.h"
#include "text_utf8.h"

namespace {

// Pixels of a font of height 0: what the platform would choose.
constexpr double kDefaultFontPixels = 13;
// A positive height is the line's (cell) height; the face takes about this
// much of it.
constexpr double kCellToFace = 0.8;
constexpr int32_t kBoldWeight = 600;

template <typename Handle> Handle Made(const CairoObject &object) {
    if (DrawObjectFails()) return nullptr;
    CairoObject *made = new (std::nothrow) CairoObject(object);
    return CountedDrawObject(reinterpret_cast<Handle>(made));
}

double FontPixels(int32_t height) {
    if (height < 0) return -double(height);
    if (height > 0) return height * kCellToFace;
    return kDefaultFontPixels;
}

} // namespace

const CairoObject &CairoSystemFont() {
    static const CairoObject font = {CairoObjectKind::Font, 0, 0, "sans-serif",
                                     kDefaultFontPixels, false, false};
    return font;
}

HBRUSH NewSolidBrush(uint32_t color) {
    return Made<HBRUSH>(CairoObject{CairoObjectKind::Brush, color, 0, "", 0, false, false});
}

HPEN NewFramePen(int32_t width, uint32_t color) {
    return Made<HPEN>(CairoObject{CairoObjectKind::Pen, color, width, "", 0, false, false});
}

HFONT NewStyleFont(const BrdLogFontA &record) {
    CairoObject font = CairoSystemFont();
    // The face name is read up to its terminator or the end of its field,
    // as UTF-8 (cut at a whole character where it grows past the field).
    // An empty one keeps the sans family; a family fontconfig does not know
    // is matched by fontconfig to the nearest it has, never to no text.
    std::string face = TextAsUtf8(record.lfFaceName, strnlen(record.lfFaceName, sizeof record.lfFaceName));
    size_t n = std::min(face.size(), sizeof font.family - 1);
    while (n > 0 && n < face.size() && (face[n] & 0xC0) == 0x80) --n;
    if (n > 0) {
        memcpy(font.family, face.data(), n);
        font.family[n] = '\0';
    }
    font.size = FontPixels(record.lfHeight);
    font.bold = record.lfWeight >= kBoldWeight;
    font.italic = record.lfItalic != 0;
    return Made<HFONT>(font);
}

void DeleteDrawObject(void *object) {
    if (!object) return;
    delete static_cast<CairoObject *>(object);
    UncountDrawObject();
}
