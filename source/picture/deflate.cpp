#include "deflate.h"

#include <cstring>

#include "block_memory.h"

namespace {

constexpr size_t kWindow = 32768;
constexpr int kHashBits = 16;
constexpr int kMinMatch = 3, kMaxMatch = 258;
constexpr int kChainDepth = 8;

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                    33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits go out least significant first, as deflate packs them; the staging
// array keeps calls into the buffer few.
class BitWriter {
public:
    explicit BitWriter(ByteBuffer &out) : out_(out) {}
    ~BitWriter() { Flush(); }

    void Bits(uint32_t value, int count) {
        acc_ |= uint64_t(value) << held_;
        held_ += count;
        while (held_ >= 8) {
            stage_[staged_++] = uint8_t(acc_);
            acc_ >>= 8;
            held_ -= 8;
            if (staged_ == sizeof stage_) Drain();
        }
    }
    // A Huffman code is defined most significant bit first.
    void Code(uint32_t code, int count) {
        uint32_t reversed = 0;
        for (int i = 0; i < count; ++i) reversed |= ((code >> i) & 1u) << (count - 1 - i);
        Bits(reversed, count);
    }
    void Flush() {
        if (held_ > 0) Bits(0, 8 - held_);
        Drain();
    }

private:
    void Drain() {
        out_.Append(stage_, staged_);
        staged_ = 0;
    }
    ByteBuffer &out_;
    uint64_t acc_ = 0;
    int held_ = 0;
    uint8_t stage_[8192];
    size_t staged_ = 0;
};

// The fixed literal/length code of symbol 0..287.
void Symbol(BitWriter &w, int symbol) {
    if (symbol < 144) w.Code(0x30 + symbol, 8);
    else if (symbol < 256) w.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.Code(symbol - 256, 7);
    else w.Code(0xC0 + symbol - 280, 8);
}

void Match(BitWriter &w, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    Symbol(w, 257 + l);
    w.Bits(length - kLengthBase[l], kLengthExtra[l]);
    int d = 29;
    while (kDistBase[d] > distance) --d;
    w.Code(d, 5);
    w.Bits(distance - kDistBase[d], kDistExtra[d]);
}

uint32_t Hash(const uint8_t *p) {
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    return (v * 2654435761u) >> (32 - kHashBits);
}

// Positions are kept plus one, so that zero means none.
struct MatchTables {
    uint32_t *head, *prev;
};

void Insert(MatchTables &t, const uint8_t *bytes, size_t at) {
    uint32_t h = Hash(bytes + at);
    t.prev[at % kWindow] = t.head[h];
    t.head[h] = uint32_t(at + 1);
}

// The longest earlier match for `at` within the window, by the hash chain.
int Longest(const MatchTables &t, const uint8_t *bytes, size_t count, size_t at, int *distance) {
    int best = 0;
    size_t limit = count - at < size_t(kMaxMatch) ? count - at : size_t(kMaxMatch);
    uint32_t candidate = t.head[Hash(bytes + at)];
    for (int depth = 0; candidate && depth < kChainDepth; ++depth) {
        size_t from = candidate - 1;
        if (at - from > kWindow) break;
        size_t n = 0;
        while (n < limit && bytes[from + n] == bytes[at + n]) ++n;
        if (int(n) > best) {
            best = int(n);
            *distance = int(at - from);
            if (n == limit) break;
        }
        uint32_t next = t.prev[from % kWindow];
        if (next >= candidate) break; // the slot was reused by a later position
        candidate = next;
    }
    return best >= kMinMatch ? best : 0;
}

void Deflate(const uint8_t *bytes, size_t count, MatchTables &t, ByteBuffer &out) {
    BitWriter w(out);
    w.Bits(1, 1); // the last block
    w.Bits(1, 2); // fixed codes
    size_t at = 0;
    while (at < count) {
        int distance = 0;
        int length = count - at >= size_t(kMinMatch) ? Longest(t, bytes, count, at, &distance) : 0;
        if (!length) {
            Symbol(w, bytes[at]);
            if (count - at >= size_t(kMinMatch)) Insert(t, bytes, at);
            ++at;
            continue;
        }
        Match(w, length, distance);
        for (size_t end = at + length; at < end; ++at)
            if (count - at >= size_t(kMinMatch)) Insert(t, bytes, at);
    }
    Symbol(w, 256); // end of block
}

} // namespace

uint32_t Adler32(const uint8_t *bytes, size_t count) {
    uint32_t a = 1, b = 0;
    while (count) {
        // 5552 bytes is the most that cannot overflow b before the modulo.
        size_t n = count < 5552 ? count : 5552;
        count -= n;
        while (n--) {
            a += *bytes++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return b << 16 | a;
}

bool ZlibCompress(const uint8_t *bytes, size_t count, ByteBuffer &out) {
    MatchTables t;
    t.head = static_cast<uint32_t *>(BlockAlloc(sizeof(uint32_t) << kHashBits));
    t.prev = static_cast<uint32_t *>(BlockAlloc(sizeof(uint32_t) * kWindow));
    bool ok = t.head && t.prev;
    if (ok) {
        out.Byte(0x78); // deflate, 32 KiB window
        out.Byte(0x01); // no dictionary, fastest level; 0x7801 is a multiple of 31
        Deflate(bytes, count, t, out);
        out.Word32(Adler32(bytes, count));
    }
    BlockFree(t.head);
    BlockFree(t.prev);
    return ok && !out.Failed();
}
