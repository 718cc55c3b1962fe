// A picture as an SVG document: boxes become rectangles, links polylines,
// names text elements, bitmaps embedded PNG images, so that the picture
// stays sharp at any size and its text can be searched and selected.
#pragma once

#include "byte_buffer.h"
#include "vector_sink.h"

class SvgDocument final : public VectorSink {
public:
    // Opens a document of width x height pixels in `out`.
    SvgDocument(ByteBuffer &out, int32_t width, int32_t height);
    // Closes the document: false when memory was refused along the way.
    bool Finish();

    void Box(const PixelRect &rect, const uint32_t *fill, int32_t penWidth,
             uint32_t penColor) override;
    void Polyline(const PixelPoint *points, int32_t count, int32_t width, uint32_t color) override;
    void Text(const PixelRect &clip, bool fits, double x, double baseline, TextAnchor anchor,
              const char *text, size_t length, const VectorFont &font, uint32_t color) override;
    void Image(const PixelRect &dest, const uint32_t *argb, int32_t width, int32_t height) override;

private:
    void Rect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color);
    void Print(const char *format, ...);
    ByteBuffer &out_;
    bool failed_ = false;
};

// The characters of UTF-8 text as XML character data: markup characters
// escaped, and characters XML cannot carry replaced by U+FFFD.
void AppendXmlText(ByteBuffer &out, const char *text, size_t length);
