/* Rendering a graph into a 32-bit DIB section through YacGraph code 18. */
#include "render_image.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>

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
    int64_t pixels = ((int64_t)end - first) * cell;
    return pixels > 0 && pixels <= MaxImageSide ? (int)pixels : -1;
}

static HBITMAP TopDownDib(int width, int height, void **bits) {
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(NULL, &info, DIB_RGB_COLORS, bits, NULL, 0);
}

static int32_t RenderInto(Graph *graph, const CellArea *cells, HDC dc, int width, int height) {
    RenderRequest request;
    memset(&request, 0, sizeof request);
    request.hdc = dc;
    request.originLevel = cells->firstLevel;
    request.originRow = cells->firstRow;
    request.drawRect.right = request.clipRect.right = width;
    request.drawRect.bottom = request.clipRect.bottom = height;
    return (int32_t)YacGraph(graph, YacGraphRender, (intptr_t)&request);
}

/* The DIB's fourth byte is padding that some drawing calls may touch. */
static void CopyRgb(uint32_t *to, const uint32_t *from, size_t count) {
    size_t i;
    for (i = 0; i < count; ++i) to[i] = from[i] & 0x00FFFFFFu;
}

/* Draws into a DIB section and copies the pixels out. */
static int Draw(Graph *graph, const CellArea *cells, int width, int height, uint32_t *pixels,
                char *message, size_t size) {
    void *bits = NULL;
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP dib = dc ? TopDownDib(width, height, &bits) : NULL;
    HGDIOBJ old = dib ? SelectObject(dc, dib) : NULL;
    int32_t status = old ? RenderInto(graph, cells, dc, width, height) : 0;
    if (old) {
        GdiFlush();
        CopyRgb(pixels, (const uint32_t *)bits, (size_t)width * (size_t)height);
        SelectObject(dc, old);
    }
    if (dib) DeleteObject(dib);
    if (dc) DeleteDC(dc);
    if (!old) {
        snprintf(message, size, "cannot make a %d x %d bitmap to draw into", width, height);
        return -1;
    }
    if (status != 0) {
        snprintf(message, size, "rendering failed with status %d", (int)status);
        return -1;
    }
    return 0;
}

int RenderCells(Graph *graph, const CellArea *cells, uint32_t **pixels, int *width, int *height,
                char *message, size_t size) {
    PaneStyle style;
    int w, h;
    *pixels = NULL;
    *width = *height = 0;
    if (GetPane(NULL, &style) != 0) {
        snprintf(message, size, "cannot read the default style");
        return -1;
    }
    w = Side(cells->firstLevel, cells->endLevel, style.cellWidth);
    h = Side(cells->firstRow, cells->endRow, style.cellHeight);
    if (w < 0 || h < 0) {
        snprintf(message, size, "cells %d %d %d %d give no picture of 1 to %d pixels a side",
                 (int)cells->firstLevel, (int)cells->firstRow, (int)cells->endLevel, (int)cells->endRow,
                 MaxImageSide);
        return -1;
    }
    *pixels = (uint32_t *)malloc((size_t)w * (size_t)h * 4);
    if (!*pixels) {
        snprintf(message, size, "no memory for a %d x %d picture", w, h);
        return -1;
    }
    if (Draw(graph, cells, w, h, *pixels, message, size) < 0) {
        free(*pixels);
        *pixels = NULL;
        return -1;
    }
    *width = w;
    *height = h;
    return 0;
}
