// WritePicture: a laid-out graph drawn into a picture file or into bytes
// handed to the host.
#pragma once

#include "brindle.h"

int32_t ExportPicture(Graph *graph, PictureRec *rec);
