// The drawing surface: the painter's one door to a platform's drawing. The
// drawing layer keeps the slot caches and calls these; each platform has
// one implementation, chosen by the build. A surface is the context of a
// drawing pass (a pane window's, or a host's for code 18), held in the
// pane record's `hdc` field.
#pragma once

#include <cstdint>

#include "pixel_rect.h"
#include "window_handles.h"

// What is selected where a slot has no object, and the defaults a context
// starts with.
enum class StockObject { NullBrush, NullPen, SystemFont, DefaultBrush, DefaultPen };

// Text is drawn without filling its background.
void SurfaceTransparentText(HDC surface);

// Selects `object` (a brush, pen or font of the pane's style, or an own
// pen), or the stock object for null.
void SurfaceSelect(HDC surface, void *object, StockObject stock);

// The selected font's line height with 4 pixels of leading; 0 when the
// platform cannot tell.
int32_t SurfaceLineHeight(HDC surface);

// Colours (0x00BBGGRR) of text and of the background behind one-bit
// bitmaps.
void SurfaceTextColors(HDC surface, uint32_t text, uint32_t background);

// A rectangle framed with the selected pen (inside it) and filled with the
// selected brush.
void SurfaceFrameBox(HDC surface, const PixelRect &rect);

// A rectangle filled with `brush`, or with the stock null brush for null.
void SurfaceFill(HDC surface, const PixelRect &rect, void *brush);

// The polyline through `count` points with the selected pen.
void SurfacePolyline(HDC surface, const PixelPoint *points, int32_t count);

// How text sits in its box; it is cut at the box's edges either way.
enum class TextLayout {
    CentredLine, // one line, centred across and down
    Message,     // broken at blanks, tabs expanded, from the top left
};

// Text in the selected font and text colour.
void SurfaceText(HDC surface, const char *text, int32_t length, const PixelRect &box,
                 TextLayout layout);

// One line of text in the selected font; false when it cannot be measured.
bool SurfaceMeasure(HDC surface, const char *text, int32_t length, int32_t *width,
                    int32_t *height);

// How a bitmap combines with the pixels under it.
enum class BitmapMix { And, Or };

// A host's bitmap placed into rect as the look's placement bits say: 1
// drawn, 0 for no bitmap, -1 when it cannot be read or copied.
int SurfaceBitmap(HDC surface, uintptr_t bitmap, const PixelRect &rect, uint32_t look,
                  BitmapMix mix);

// What drawing into a host's context changes and hands back: the objects
// selected into it and its clip, which the drawing narrows to its area.
struct HostContext {
    void *brush, *pen, *font;
    void *clip;  // a copy of the host's clip, or null
    int hadClip; // 1: the host had a clip; 0: none
};

// Notes the host's objects and clip, then narrows the clip to the area.
// Without a copy of the host's clip the area is drawn unclipped rather
// than the host's clip lost.
HostContext NarrowToArea(HDC surface, const PixelRect &area);

// Gives the host its clip and objects back.
void HandBack(HDC surface, const HostContext &host);
