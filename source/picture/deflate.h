// The zlib stream (RFC 1950) of a run of bytes, compressed with deflate
// (RFC 1951): matches found through a hash of three bytes over the last
// 32 KiB, and blocks of up to 65536 literals and matches, each with
// Huffman codes made for its own symbols. Pictures are mostly long runs of
// one colour: their few match symbols get codes of a bit or two.
#pragma once

#include <cstddef>
#include <cstdint>

#include "byte_buffer.h"

// Appends the stream of `count` bytes to `out`: false when memory for the
// match tables was refused (out then holds nothing of it) or `out` failed.
bool ZlibCompress(const uint8_t *bytes, size_t count, ByteBuffer &out);

// The Adler-32 checksum that ends a zlib stream.
uint32_t Adler32(const uint8_t *bytes, size_t count);

// Code lengths of at most `limit` (<= 15) bits for `count` (<= 288)
// symbols with these frequencies, as each block's codes are made: unused
// symbols get 0; at least two symbols get a code (an unused one is given
// a frequency of 1 for it), so that every code is complete.
void HuffmanLengths(uint32_t *freq, int count, int limit, uint8_t *lengths);
