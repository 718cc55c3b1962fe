/* brdview's own style, used for its pictures and windows unless
 * `--style default` asks for the library's default: cells sized from the
 * widest name as the style's font measures it, so every name of up to 15
 * bytes shows whole; light fills under dark text (a name is drawn in its
 * fill's inverse); a strong accent and wider pens for the highlight; a
 * screen font. */
#ifndef BRDVIEW_HOUSE_STYLE_H
#define BRDVIEW_HOUSE_STYLE_H

#include "brindle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The font a house style names its vertices in: a face every system of
 * the platform has, 13-pixel characters, normal weight. */
void HouseFont(BrdLogFontA *font);

/* The house style for the graph's names: the palette, pens and font, and
 * the box and cell sizes its widest name needs (boxes at most 224 pixels
 * wide, longer names are cut). 0, or -1 when the font could not be
 * measured (the style is then the library's default). */
int HouseStyle(Graph *graph, PaneStyle *style);

/* The widest name of the graph and the height of a text line in the font,
 * in pixels: 0, or -1 when the platform could not measure. */
int MeasureNames(Graph *graph, const BrdLogFontA *font, int32_t *widest, int32_t *lineHeight);

#ifdef __cplusplus
}
#endif
#endif
