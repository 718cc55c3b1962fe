// WritePicture: a laid-out graph as a picture file or as bytes.
#include "brindle.h"
#include "picture_export.h"

extern "C" BRD_EXPORT int32_t BRDAPI WritePicture(Graph *graph, PictureRec *rec) {
    return ExportPicture(graph, rec);
}
