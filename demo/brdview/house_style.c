/* The house style: everything but the measuring, the same on every
 * platform. */
#include "house_style.h"

#include <string.h>

/* Light fills in the slots of the default palette's hues (0 white, 1
 * yellow, 3 red, 4 cyan, 5 green, 8 light grey, ...), 0x00BBGGRR. Every
 * fill and its inverse, the colour its name is drawn in, differ in
 * contrast by 5:1 or more, and no two fills lie closer than 35 apart in
 * RGB. */
static const uint32_t HousePalette[16] = {
    0xFFFFFF, 0x84FEFF, 0xE5C4FF, 0xB8B0F1, 0xFFF28F, 0xA7F0B0, 0xFFD5BC, 0x9BB8D1,
    0xE4E4E4, 0xA8DDD6, 0xE7BBD5, 0xB9E0FF, 0xD9E882, 0x67E5D5, 0xF2C0A3, 0xBEBEBE,
};
static const uint32_t HouseBackground = 0xFAFAFA; /* plain pens: its inverse, near black */
static const uint32_t HouseHilite = 0x0050E0;     /* a strong orange red */

enum {
    FramePen = 1,
    HiliteFramePen = 3,
    LinkPen = 1,
    HiliteLinkPen = 3,
    PadX = 8,        /* between a name and its frame */
    PadY = 3,
    GapX = 32,       /* between boxes of two levels: room for links */
    GapY = 16,       /* between rows: room for tabs */
    MinBoxWidth = 40,
    MaxBoxWidth = 224
};

void HouseFont(BrdLogFontA *font) {
    memset(font, 0, sizeof *font);
    font->lfHeight = -13;
    font->lfWeight = 400;
    font->lfQuality = 5; /* ClearType where the system has it */
#ifdef _WIN32
    strcpy(font->lfFaceName, "Tahoma");
#else
    strcpy(font->lfFaceName, "DejaVu Sans");
#endif
}

static int32_t Even(int32_t n) { return (n + 1) & ~1; }

int HouseStyle(Graph *graph, PaneStyle *style) {
    BrdLogFontA font;
    int32_t widest = 0, line = 0, boxWidth;
    GetPane(NULL, style);
    HouseFont(&font);
    if (MeasureNames(graph, &font, &widest, &line) != 0) return -1; /* keeps the default */
    style->font = font;
    style->flags = LookContent & 0x400u; /* the name in every box */
    style->flags |= StyleThumbTrack;
    memcpy(style->colors, HousePalette, sizeof HousePalette);
    style->colors[16] = HouseBackground;
    style->colors[17] = HouseHilite;
    style->penWidths[0] = FramePen;
    style->penWidths[1] = HiliteFramePen;
    style->penWidths[2] = LinkPen;
    style->penWidths[3] = HiliteLinkPen;
    boxWidth = Even(widest + 2 * (FramePen + PadX));
    if (boxWidth < MinBoxWidth) boxWidth = MinBoxWidth;
    if (boxWidth > MaxBoxWidth) boxWidth = MaxBoxWidth;
    style->boxWidth = boxWidth;
    style->boxHeight = Even(line + 2 * (FramePen + PadY));
    style->cellWidth = boxWidth + GapX;
    style->cellHeight = style->boxHeight + GapY;
    return 0;
}
