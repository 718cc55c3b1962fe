/* The cells a picture shows and its size in pixels: the same on every
 * platform. */
#include "render_image.h"

#include <stdio.h>
#include <string.h>

/* Copies the extent in the order level, row, end level, end row. When YacGraph returns 0, the area
   stays all zero and 0 is returned. */
int DrawingCells(Graph *graph, CellArea *cells) {
    int32_t extent[4] = {0, 0, 0, 0};
    memset(cells, 0, sizeof *cells);
    if (!YacGraph(graph, YacGraphExtent, (intptr_t)extent)) return 0;
    cells->firstLevel = extent[0];
    cells->firstRow = extent[1];
    cells->endLevel = extent[2];
    cells->endRow = extent[3];
    return 1;
}

/* A side of the picture in pixels, or -1 when it is empty or too large. */
static int Side(int32_t first, int32_t end, int cell) {
    /* Widened to 64 bits so the product cannot overflow. Levels 0 to 3 with a cellWidth of 72 give
       216 pixels; an equal first and end give 0, which is refused. */
    int64_t pixels = ((int64_t)end - first) * cell;
    return pixels > 0 && pixels <= MaxImageSide ? (int)pixels : -1;
}

int PictureSize(const CellArea *cells, const PaneStyle *style, int *width, int *height,
                char *message, size_t size) {
    *width = Side(cells->firstLevel, cells->endLevel, style->cellWidth);
    *height = Side(cells->firstRow, cells->endRow, style->cellHeight);
    if (*width < 0 || *height < 0) {
        snprintf(message, size, "cells %d %d %d %d give no picture of 1 to %d pixels a side",
                 (int)cells->firstLevel, (int)cells->firstRow, (int)cells->endLevel, (int)cells->endRow,
                 MaxImageSide);
        return -1;
    }
    return 0;
}

/* The origin at the first cell puts that cell at pixel (0, 0). The draw and clip rectangles both
   span 0..width by 0..height, and every other field is zero. */
RenderRequest PictureRequest(void *context, const CellArea *cells, const PaneStyle *style,
                             int width, int height) {
    RenderRequest request;
    memset(&request, 0, sizeof request);
    request.hdc = context;
    request.styleRecord = style;
    request.originLevel = cells->firstLevel;
    request.originRow = cells->firstRow;
    request.drawRect.right = request.clipRect.right = width;
    request.drawRect.bottom = request.clipRect.bottom = height;
    return request;
}
