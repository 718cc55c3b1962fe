// PNG files of 8-bit RGB or RGBA pixels: signature, header, the data in
// chunks of up to 1 MiB, end.
#pragma once

#include <cstdint>

#include "byte_buffer.h"

// Appends the PNG of `width` x `height` pixels (0xAARRGGBB, top row first,
// rows `stride` pixels apart) to `out`, with their alpha when `alpha` is
// set and opaque otherwise: false when memory was refused.
bool EncodePng(const uint32_t *pixels, int32_t width, int32_t height, int32_t stride, bool alpha,
               ByteBuffer &out);

// The CRC-32 that ends every PNG chunk, over `count` bytes after `crc`
// (start with 0).
uint32_t Crc32(uint32_t crc, const uint8_t *bytes, size_t count);
