/* Picture files of the viewer, written and read through the platform's
 * imaging component: PNG, or a bitmap file when the name ends in ".bmp".
 * Pixels are 32-bit 0x00RRGGBB words, top row first, as a top-down 32-bit
 * DIB section holds them. */
#ifndef BRDVIEW_IMAGE_FILE_H
#define BRDVIEW_IMAGE_FILE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the name ends in ".png" or ".bmp" (any case): the formats
 * SaveImageFile writes. */
int ImageFileKnown(const char *path);

/* Writes `width` x `height` pixels to `path`. Returns 0, or -1 with
 * "PATH: what failed" in `message`. */
int SaveImageFile(const char *path, const uint32_t *pixels, int width, int height,
                  char *message, size_t size);

/* Reads the picture at `path` into a new block of pixels (free() it).
 * Returns 0, or -1 with a message. */
int LoadImageFile(const char *path, uint32_t **pixels, int *width, int *height,
                  char *message, size_t size);

#ifdef __cplusplus
}
#endif
#endif
