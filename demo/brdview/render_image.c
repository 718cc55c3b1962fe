/* Rendering a graph into a 32-bit DIB section through YacGraph code 18. */
#include "render_image.h"

#include "image_file.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>

/* A negative height makes the rows top-down, so row 0 is the top, the order image_file expects.
   Pixels are 32-bit BI_RGB with bytes B, G, R, pad. `bits` receives memory owned by the returned
   bitmap. */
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

static int32_t RenderInto(Graph *graph, const CellArea *cells, const PaneStyle *style, HDC dc,
                          int width, int height) {
    RenderRequest request = PictureRequest(dc, cells, style, width, height);
    return (int32_t)YacGraph(graph, YacGraphRender, (intptr_t)&request);
}

/* The DIB's fourth byte is padding that some drawing calls may touch. */
static void CopyRgb(uint32_t *to, const uint32_t *from, size_t count) {
    size_t i;
    for (i = 0; i < count; ++i) to[i] = from[i] & 0x00FFFFFFu;
}

/* Draws into a DIB section and copies the pixels out. */
static int Draw(Graph *graph, const CellArea *cells, const PaneStyle *style, int width, int height,
                uint32_t *pixels, char *message, size_t size) {
    /* Each object is made only if the one before it was, so a non-null `old` means the DC, the DIB
       and its selection all exist. Otherwise nothing is rendered and status stays 0. */
    void *bits = NULL;
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP dib = dc ? TopDownDib(width, height, &bits) : NULL;
    HGDIOBJ old = dib ? SelectObject(dc, dib) : NULL;
    int32_t status = old ? RenderInto(graph, cells, style, dc, width, height) : 0;
    if (old) {
        /* GdiFlush makes pending GDI drawing reach the bits before they are copied. The DIB is
           then selected out, ahead of its deletion. */
        GdiFlush();
        CopyRgb(pixels, (const uint32_t *)bits, (size_t)width * (size_t)height);
        SelectObject(dc, old);
    }
    if (dib) DeleteObject(dib);
    if (dc) DeleteDC(dc);
    /* A missing bitmap is reported ahead of the render status, which means something only when
       drawing took place. */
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

/* The size is checked before any memory is taken. On failure the outputs stay null and zero. */
int RenderCells(Graph *graph, const CellArea *cells, const PaneStyle *style, uint32_t **pixels,
                int *width, int *height, char *message, size_t size) {
    int w, h;
    *pixels = NULL;
    *width = *height = 0;
    if (PictureSize(cells, style, &w, &h, message, size) < 0) return -1;
    *pixels = (uint32_t *)malloc((size_t)w * (size_t)h * 4);
    if (!*pixels) {
        snprintf(message, size, "no memory for a %d x %d picture", w, h);
        return -1;
    }
    if (Draw(graph, cells, style, w, h, *pixels, message, size) < 0) {
        free(*pixels);
        *pixels = NULL;
        return -1;
    }
    *width = w;
    *height = h;
    return 0;
}

int WritePictureFile(Graph *graph, const CellArea *cells, const PaneStyle *style,
                     const char *path, int *width, int *height, char *message, size_t size) {
    uint32_t *pixels = NULL;
    *width = *height = 0;
    /* The extension is checked first, so an unknown format costs no rendering. Render failures
       give -1 and save failures -2, and the pixels are freed in both cases. */
    if (!ImageFileKnown(path)) {
        snprintf(message, size, "%s: unknown picture format (the name must end in .png or .bmp)",
                 path);
        return -2;
    }
    if (RenderCells(graph, cells, style, &pixels, width, height, message, size) < 0) return -1;
    int status = SaveImageFile(path, pixels, *width, *height, message, size) < 0 ? -2 : 0;
    free(pixels);
    return status;
}
