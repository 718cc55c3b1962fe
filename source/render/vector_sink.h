// A drawing kept as shapes rather than pixels: what a surface hands on
// when a picture is written as a vector document. The surface still
// measures text and places everything exactly as it would on pixels; the
// sink only records the result. Coordinates are pixels of the drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pixel_rect.h"

struct VectorFont {
    const char *family;
    double size; // pixels, baseline's top to bottom
    bool bold, italic;
};

enum class TextAnchor { Start, Middle };

class VectorSink {
public:
    // A rectangle in `fill` (none for null) with a frame of `penWidth`
    // pixels in `penColor` drawn inside it (none for 0). Colours are
    // 0x00BBGGRR.
    virtual void Box(const PixelRect &rect, const uint32_t *fill, int32_t penWidth,
                     uint32_t penColor) = 0;
    // A polyline `width` pixels wide through pixel positions: the line
    // covers the pixels the raster surface would.
    virtual void Polyline(const PixelPoint *points, int32_t count, int32_t width,
                          uint32_t color) = 0;
    // One line of text from x (its start or middle) on the baseline, cut at
    // `clip` unless `fits` says it stays inside.
    virtual void Text(const PixelRect &clip, bool fits, double x, double baseline,
                      TextAnchor anchor, const char *text, size_t length, const VectorFont &font,
                      uint32_t color) = 0;
    // width x height pixels (0xAARRGGBB, not premultiplied, top row first)
    // stretched onto `dest`.
    virtual void Image(const PixelRect &dest, const uint32_t *argb, int32_t width,
                       int32_t height) = 0;

protected:
    ~VectorSink() = default;
};
