// The drawing objects on Cairo: a brush is a colour, a pen a colour and a
// width, a font a family, a pixel size, a weight and a slant. They stand
// behind the record's brush, pen and font handles, and the surface reads
// them when it draws.
#pragma once

#include <cstdint>

enum class CairoObjectKind { Brush, Pen, Font };

struct CairoObject {
    CairoObjectKind kind;
    uint32_t color;  // 0x00BBGGRR: brushes and pens
    int32_t width;   // pens
    char family[32]; // fonts: a family fontconfig knows, or a sans family
    double size;     // fonts: pixels from the baseline's top to its bottom
    bool bold, italic;
};

// The object behind a record's handle; null for null.
inline const CairoObject *CairoObjectOf(const void *handle) {
    return static_cast<const CairoObject *>(handle);
}

// The font a pass starts with, where the style's font is not selected.
const CairoObject &CairoSystemFont();
