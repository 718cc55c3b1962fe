// The zlib stream (RFC 1950) of a run of bytes, compressed with the fixed
// codes of deflate (RFC 1951): matches found through a hash of three bytes
// over the last 32 KiB, one block. Pictures of flat colour shrink to a few
// per cent this way; no dynamic code tables are needed for that.
#pragma once

#include <cstddef>
#include <cstdint>

#include "byte_buffer.h"

// Appends the stream of `count` bytes to `out`: false when memory for the
// match tables was refused (out then holds nothing of it) or `out` failed.
bool ZlibCompress(const uint8_t *bytes, size_t count, ByteBuffer &out);

// The Adler-32 checksum that ends a zlib stream.
uint32_t Adler32(const uint8_t *bytes, size_t count);
