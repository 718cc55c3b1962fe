/* Picture files on Cairo: the format follows the name's extension, a PNG
 * image or an SVG or PDF page of the drawing's size. The picture is drawn
 * into a file beside the target and moved onto it once complete, so that
 * a failure leaves no partial file. */
#include "render_image.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef enum { FormatNone, FormatPng, FormatSvg, FormatPdf } Format;

/* Case-insensitive only because each `end` passed in is lowercase. OR with 0x20 lowercases ASCII
   letters and leaves '.' and digits unchanged, so "A.PNG" matches ".png". */
static int EndsWith(const char *text, const char *end) {
    size_t n = strlen(text), m = strlen(end);
    size_t i;
    if (n < m) return 0;
    for (i = 0; i < m; ++i)
        if ((text[n - m + i] | 0x20) != end[i]) return 0;
    return 1;
}

static Format FormatOf(const char *path) {
    if (EndsWith(path, ".png")) return FormatPng;
    if (EndsWith(path, ".svg")) return FormatSvg;
    if (EndsWith(path, ".pdf")) return FormatPdf;
    return FormatNone;
}

/* SVG and PDF surfaces write to `path` themselves as they are drawn and finished. The PNG surface
   is an image in memory, written out after drawing. */
static cairo_surface_t *NewSurface(Format format, const char *path, int width, int height) {
    switch (format) {
    case FormatSvg: return cairo_svg_surface_create(path, width, height);
    case FormatPdf: return cairo_pdf_surface_create(path, width, height);
    default: return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
}

/* Draws into the surface and finishes it: 0, -1 (drawing) or -2 (file). */
static int Draw(Graph *graph, const CellArea *cells, Format format, const char *path,
                const char *name, int width, int height, char *message, size_t size) {
    /* The library's render status and Cairo's status are kept apart. A render failure is reported
       first (-1); only otherwise is a Cairo drawing or file error reported (-2). */
    cairo_surface_t *surface = NewSurface(format, path, width, height);
    cairo_t *cr = cairo_create(surface);
    RenderRequest request = PictureRequest(cr, cells, width, height);
    int32_t status = (int32_t)YacGraph(graph, YacGraphRender, (intptr_t)&request);
    cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    /* The PNG is written only after a clean drawing, and the write's status replaces the
       context's. */
    if (status == 0 && drawn == CAIRO_STATUS_SUCCESS && format == FormatPng)
        drawn = cairo_surface_write_to_png(surface, path);
    /* Finishing flushes an SVG or PDF page to its file. The surface status is read only when
       nothing failed before, so the first error is the one kept. */
    cairo_surface_finish(surface);
    if (drawn == CAIRO_STATUS_SUCCESS) drawn = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != 0) {
        snprintf(message, size, "rendering failed with status %d", (int)status);
        return -1;
    }
    if (drawn != CAIRO_STATUS_SUCCESS) {
        snprintf(message, size, "%s: cannot write the picture (%s)", name,
                 cairo_status_to_string(drawn));
        return -2;
    }
    return 0;
}

int WritePictureFile(Graph *graph, const CellArea *cells, const char *path, int *width,
                     int *height, char *message, size_t size) {
    Format format = FormatOf(path);
    char *partial;
    int status;
    *width = *height = 0;
    if (format == FormatNone) {
        snprintf(message, size, "%s: unknown picture format (the name must end in .png, .svg or .pdf)",
                 path);
        return -2;
    }
    if (PictureSize(cells, width, height, message, size) < 0) return -1;
    /* sizeof ".partial" counts its NUL, so the buffer holds the path, the suffix and the
       terminator exactly. */
    partial = (char *)malloc(strlen(path) + sizeof ".partial");
    if (!partial) {
        snprintf(message, size, "no memory for the picture's name");
        return -1;
    }
    sprintf(partial, "%s.partial", path);
    /* The target name, not the partial one, is passed as the name that opens a file error's
       message. */
    status = Draw(graph, cells, format, partial, path, *width, *height, message, size);
    /* Moves the complete picture onto the target. A failed rename counts as a file error. */
    if (status == 0 && rename(partial, path) != 0) {
        snprintf(message, size, "%s: cannot write the picture", path);
        status = -2;
    }
    /* On any failure the partial file is removed, whether or not it was ever made. */
    if (status != 0) remove(partial);
    free(partial);
    return status;
}
