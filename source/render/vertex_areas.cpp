/*
 * Works out the rectangles of a vertex box in pixels: the tab moved from pane-relative to
 * box-relative coordinates, the content room inside the frame, and the split of that room between
 * one text line and the bitmaps. PlaceBitmap then fits a bitmap into the bitmap room, one axis at
 * a time, as a pair of source and destination spans.
 */
#include "vertex_areas.h"

#include <algorithm>

#include "brindle.h"
#include "pane_record.h"

namespace {

PixelRect Offset(const PixelRect &r, int32_t dx, int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// One axis of a placement; align 0 centre, 1 start, 2 end, 3 stretch.
void PlaceAxis(uint32_t align, int32_t size, int32_t &d, int32_t &dsize, int32_t &s,
               int32_t &ssize) {
    // By default the whole bitmap goes to the whole span. For example, size 30 in dsize 40 centred
    // gives a pad of 10, so d moves by 5 and dsize becomes 30. Size 50 in dsize 40 aligned to the
    // end gives a crop of 10, so s is 10 and ssize is 40.
    s = 0;
    ssize = size;
    if (align == 3 || size == dsize) return;
    if (size < dsize) {
        int32_t pad = dsize - size;
        d += align == 0 ? pad >> 1 : align == 2 ? pad : 0;
        dsize = size;
    } else {
        int32_t crop = size - dsize;
        s = align == 0 ? crop >> 1 : align == 2 ? crop : 0;
        ssize = dsize;
    }
}

} // namespace

PixelRect TabRect(const Pane *pane, uint32_t vertFlags, const PixelRect &box) {
    const PixelRect &tab = (vertFlags & VertHilite) ? pane->tabRectHilite : pane->tabRect;
    return Offset(tab, box.left, box.top);
}

PixelRect TabHull(const Pane *pane, const PixelRect &box) {
    const PixelRect &a = pane->tabRect, &b = pane->tabRectHilite;
    PixelRect hull = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
    return Offset(hull, box.left, box.top);
}

bool ContentArea(const Pane *pane, const PixelRect &box, PixelRect *content) {
    int32_t dx = pane->textInset[0], dy = pane->textInset[1];
    // The insets are used as non-positive numbers: subtracting them shrinks the box. An inset of
    // -2 turns left 10 and right 50 into 12 and 48.
    if (dx > 0) return false;
    *content = {box.left - dx, box.top - dy, box.right + dx, box.bottom + dy};
    return true;
}

bool SplitContent(const PixelRect &content, int32_t lineHeight, bool textTop, PixelRect *text,
                  PixelRect *bitmaps) {
    *text = content;
    *bitmaps = content;
    // A line as tall as the content or taller leaves the bitmaps no room, so both areas stay the
    // whole content.
    if (lineHeight >= content.bottom - content.top) return false;
    if (textTop) {
        text->bottom = bitmaps->top = content.top + lineHeight;
    } else {
        text->top = bitmaps->bottom = content.bottom - lineHeight;
    }
    return true;
}

BitmapPlacement PlaceBitmap(const PixelRect &rect, int32_t bw, int32_t bh, uint32_t look) {
    BitmapPlacement p = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         0, 0, bw, bh};
    PlaceAxis((look & LookHAlign) >> 4, bw, p.x, p.dw, p.sx, p.sw);
    PlaceAxis((look & LookVAlign) >> 6, bh, p.y, p.dh, p.sy, p.sh);
    return p;
}
