// The drawing surface on the Windows device context.
#include "draw_surface.h"

#include <initializer_list>

#include "draw_objects.h"
#include "vertex_areas.h"

namespace {

HGDIOBJ Stock(StockObject stock) {
    switch (stock) {
    case StockObject::NullBrush: return GetStockObject(NULL_BRUSH);
    case StockObject::NullPen: return GetStockObject(NULL_PEN);
    case StockObject::SystemFont: return GetStockObject(SYSTEM_FONT);
    case StockObject::DefaultBrush: return GetStockObject(WHITE_BRUSH);
    case StockObject::DefaultPen: return GetStockObject(BLACK_PEN);
    }
    return nullptr;
}

} // namespace

// Transparent background mode makes text leave the pixels behind its glyphs unpainted, so the
// background colour set by SurfaceTextColors has no effect until the mode changes.
void SurfaceTransparentText(HDC surface) { SetBkMode(surface, TRANSPARENT); }

// A null object selects the stock fallback instead; a stock value the switch in Stock does not
// list gives nullptr.
void SurfaceSelect(HDC surface, void *object, StockObject stock) {
    SelectObject(surface, object ? static_cast<HGDIOBJ>(object) : Stock(stock));
}

int32_t SurfaceLineHeight(HDC surface) {
    TEXTMETRICA metrics;
    // Four pixels are added to the font's height, so a 16-pixel font gives 20; 0 means the metrics
    // could not be read.
    return GetTextMetricsA(surface, &metrics) ? metrics.tmHeight + 4 : 0;
}

void SurfaceTextColors(HDC surface, uint32_t text, uint32_t background) {
    SetBkColor(surface, background);
    SetTextColor(surface, text);
}

void SurfaceFrameBox(HDC surface, const PixelRect &rect) {
    Rectangle(surface, rect.left, rect.top, rect.right, rect.bottom);
}

void SurfaceFill(HDC surface, const PixelRect &rect, void *brush) {
    RECT r = {rect.left, rect.top, rect.right, rect.bottom};
    // Without a brush the hollow stock brush is used, so the fill paints nothing.
    HGDIOBJ fill = brush ? static_cast<HGDIOBJ>(brush) : Stock(StockObject::NullBrush);
    FillRect(surface, &r, static_cast<HBRUSH>(fill));
}

void SurfacePolyline(HDC surface, const PixelPoint *points, int32_t count) {
    // PixelPoint is laid out as the platform's POINT.
    Polyline(surface, reinterpret_cast<const POINT *>(points), count);
}

void SurfaceText(HDC surface, const char *text, int32_t length, const PixelRect &box,
                 TextLayout layout) {
    // CentredLine draws one line centred both ways; any other layout wraps words and expands tabs,
    // and both show an ampersand as itself.
    constexpr UINT kLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    constexpr UINT kMessage = DT_WORDBREAK | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX;
    RECT r = {box.left, box.top, box.right, box.bottom};
    DrawTextA(surface, text, length, &r, layout == TextLayout::CentredLine ? kLine : kMessage);
}

bool SurfaceMeasure(HDC surface, const char *text, int32_t length, int32_t *width,
                    int32_t *height) {
    SIZE size;
    // On failure width and height are left untouched.
    if (!GetTextExtentPoint32A(surface, text, length, &size)) return false;
    *width = size.cx;
    *height = size.cy;
    return true;
}

// Returns 0 when there is no bitmap, -1 when it cannot be read or no memory context is made, and 1
// once it is drawn.
int SurfaceBitmap(HDC surface, uintptr_t bitmap, const PixelRect &rect, uint32_t look,
                  BitmapMix mix) {
    if (!bitmap) return 0;
    HBITMAP picture = reinterpret_cast<HBITMAP>(bitmap);
    BITMAP info;
    if (GetObjectA(picture, sizeof info, &info) != int(sizeof info)) return -1;
    BitmapPlacement p = PlaceBitmap(rect, info.bmWidth, info.bmHeight, look);
    HDC source = NewMemoryDC(surface);
    if (!source) return -1;
    HGDIOBJ previous = SelectObject(source, picture);
    // A one-bit bitmap takes the text and background colours of the target:
    // black and white keep its pixels as they are, whatever colours the last
    // name was drawn in.
    bool mono = info.bmBitsPixel == 1 && info.bmPlanes == 1;
    COLORREF text = 0, back = 0;
    if (mono) {
        text = SetTextColor(surface, 0x000000);
        back = SetBkColor(surface, 0xFFFFFF);
    }
    StretchBlt(surface, p.x, p.y, p.dw, p.dh, source, p.sx, p.sy, p.sw, p.sh,
               mix == BitmapMix::And ? SRCAND : SRCPAINT);
    if (mono) {
        SetTextColor(surface, text);
        SetBkColor(surface, back);
    }
    // The memory context gets its original bitmap back before it is deleted, so the caller's
    // bitmap stays selected nowhere.
    SelectObject(source, previous);
    DeleteMemoryDC(source);
    return 1;
}

HostContext NarrowToArea(HDC hdc, const PixelRect &area) {
    // The brush, pen, font and current clip are kept so that HandBack can put them back; hadClip
    // starts at -1, meaning unknown.
    HostContext host = {GetCurrentObject(hdc, OBJ_BRUSH), GetCurrentObject(hdc, OBJ_PEN),
                        GetCurrentObject(hdc, OBJ_FONT), NewEmptyRegion(), -1};
    if (host.clip) host.hadClip = GetClipRgn(hdc, static_cast<HRGN>(host.clip));
    // Without a region, or when the clip cannot be read, the area is not narrowed and HandBack
    // restores only the objects.
    if (host.hadClip < 0) {
        DeleteDrawObject(host.clip);
        host.clip = nullptr;
        return host;
    }
    IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
    return host;
}

void HandBack(HDC hdc, const HostContext &host) {
    if (host.clip) {
        // hadClip of 1 reselects the saved clip; 0 means there was none, so clipping is removed.
        SelectClipRgn(hdc, host.hadClip == 1 ? static_cast<HRGN>(host.clip) : nullptr);
        DeleteDrawObject(host.clip);
    }
    for (void *object : {host.brush, host.pen, host.font})
        if (object) SelectObject(hdc, static_cast<HGDIOBJ>(object));
}
