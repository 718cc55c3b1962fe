/*
 * Builds the Canvas and the test bitmaps on GDI: a 32-bit top-down DIB section selected into a
 * memory device context, whose pixel memory is filled and read directly. ToDib swaps red and blue
 * between COLORREF's 0x00BBGGRR and the DIB's 0x00RRGGBB words. The destructor selects the
 * original bitmap back before deleting the DC and then the DIB, because a bitmap still selected
 * into a DC cannot be deleted.
 */
#include "canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

uint32_t ToDib(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

HBITMAP Dib(int width, int height, uint32_t **bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *pixels = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<uint32_t *>(pixels);
    return dib;
}

} // namespace

Canvas::Canvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
    dib_ = Dib(width, height, &bits_);
    EXPECT_NE(dib_, nullptr);
    dc_ = CreateCompatibleDC(nullptr);
    EXPECT_NE(dc_, nullptr);
    previous_ = SelectObject(dc_, dib_);
    for (int i = 0; i < width * height; ++i) bits_[i] = ToDib(fill);
}

Canvas::~Canvas() {
    SelectObject(dc_, static_cast<HGDIOBJ>(previous_));
    DeleteDC(dc_);
    DeleteObject(dib_);
}

COLORREF Canvas::Pixel(int x, int y) const {
    // GdiFlush makes batched GDI drawing reach the DIB memory before it is read.
    GdiFlush();
    return ToDib(bits_[y * width_ + x]); // the swap is its own inverse
}

HBITMAP ColorBitmap(int width, int height, COLORREF (*color)(int x, int y)) {
    uint32_t *bits = nullptr;
    HBITMAP dib = Dib(width, height, &bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bits[y * width + x] = ToDib(color(x, y));
    return dib;
}

HBITMAP MonoBitmap(int width, int height, bool (*white)(int x, int y)) {
    // CreateBitmap takes monochrome rows padded to 16-bit words: width 20 gives (20 + 15) / 16 × 2
    // = 4 bytes per row. The leftmost pixel of each byte is its high bit.
    int stride = ((width + 15) / 16) * 2; // rows of whole 16-bit words
    std::vector<uint8_t> rows(size_t(stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (white(x, y)) rows[size_t(y) * stride + x / 8] |= uint8_t(0x80 >> (x % 8));
    return CreateBitmap(width, height, 1, 1, rows.data());
}

void DeleteBitmap(HBITMAP bitmap) { DeleteObject(bitmap); }
