// The layer all painting goes through: a drawing pass on one device context,
// and the selection of a pane's brushes, pens, font and text colours by
// slot. Each selection remembers its slot, so painting many boxes and links
// reaches the platform only when a slot changes.
#pragma once

#include <cstdint>

#include "pixel_rect.h"
#include "window_handles.h"

struct Pane;

// Starts a pass on hdc: 1, or 0 for a null hdc (which is stored all the
// same). Forgets the cached slots, draws text on a transparent background
// and selects font slot 0, measuring the line height.
int BeginDraw(HDC hdc, Pane *pane);

// Ends the pass: takes the pane's objects out of the device context,
// releases it to the pane's window when `release` is non-zero (after
// GetDC), and forgets hdc, the cached slots and the line height.
void EndDraw(Pane *pane, int release);

// Select slot `index` (negative or an empty slot: the stock null brush, the
// stock null pen, the system font) unless it is the slot already selected.
void SelectBrush(int32_t index, Pane *pane);
void SelectPen(int32_t index, Pane *pane);
void SelectFont(int32_t index, Pane *pane); // also measures lineHeight

// Background colour `index` of the style, and text in its inverse.
void SelectTextColors(Pane *pane, int32_t index);

// A vertex box: framed with the selected pen (inside rect) and filled with
// the selected brush; without a pen only filled.
void DrawBox(Pane *pane, const PixelRect &rect);

// Fills rect with brush slot `index`; an empty slot fills nothing.
void FillArea(Pane *pane, const PixelRect &rect, int32_t index);

// The same on a context outside a pass (a host's, before the pass starts).
void FillContextArea(HDC hdc, const Pane *pane, const PixelRect &rect, int32_t index);

// The polyline through `count` points, drawn with the selected pen.
void DrawPolyline(Pane *pane, const PixelPoint *points, int32_t count);

// How text sits in its box; it is cut at the box's edges either way.
enum class TextLayout {
    CentredLine, // one line, centred across and down
    Message,     // broken at blanks, tabs expanded, from the top left
};

// Text in the selected font and text colours.
void DrawTextInBox(Pane *pane, const char *text, int32_t length, const PixelRect &box,
                   TextLayout layout);

// Width and height of one line of text in the selected font; false when
// the platform cannot measure it (nothing stored).
bool MeasureTextLine(Pane *pane, const char *text, int32_t length, int32_t *width,
                     int32_t *height);

// How a bitmap combines with the pixels under it.
enum class BitmapMix { And, Or };

// A vertex's bitmap (a platform image handle, as the host gave it) placed
// into rect as the look's placement bits say: 1 drawn, 0 for no bitmap, -1
// when the bitmap cannot be read or copied.
int DrawBitmap(Pane *pane, uintptr_t bitmap, const PixelRect &rect, uint32_t look,
               BitmapMix mix);

// A pen of its own for one drawing, outside the slots: drawn inside the
// rectangles it frames. Null when the platform refuses it.
using OwnPen = void *;
OwnPen NewOwnPen(int32_t width, uint32_t color);
// Frames rect with `pen` and the selected brush inside, then puts the
// selected pen back.
void DrawBoxWithPen(Pane *pane, OwnPen pen, const PixelRect &rect);
void DeleteOwnPen(OwnPen pen);

// Puts the device context's default objects back wherever one of the
// pane's objects is selected, so that they can be deleted.
void DeselectStyleObjects(Pane *pane);

// The platform calls the layer made, for tests of the selection caches.
struct DrawCallCounts {
    uint32_t selectObject;
    uint32_t setBkColor;
    uint32_t setTextColor;
    uint32_t textMetrics;
};
extern DrawCallCounts DrawCalls;

// What drawing into a host's device context changes and hands back: the
// objects selected into it and its clip region, which the drawing narrows
// to its area. Its background mode and colours are the drawing's own.
struct HostContext {
    HGDIOBJ brush, pen, font;
    HRGN clip;   // a copy of the host's clip region, or null
    int hadClip; // 1: the host had a clip region; 0: none
};

// Notes the host's objects and clip, then narrows the clip to the area.
// Without a copy of the host's clip (no region could be made, or the
// context gives none) the area is drawn unclipped rather than the host's
// clip lost.
HostContext NarrowToArea(HDC hdc, const PixelRect &area);

// Gives the host its clip and objects back, so that none of the objects
// the drawing selected stays selected there.
void HandBack(HDC hdc, const HostContext &host);
