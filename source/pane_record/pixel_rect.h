// A rectangle in pixels, laid out as the window system's RECT so that it can
// be handed to drawing calls as it is; the right and bottom edges are
// exclusive.
#pragma once

#include <algorithm>
#include <cstdint>

struct PixelRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// A point in pixels, laid out as the window system's POINT.
struct PixelPoint {
    int32_t x;
    int32_t y;
};

// A pixel figure worked out in 64 bits, held within [low, high], so that
// positions far off the view or areas at the coordinates' limits never wrap
// round.
inline int32_t Clamp(int64_t value, int32_t low, int32_t high) {
    return int32_t(std::min<int64_t>(std::max<int64_t>(value, low), high));
}
