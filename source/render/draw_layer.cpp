#include "draw_layer.h"

#include <initializer_list>

#include "draw_objects.h"
#include "vertex_areas.h"
#include "pane_record.h"
#include "pane_window_ops.h"
#include "pane_style.h"

DrawCallCounts DrawCalls = {};

namespace {

void Select(HDC hdc, HGDIOBJ object) {
    ++DrawCalls.selectObject;
    SelectObject(hdc, object);
}

void ForgetSlots(Pane *pane) {
    pane->curBrush = pane->curPen = pane->curFont = pane->curTextColor = kSlotNotCached;
    pane->lineHeight = 0;
}

// The slot's object, or the stock object where there is none.
template <typename Handle>
HGDIOBJ SlotObject(const Handle *slots, int count, int32_t index, int stock) {
    if (index >= 0 && index < count && slots[index]) return slots[index];
    return GetStockObject(stock);
}

} // namespace

int BeginDraw(HDC hdc, Pane *pane) {
    pane->hdc = hdc;
    ForgetSlots(pane);
    if (!hdc) return 0;
    SetBkMode(hdc, TRANSPARENT);
    SelectFont(0, pane);
    return 1;
}

void EndDraw(Pane *pane, int release) {
    if (pane->hdc) {
        DeselectStyleObjects(pane);
        if (release) ReleasePaneWindowContext(pane, pane->hdc);
    }
    pane->hdc = nullptr;
    ForgetSlots(pane);
}

void SelectBrush(int32_t index, Pane *pane) {
    if (index == pane->curBrush) return;
    pane->curBrush = index;
    Select(pane->hdc, SlotObject(pane->brushes, kBrushSlots, index, NULL_BRUSH));
}

void SelectPen(int32_t index, Pane *pane) {
    if (index == pane->curPen) return;
    pane->curPen = index;
    Select(pane->hdc, SlotObject(pane->pens, kPenSlots, index, NULL_PEN));
}

void SelectFont(int32_t index, Pane *pane) {
    if (index == pane->curFont) return;
    pane->curFont = index;
    Select(pane->hdc, SlotObject(&pane->font, 1, index, SYSTEM_FONT));
    TEXTMETRICA metrics;
    ++DrawCalls.textMetrics;
    pane->lineHeight = GetTextMetricsA(pane->hdc, &metrics) ? metrics.tmHeight + 4 : 0;
}

void SelectTextColors(Pane *pane, int32_t index) {
    if (index == pane->curTextColor) return;
    // Only the style's colours can be chosen.
    if (index < 0 || index >= kBrushSlots) return;
    pane->curTextColor = index;
    COLORREF color = pane->style.colors[index];
    ++DrawCalls.setBkColor;
    SetBkColor(pane->hdc, color);
    ++DrawCalls.setTextColor;
    SetTextColor(pane->hdc, color ^ 0xFFFFFFu);
}

void DrawBox(Pane *pane, const PixelRect &rect) {
    int32_t pen = pane->curPen;
    if (pen >= 0 && pen < kPenSlots && pane->pens[pen]) {
        Rectangle(pane->hdc, rect.left, rect.top, rect.right, rect.bottom);
        return;
    }
    HGDIOBJ brush = SlotObject(pane->brushes, kBrushSlots, pane->curBrush, NULL_BRUSH);
    RECT r = {rect.left, rect.top, rect.right, rect.bottom};
    FillRect(pane->hdc, &r, static_cast<HBRUSH>(brush));
}

void FillArea(Pane *pane, const PixelRect &rect, int32_t index) {
    FillContextArea(pane->hdc, pane, rect, index);
}

void FillContextArea(HDC hdc, const Pane *pane, const PixelRect &rect, int32_t index) {
    if (index < 0 || index >= kBrushSlots || !pane->brushes[index]) return;
    RECT r = {rect.left, rect.top, rect.right, rect.bottom};
    FillRect(hdc, &r, pane->brushes[index]);
}

void DrawPolyline(Pane *pane, const PixelPoint *points, int32_t count) {
    // PixelPoint is laid out as the platform's POINT.
    Polyline(pane->hdc, reinterpret_cast<const POINT *>(points), count);
}

void DrawTextInBox(Pane *pane, const char *text, int32_t length, const PixelRect &box,
                   TextLayout layout) {
    constexpr UINT kLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    constexpr UINT kMessage = DT_WORDBREAK | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX;
    RECT r = {box.left, box.top, box.right, box.bottom};
    DrawTextA(pane->hdc, text, length, &r, layout == TextLayout::CentredLine ? kLine : kMessage);
}

bool MeasureTextLine(Pane *pane, const char *text, int32_t length, int32_t *width,
                     int32_t *height) {
    SIZE size;
    if (!GetTextExtentPoint32A(pane->hdc, text, length, &size)) return false;
    *width = size.cx;
    *height = size.cy;
    return true;
}

int DrawBitmap(Pane *pane, uintptr_t bitmap, const PixelRect &rect, uint32_t look,
               BitmapMix mix) {
    if (!bitmap) return 0;
    HBITMAP picture = reinterpret_cast<HBITMAP>(bitmap);
    BITMAP info;
    if (GetObjectA(picture, sizeof info, &info) != int(sizeof info)) return -1;
    BitmapPlacement p = PlaceBitmap(rect, info.bmWidth, info.bmHeight, look);
    HDC source = NewMemoryDC(pane->hdc);
    if (!source) return -1;
    HGDIOBJ previous = SelectObject(source, picture);
    // A one-bit bitmap takes the text and background colours of the target:
    // black and white keep its pixels as they are, whatever colours the last
    // name was drawn in.
    bool mono = info.bmBitsPixel == 1 && info.bmPlanes == 1;
    COLORREF text = 0, back = 0;
    if (mono) {
        text = SetTextColor(pane->hdc, 0x000000);
        back = SetBkColor(pane->hdc, 0xFFFFFF);
    }
    StretchBlt(pane->hdc, p.x, p.y, p.dw, p.dh, source, p.sx, p.sy, p.sw, p.sh,
               mix == BitmapMix::And ? SRCAND : SRCPAINT);
    if (mono) {
        SetTextColor(pane->hdc, text);
        SetBkColor(pane->hdc, back);
    }
    SelectObject(source, previous);
    DeleteMemoryDC(source);
    return 1;
}

OwnPen NewOwnPen(int32_t width, uint32_t color) {
    LOGPEN pen = {};
    pen.lopnStyle = PS_INSIDEFRAME;
    pen.lopnWidth.x = pen.lopnWidth.y = width;
    pen.lopnColor = color;
    return NewPen(pen);
}

void DrawBoxWithPen(Pane *pane, OwnPen pen, const PixelRect &rect) {
    HGDIOBJ previous = SelectObject(pane->hdc, static_cast<HPEN>(pen));
    Rectangle(pane->hdc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(pane->hdc, previous);
}

void DeleteOwnPen(OwnPen pen) { DeleteDrawObject(static_cast<HPEN>(pen)); }

void DeselectStyleObjects(Pane *pane) {
    // The defaults every new device context starts with.
    if (pane->curBrush >= 0) Select(pane->hdc, GetStockObject(WHITE_BRUSH));
    if (pane->curPen >= 0) Select(pane->hdc, GetStockObject(BLACK_PEN));
    if (pane->curFont >= 0) Select(pane->hdc, GetStockObject(SYSTEM_FONT));
    pane->curBrush = pane->curPen = pane->curFont = kSlotNotCached;
}

HostContext NarrowToArea(HDC hdc, const PixelRect &area) {
    HostContext host = {GetCurrentObject(hdc, OBJ_BRUSH), GetCurrentObject(hdc, OBJ_PEN),
                        GetCurrentObject(hdc, OBJ_FONT), NewEmptyRegion(), -1};
    if (host.clip) host.hadClip = GetClipRgn(hdc, host.clip);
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
        SelectClipRgn(hdc, host.hadClip == 1 ? host.clip : nullptr);
        DeleteDrawObject(host.clip);
    }
    for (HGDIOBJ object : {host.brush, host.pen, host.font})
        if (object) SelectObject(hdc, object);
}
