// What a platform gives pictures: the formats it draws and how it draws
// them, and how a finished file is moved onto its name. One implementation
// per platform, chosen by the build.
#pragma once

#include <cstdint>
#include <cstdio>

#include "brindle.h"
#include "byte_buffer.h"

enum class PictureFormat { None, Png, Svg, Pdf };

// One picture: its format and size, and the code 18 request that draws
// its cells from (0, 0). The request's context is filled in by the
// platform.
struct PictureJob {
    PictureFormat format;
    int32_t width, height;
    RenderRequest request;
};

// Whether this platform writes the format.
bool PictureFormatWritten(PictureFormat format);

// The picture's bytes into `out`: 0, or the status of the drawing (E_ARG,
// E_MEMORY, E_DRAWOBJ).
int32_t DrawPicture(Graph *graph, PictureJob &job, ByteBuffer &out);

// Moves the file `from` onto `to`, replacing a file there.
bool MoveOnto(const char *from, const char *to);

// Writes what the file holds through to the disk: false when that failed.
bool SyncFile(FILE *file);

// The calling process's number, for names no other process uses.
uint32_t ProcessNumber();
