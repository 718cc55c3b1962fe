// A 32-bit top-down DIB section selected into a memory device context: the
// target of pixel tests, read back as 0x00BBGGRR colour values.
#pragma once

#include <cstdint>

#include "window_handles.h"

constexpr COLORREF kUntouched = 0x00808080;

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = kUntouched);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF Pixel(int x, int y) const;
    // Pixels of the rectangle that have the colour.
    int Count(int left, int top, int right, int bottom, COLORREF color) const;

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint32_t *bits_ = nullptr;
};

// A 32-bit colour bitmap whose pixel (x, y) is color(x, y).
HBITMAP ColorBitmap(int width, int height, COLORREF (*color)(int x, int y));
// A one-bit bitmap: pixel (x, y) is white where white(x, y), else black.
HBITMAP MonoBitmap(int width, int height, bool (*white)(int x, int y));
