/* Picture files through the library's WritePicture: the format follows the
 * name's extension (PNG; SVG and PDF where the library writes them). The
 * library writes the file beside the target and moves it on once complete,
 * so a failure leaves no partial file. */
#include "render_image.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

int WritePictureFile(Graph *graph, const CellArea *cells, const PaneStyle *style,
                     const char *path, int *width, int *height, char *message, size_t size) {
    PictureRec rec;
    BrdRect area;
    int32_t status;
    *width = *height = 0;
    if (PictureSize(cells, style, width, height, message, size) < 0) return -1;
    area.left = cells->firstLevel;
    area.top = cells->firstRow;
    area.right = cells->endLevel;
    area.bottom = cells->endRow;
    memset(&rec, 0, sizeof rec);
    rec.path = path;
    rec.cells = &area;
    rec.style = style;
    errno = 0;
    status = WritePicture(graph, &rec);
    if (status == E_FORMAT) {
        snprintf(message, size, "%s: unknown picture format (the name must end in .png, .svg or .pdf)",
                 path);
        return -2;
    }
    if (status == E_FILE) {
        snprintf(message, size, "%s: cannot write the picture (%s)", path,
                 errno ? strerror(errno) : "unknown error");
        return -2;
    }
    if (status != 0) {
        snprintf(message, size, "rendering failed with status %d", (int)status);
        return -1;
    }
    *width = rec.width;
    *height = rec.height;
    return 0;
}
