#include "png_encode.h"

#include <algorithm>
#include <cstring>

#include "block_memory.h"
#include "deflate.h"

namespace {

struct CrcTable {
    uint32_t entry[256];
    CrcTable() {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entry[n] = c;
        }
    }
};

// A chunk: length, type and data, then the CRC of type and data.
void Chunk(ByteBuffer &out, const char type[4], const uint8_t *data, size_t count) {
    out.Word32(uint32_t(count));
    size_t start = out.Size();
    out.Append(type, 4);
    out.Append(data, count);
    if (out.Failed()) return;
    out.Word32(Crc32(0, out.Data() + start, 4 + count));
}

// One row's bytes as PNG orders them: R, G, B and, with alpha, A.
void RowBytes(const uint32_t *source, int32_t width, bool alpha, uint8_t *out) {
    for (int32_t x = 0; x < width; ++x) {
        uint32_t v = source[x];
        *out++ = uint8_t(v >> 16);
        *out++ = uint8_t(v >> 8);
        *out++ = uint8_t(v);
        if (alpha) *out++ = uint8_t(v >> 24);
    }
}

// How far the filtered bytes lie from zero, as signed values: the usual
// measure of which filter will compress best.
uint32_t Cost(const uint8_t *bytes, size_t n) {
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i) sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
    return sum;
}

// Each row behind the filter that brings its bytes nearest to zero: none,
// the byte to the left (Sub) or the byte above (Up). Drawings are mostly
// runs of one colour and lines: Up turns a row like the one above into
// zeros, Sub a row of one colour.
uint8_t *ScanLines(const uint32_t *pixels, int32_t width, int32_t height, int32_t stride,
                   bool alpha, size_t *count) {
    size_t bpp = alpha ? 4 : 3, n = size_t(width) * bpp, row = 1 + n;
    *count = row * size_t(height);
    auto *lines = static_cast<uint8_t *>(BlockAllocRaw(*count + 4 * n));
    if (!lines) return nullptr;
    // Work rows after the lines: this row, the one above, and two filtered.
    uint8_t *now = lines + *count, *above = now + n, *sub = above + n, *up = sub + n;
    for (int32_t y = 0; y < height; ++y) {
        RowBytes(pixels + size_t(y) * size_t(stride), width, alpha, now);
        for (size_t i = 0; i < n; ++i) {
            sub[i] = uint8_t(now[i] - (i >= bpp ? now[i - bpp] : 0));
            up[i] = uint8_t(now[i] - (y > 0 ? above[i] : 0));
        }
        uint32_t none = Cost(now, n), left = Cost(sub, n), over = y > 0 ? Cost(up, n) : UINT32_MAX;
        uint8_t *line = lines + size_t(y) * row;
        const uint8_t *chosen = now;
        line[0] = 0;
        if (left < none && left <= over) {
            line[0] = 1;
            chosen = sub;
        } else if (over < none) {
            line[0] = 2;
            chosen = up;
        }
        std::memcpy(line + 1, chosen, n);
        std::swap(now, above);
    }
    return lines;
}

} // namespace

uint32_t Crc32(uint32_t crc, const uint8_t *bytes, size_t count) {
    static const CrcTable table;
    crc = ~crc;
    while (count--) crc = table.entry[(crc ^ *bytes++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool EncodePng(const uint32_t *pixels, int32_t width, int32_t height, int32_t stride, bool alpha,
               ByteBuffer &out) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    size_t count = 0;
    uint8_t *lines = ScanLines(pixels, width, height, stride, alpha, &count);
    if (!lines) return false;
    ByteBuffer data;
    bool ok = ZlibCompress(lines, count, data);
    BlockFree(lines);
    if (!ok) return false;
    uint8_t header[13] = {uint8_t(width >> 24), uint8_t(width >> 16), uint8_t(width >> 8),
                          uint8_t(width), uint8_t(height >> 24), uint8_t(height >> 16),
                          uint8_t(height >> 8), uint8_t(height),
                          8, // bits per sample
                          uint8_t(alpha ? 6 : 2), // truecolour, with alpha or without
                          0, 0, 0};
    out.Append(signature, sizeof signature);
    Chunk(out, "IHDR", header, sizeof header);
    // Chunks of at most 1 MiB: a chunk's length must stay below 2^31.
    constexpr size_t kDataChunk = size_t(1) << 20;
    for (size_t at = 0; at < data.Size(); at += kDataChunk)
        Chunk(out, "IDAT", data.Data() + at, std::min(kDataChunk, data.Size() - at));
    Chunk(out, "IEND", nullptr, 0);
    return !out.Failed();
}
