// The areas inside and around a vertex box: its tab, the room for its name
// and bitmaps, and where a bitmap goes in that room. Arithmetic only; the
// painting of these areas lives with the drawing calls.
#pragma once

#include <cstdint>

#include "pixel_rect.h"

struct Pane;

// The tab above a box: the highlighted or the plain tab rectangle of the
// pane, moved to the box.
PixelRect TabRect(const Pane *pane, uint32_t vertFlags, const PixelRect &box);

// Both tab rectangles at once: what a tab, drawn now or before, may cover.
PixelRect TabHull(const Pane *pane, const PixelRect &box);

// The room for content: the box shrunk by the frame. False when the frame
// leaves none.
bool ContentArea(const Pane *pane, const PixelRect &box, PixelRect *content);

// Name and bitmaps share the content area: the name takes one text line at
// the top or bottom, the bitmaps the rest. False when the line fills the
// area; the text area is then all of it and no bitmap is drawn.
bool SplitContent(const PixelRect &content, int32_t lineHeight, bool textTop, PixelRect *text,
                  PixelRect *bitmaps);

// A bitmap's part and its place: source (sx, sy, sw, sh) copied to
// destination (x, y, dw, dh).
struct BitmapPlacement {
    int32_t x, y, dw, dh;
    int32_t sx, sy, sw, sh;
};

// A bw x bh bitmap placed in rect by the look bits: centred, at one side,
// or stretched, along each axis. Along an axis with a placement the bitmap
// keeps its scale: it is cropped when larger and padded when smaller.
BitmapPlacement PlaceBitmap(const PixelRect &rect, int32_t bw, int32_t bh, uint32_t look);
