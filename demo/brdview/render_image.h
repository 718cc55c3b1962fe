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

/* The picture's size in pixels with the style's cells: 0, or -1 with the
 * reason in `message` when a side would be empty or over MaxImageSide. */
int PictureSize(const CellArea *cells, const PaneStyle *style, int *width, int *height,
                char *message, size_t size);

/* A code 18 request drawing the cells into `context` from (0, 0) with the
 * style. */
RenderRequest PictureRequest(void *context, const CellArea *cells, const PaneStyle *style,
                             int width, int height);

/* Draws the cells into a picture file whose format follows the name's
 * extension: PNG (and a bitmap file for ".bmp") on Windows; PNG, SVG and
 * PDF on Linux. 0 with the size; -1 when the picture cannot be drawn (the
 * message says why), -2 when the file cannot be written (the message
 * starts with the path). No file is left behind on a failure. */
int WritePictureFile(Graph *graph, const CellArea *cells, const PaneStyle *style,
                     const char *path, int *width, int *height, char *message, size_t size);

#ifdef _WIN32
/* Draws the cells into a new block of 0x00RRGGBB pixels, top row first
 * (free() it): 0, or -1 with the reason in `message`. */
int RenderCells(Graph *graph, const CellArea *cells, const PaneStyle *style, uint32_t **pixels,
                int *width, int *height, char *message, size_t size);
#endif

#ifdef __cplusplus
}
#endif
#endif
