/* A graph drawn into a block of pixels by the library's rendering call,
 * as a host renders into any device context it owns. */
#ifndef BRDVIEW_RENDER_IMAGE_H
#define BRDVIEW_RENDER_IMAGE_H

#include <stddef.h>
#include <stdint.h>

#include "brindle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The cells a picture shows: levels firstLevel..endLevel-1 and rows
 * firstRow..endRow-1, in the order of a Windows RECT. */
typedef struct CellArea {
    int32_t firstLevel;
    int32_t firstRow;
    int32_t endLevel;
    int32_t endRow;
} CellArea;

/* Pictures larger than this on either side are refused before any memory
 * is taken for them. */
enum { MaxImageSide = 32000 };

/* The laid-out drawing's cells; 0 when it is empty. */
int DrawingCells(Graph *graph, CellArea *cells);

/* Renders `cells` of a laid-out graph with the default style into a new
 * block of 0x00RRGGBB pixels, top row first (free() it), of exactly
 * (endLevel - firstLevel) x cellWidth by (endRow - firstRow) x cellHeight
 * pixels. Returns 0, or -1 with a message. */
int RenderCells(Graph *graph, const CellArea *cells, uint32_t **pixels, int *width, int *height,
                char *message, size_t size);

#ifdef __cplusplus
}
#endif
#endif
