// Creation and deletion of the drawing objects panes own. Every object goes
// through here so that tests can make any single creation fail and see that
// each object made is deleted again.
#pragma once

#include <cstdint>

#include "brindle.h"
#include "window_handles.h"

// Null when the platform refuses the object (or a test makes it refuse).
// Colours are 0x00BBGGRR.
HBRUSH NewSolidBrush(uint32_t color);
// A pen that draws inside the rectangles it frames.
HPEN NewFramePen(int32_t width, uint32_t color);
// The style's font; its face name is read up to its terminator or the end
// of its field, whichever comes first.
HFONT NewStyleFont(const BrdLogFontA &font);
#if defined(_WIN32)
// Objects only the Windows surface and window side make.
// A polygon region (winding fill) for invalidating what a link covered.
HRGN NewPolygonRegion(const POINT *points, int count);
// An empty region, to take a copy of a device context's clip region.
HRGN NewEmptyRegion();
// A memory device context like `like`, for copying bitmaps from.
HDC NewMemoryDC(HDC like);
void DeleteMemoryDC(HDC dc);
#endif

// Deletes an object from the calls above; null is ignored.
void DeleteDrawObject(void *object);

// Objects made and not yet deleted, process-wide.
uint32_t DrawObjectLiveCount();

// Test hook: the `nth` creation from now (1 = the next one) fails, once.
// 0 turns failure injection off.
void DrawObjectFailAt(uint32_t nth);
