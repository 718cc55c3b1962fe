/*
 * Holds the default pane style, checks a style's sizes and pen widths against one another, and
 * installs a style into a pane. InstallStyle copies the handles and the style, masks the flags,
 * then derives box insets, link anchor points, the widest link pen and tab rectangles. The ranges
 * that ValidateStyle enforces keep these derived values positive and within the cell.
 */
#include "pane_style.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// The sizes and offsets are fixed at compile time, so a change to a field breaks the build instead
// of the record layout.
static_assert(sizeof(BrdLogFontA) == 60, "font record");
static_assert(sizeof(PaneStyle) == 168, "style record");
static_assert(offsetof(PaneStyle, colors) == 20 && offsetof(PaneStyle, penWidths) == 92 &&
                  offsetof(PaneStyle, font) == 108,
              "style record");
#if defined(_WIN32)
static_assert(sizeof(BrdLogFontA) == sizeof(LOGFONTA) &&
                  offsetof(BrdLogFontA, lfItalic) == offsetof(LOGFONTA, lfItalic) &&
                  offsetof(BrdLogFontA, lfFaceName) == offsetof(LOGFONTA, lfFaceName),
              "the style's font is a LOGFONTA");
#endif

PaneStyle DefaultPaneStyle = {
    0x400, // boxes show their name
    40, 40, 20, 20,
    {0xFFFFFF, 0x00FFFF, 0xFF00FF, 0x0000FF, 0xFFFF00, 0x00FF00, 0xFF0000, 0x000000, 0xC0C0C0,
     0x008080, 0x800080, 0x000080, 0x808000, 0x008000, 0x800000, 0x808080,
     0xFFFFFF,  // background
     0x000000}, // highlight
    {1, 4, 1, 1},
    {},
};

namespace {

bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Link pens must fit inside a box with a pixel to spare on both sides, and
// stay narrower than the even gap between boxes.
bool LinkPenFits(int32_t w, const PaneStyle &s) {
    // Clearing bit 0 rounds the gap down to even; a 40-pixel cell with a 25-pixel box gives 15,
    // then 14, so a link pen must be narrower than 14.
    int32_t gapX = (s.cellWidth - s.boxWidth) & ~1;
    int32_t gapY = (s.cellHeight - s.boxHeight) & ~1;
    // Written against the box so that a huge width cannot overflow.
    return w <= s.boxHeight - 2 && w <= s.boxWidth - 2 && w < gapX && w < gapY;
}

void DeriveTabs(Pane *pane, const PaneStyle &s) {
    int32_t tw = s.boxWidth / 3;
    // The tab takes half the vertical gap less 2, and at most a quarter of the box. A box 30 wide
    // and 24 tall in a 40-pixel cell gives tw 10 and th min(6, 6) = 6, so tabs are on.
    int32_t th = std::min((s.cellHeight - s.boxHeight) / 2 - 2, s.boxHeight / 4);
    if (tw >= 4 && th >= 4) {
        th = std::min(th, 10);
        pane->flags |= PaneTabs;
        pane->tabRect = {0, -th, tw, s.penWidths[kFramePen]};
        pane->tabRectHilite = {0, -th, tw, s.penWidths[kHiliteFramePen]};
    } else {
        pane->flags &= ~PaneTabs;
        pane->tabRect = {};
        pane->tabRectHilite = {};
    }
}

void DeriveGeometry(Pane *pane, const PaneStyle &s) {
    pane->boxInsetY = (s.cellHeight - s.boxHeight) / 2;
    pane->boxInsetX = (s.cellWidth - s.boxWidth) / 2;
    // Content goes inside the frame; a frame wider than half the box leaves
    // no room, marked by a positive inset.
    int32_t f = std::max(s.penWidths[kFramePen], s.penWidths[kHiliteFramePen]);
    // A frame of 3 on a 20 by 20 box gives an inset of -3. A frame of 11 is not below 10, so the
    // inset is 1.
    int32_t inset = f < (s.boxWidth + 1) / 2 && f < (s.boxHeight + 1) / 2 ? -f : 1;
    pane->textInset[0] = pane->textInset[1] = inset;
    pane->linkInX = pane->boxInsetX;
    // Links enter at the box's left edge and leave at its right edge, both at the cell's vertical
    // middle.
    pane->linkOutX = pane->boxInsetX + s.boxWidth;
    pane->linkOutY = pane->linkInY = s.cellHeight / 2;
    // 0 here means no link pen draws; PaintLinks and InvalidateLinks then return at once.
    pane->linkPenMax = std::max(s.penWidths[kLinkPen], s.penWidths[kHiliteLinkPen]);
    DeriveTabs(pane, s);
}

} // namespace

int32_t ValidateStyle(const PaneStyle *style) {
    const PaneStyle &s = style ? *style : DefaultPaneStyle;
    if (!Within(s.cellWidth, 8, 256) || !Within(s.cellHeight, 8, 256)) return E_ARG;
    if (!Within(s.boxWidth, 4, 252) || !Within(s.boxHeight, 4, 252)) return E_ARG;
    // At least 4 pixels of gap on each axis leave insets of at least 2.
    if (s.boxWidth + 4 > s.cellWidth || s.boxHeight + 4 > s.cellHeight) return E_ARG;
    for (int i = 0; i < kPenSlots; ++i) {
        int32_t w = s.penWidths[i];
        if (w < 0) return E_ARG;
        // Frame pens only have the 252 cap; link pens must fit the box and the gaps.
        bool fits = i == kFramePen || i == kHiliteFramePen ? w <= 252 : LinkPenFits(w, s);
        if (!fits) return E_ARG;
    }
    return 0;
}

void InstallStyle(Pane *pane, HBRUSH const *brushes, HPEN const *pens, HFONT font,
                  const PaneStyle &style) {
    std::copy(brushes, brushes + kBrushSlots, pane->brushes);
    std::copy(pens, pens + kPenSlots, pane->pens);
    pane->font = font;
    // The copy may be the pane's own style.
    std::memmove(&pane->style, &style, sizeof style);
    pane->style.flags &= kStyleFlagsKept;
    DeriveGeometry(pane, pane->style);
}

bool HiliteColorIsPlain(const PaneStyle &style) {
    // XOR with 0xFFFFFF inverts all 24 colour bits; a background of 0xFFFFFF needs a highlight of
    // 0x000000.
    return style.colors[kHiliteColor] == (style.colors[kBackgroundColor] ^ 0xFFFFFFu);
}
