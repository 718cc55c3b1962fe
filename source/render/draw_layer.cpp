// The drawing layer: slot caches over the drawing surface.
#include "draw_layer.h"

#include "draw_objects.h"
#include "pane_record.h"
#include "pane_style.h"
#include "pane_window_ops.h"

// Process-wide counters, raised once per platform call, not per pane.
DrawCallCounts DrawCalls = {};

namespace {

void Select(Pane *pane, void *object, StockObject stock) {
    ++DrawCalls.selectObject;
    SurfaceSelect(pane->hdc, object, stock);
}

void ForgetSlots(Pane *pane) {
    // The not-cached marker matches no slot, so the next selection of each kind reaches the
    // platform; the line height belongs to the font, so it goes too.
    pane->curBrush = pane->curPen = pane->curFont = pane->curTextColor = kSlotNotCached;
    pane->lineHeight = 0;
}

// The slot's object, or null where there is none.
template <typename Handle> void *SlotObject(const Handle *slots, int count, int32_t index) {
    // A negative or out-of-range index yields null, which Select turns into the stock object.
    return index >= 0 && index < count ? static_cast<void *>(slots[index]) : nullptr;
}

} // namespace

int BeginDraw(HDC hdc, Pane *pane) {
    pane->hdc = hdc;
    // Forgotten even for a null hdc, so a cache from an earlier context never skips a selection on
    // this one.
    ForgetSlots(pane);
    if (!hdc) return 0;
    SurfaceTransparentText(hdc);
    // curFont was just forgotten, so this always selects and measures the line height.
    SelectFont(0, pane);
    return 1;
}

void EndDraw(Pane *pane, int release) {
    if (pane->hdc) {
        // The pane's objects come out before the context is released, so none stays selected in
        // it.
        DeselectStyleObjects(pane);
        if (release) ReleasePaneWindowContext(pane, pane->hdc);
    }
    pane->hdc = nullptr;
    ForgetSlots(pane);
}

void SelectBrush(int32_t index, Pane *pane) {
    // The check comes before any range test, so repeating an empty slot is skipped as well.
    if (index == pane->curBrush) return;
    pane->curBrush = index;
    Select(pane, SlotObject(pane->brushes, kBrushSlots, index), StockObject::NullBrush);
}

void SelectPen(int32_t index, Pane *pane) {
    if (index == pane->curPen) return;
    pane->curPen = index;
    Select(pane, SlotObject(pane->pens, kPenSlots, index), StockObject::NullPen);
}

void SelectFont(int32_t index, Pane *pane) {
    if (index == pane->curFont) return;
    pane->curFont = index;
    // The pane holds one font, so only index 0 names an object; any other index selects the system
    // font.
    Select(pane, SlotObject(&pane->font, 1, index), StockObject::SystemFont);
    ++DrawCalls.textMetrics;
    pane->lineHeight = SurfaceLineHeight(pane->hdc);
}

void SelectTextColors(Pane *pane, int32_t index) {
    if (index == pane->curTextColor) return;
    // Only the style's colours can be chosen.
    if (index < 0 || index >= kBrushSlots) return;
    pane->curTextColor = index;
    uint32_t color = pane->style.colors[index];
    ++DrawCalls.setBkColor;
    ++DrawCalls.setTextColor;
    // The text is the colour with its low 24 bits flipped: background 0x00FF0000 gives text
    // 0x0000FFFF.
    SurfaceTextColors(pane->hdc, color ^ 0xFFFFFFu, color);
}

void DrawBox(Pane *pane, const PixelRect &rect) {
    // With a pen, the surface frames and fills with the selected brush; without one, only
    // curBrush's slot fills.
    if (SlotObject(pane->pens, kPenSlots, pane->curPen)) {
        SurfaceFrameBox(pane->hdc, rect);
        return;
    }
    SurfaceFill(pane->hdc, rect, SlotObject(pane->brushes, kBrushSlots, pane->curBrush));
}

void FillArea(Pane *pane, const PixelRect &rect, int32_t index) {
    FillContextArea(pane->hdc, pane, rect, index);
}

void FillContextArea(HDC hdc, const Pane *pane, const PixelRect &rect, int32_t index) {
    if (void *brush = SlotObject(pane->brushes, kBrushSlots, index)) SurfaceFill(hdc, rect, brush);
}

void DeselectStyleObjects(Pane *pane) {
    // The defaults every new context starts with.
    if (pane->curBrush >= 0) Select(pane, nullptr, StockObject::DefaultBrush);
    if (pane->curPen >= 0) Select(pane, nullptr, StockObject::DefaultPen);
    if (pane->curFont >= 0) Select(pane, nullptr, StockObject::SystemFont);
    // Reset so the next selection reaches the platform even for the same slot.
    pane->curBrush = pane->curPen = pane->curFont = kSlotNotCached;
}
