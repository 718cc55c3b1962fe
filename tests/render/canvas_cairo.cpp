/*
 * Builds the Canvas and the test bitmaps on Cairo RGB24 image surfaces, converting between the
 * library's 0x00BBGGRR colour values and Cairo's 0x00RRGGBB words. Canvas paints the whole surface
 * with the fill colour, then hands out its cairo_t as the HDC, so drawing code writes into the
 * surface; Pixel flushes before reading the memory back. ColorBitmap and MonoBitmap both fill a
 * fresh surface through Image, passing the caller's function pointer as a void pointer to a
 * capture-less lambda.
 */
#include <cairo.h>

#include <gtest/gtest.h>

#include "canvas.h"

namespace {

// Cairo's RGB24 pixels are 0x00RRGGBB words; colour values are 0x00BBGGRR.
uint32_t Swap(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Writes each pixel straight into the surface memory, row by row at the surface's stride. The
// flush before and mark_dirty after keep Cairo's view of the surface in step with the direct
// writes.
HBITMAP Image(int width, int height, uint32_t (*pixel)(int, int, void *), void *context) {
    cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(image);
    unsigned char *data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t *>(data + y * stride)[x] = pixel(x, y, context);
    cairo_surface_mark_dirty(image);
    return image;
}

} // namespace

Canvas::Canvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
    dib_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    EXPECT_EQ(cairo_surface_status(dib_), CAIRO_STATUS_SUCCESS);
    cairo_t *cr = cairo_create(dib_);
    cairo_set_source_rgb(cr, (fill & 0xFF) / 255.0, ((fill >> 8) & 0xFF) / 255.0,
                         ((fill >> 16) & 0xFF) / 255.0);
    cairo_paint(cr);
    dc_ = reinterpret_cast<HDC>(cr);
}

Canvas::~Canvas() {
    cairo_destroy(reinterpret_cast<cairo_t *>(dc_));
    cairo_surface_destroy(dib_);
}

COLORREF Canvas::Pixel(int x, int y) const {
    cairo_surface_flush(dib_);
    const unsigned char *row =
        cairo_image_surface_get_data(dib_) + y * cairo_image_surface_get_stride(dib_);
    // The top byte is masked off because RGB24 leaves it undefined.
    return Swap(reinterpret_cast<const uint32_t *>(row)[x] & 0xFFFFFF);
}

HBITMAP ColorBitmap(int width, int height, COLORREF (*color)(int x, int y)) {
    return Image(
        width, height,
        [](int x, int y, void *c) { return Swap(reinterpret_cast<COLORREF (*)(int, int)>(c)(x, y)); },
        reinterpret_cast<void *>(color));
}

HBITMAP MonoBitmap(int width, int height, bool (*white)(int x, int y)) {
    return Image(
        width, height,
        [](int x, int y, void *w) {
            return reinterpret_cast<bool (*)(int, int)>(w)(x, y) ? 0xFFFFFFu : 0u;
        },
        reinterpret_cast<void *>(white));
}

void DeleteBitmap(HBITMAP bitmap) { cairo_surface_destroy(bitmap); }
