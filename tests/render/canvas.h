// The target of pixel tests, read back as 0x00BBGGRR colour values: on
// Windows a 32-bit top-down DIB section selected into a memory device
// context, elsewhere a Cairo image surface with its context (handed out
// where the library takes a device context).
#pragma once

#include <cstdint>

#include "window_handles.h"

#if !defined(_WIN32)
using COLORREF = uint32_t;
using HBITMAP = struct _cairo_surface *; // an image surface
struct POINT {
    int32_t x, y;
};
constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(r & 0xFF) | COLORREF(g & 0xFF) << 8 | COLORREF(b & 0xFF) << 16;
}
#endif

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
    int Count(int left, int top, int right, int bottom, COLORREF color) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += Pixel(x, y) == color;
        return n;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    void *previous_ = nullptr;
    uint32_t *bits_ = nullptr;
};

// A 32-bit colour bitmap whose pixel (x, y) is color(x, y).
HBITMAP ColorBitmap(int width, int height, COLORREF (*color)(int x, int y));
// A one-bit bitmap (on Cairo an image of black and white): pixel (x, y)
// is white where white(x, y), else black.
HBITMAP MonoBitmap(int width, int height, bool (*white)(int x, int y));
void DeleteBitmap(HBITMAP bitmap);
