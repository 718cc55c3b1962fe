#include "deflate.h"

#include <algorithm>
#include <cstring>

#include "block_memory.h"

namespace {

constexpr size_t kWindow = 32768;
constexpr int kHashBits = 16;
constexpr int kMinMatch = 3, kMaxMatch = 258;
constexpr int kChainDepth = 8;
// Tokens per block: each block gets codes made for what it holds.
constexpr size_t kBlockTokens = 1 << 16;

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

// A literal (dist 0) or a match of `value` bytes `dist` back, with the
// indices of its length and distance codes.
struct Token {
    uint16_t value, dist;
    uint8_t lengthCode, distCode;
};

int LengthIndex(int length) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    return l;
}

int DistIndex(int distance) {
    int d = 29;
    while (kDistBase[d] > distance) --d;
    return d;
}

Token Literal(uint8_t byte) { return Token{byte, 0, 0, 0}; }

Token MatchOf(int length, int distance) {
    return Token{uint16_t(length), uint16_t(distance), uint8_t(LengthIndex(length)),
                 uint8_t(DistIndex(distance))};
}

// Canonical codes from code lengths (RFC 1951, 3.2.2).
void Codes(const uint8_t *lengths, int count, uint16_t *codes) {
    int perLength[16] = {};
    for (int i = 0; i < count; ++i) ++perLength[lengths[i]];
    perLength[0] = 0;
    uint16_t next[16] = {};
    uint16_t code = 0;
    for (int l = 1; l < 16; ++l) {
        code = uint16_t((code + perLength[l - 1]) << 1);
        next[l] = code;
    }
    for (int i = 0; i < count; ++i)
        if (lengths[i]) codes[i] = next[lengths[i]]++;
}

// The code lengths of both alphabets as the run-length symbols 0..18 with
// their extra bits (value << 8 | symbol).
int RunLengths(const uint8_t *lengths, int count, uint16_t *runs) {
    int n = 0;
    for (int i = 0; i < count;) {
        int len = lengths[i], run = 1;
        while (i + run < count && lengths[i + run] == len) ++run;
        i += run;
        if (len == 0) {
            while (run >= 11) {
                int r = std::min(run, 138);
                runs[n++] = uint16_t((r - 11) << 8 | 18);
                run -= r;
            }
            if (run >= 3) {
                runs[n++] = uint16_t((run - 3) << 8 | 17);
                run = 0;
            }
        } else {
            runs[n++] = uint16_t(len);
            --run;
            while (run >= 3) {
                int r = std::min(run, 6);
                runs[n++] = uint16_t((r - 3) << 8 | 16);
                run -= r;
            }
        }
        while (run-- > 0) runs[n++] = uint16_t(len);
    }
    return n;
}

// A block's codes: the lengths of both alphabets (literals and lengths
// 0..285, then distances at 286..315) and their canonical codes.
struct BlockCodes {
    uint8_t lengths[286 + 30];
    uint16_t lit[286], dist[30];
    int hlit, hdist; // codes sent, at least 257 and 1
};

BlockCodes MakeCodes(const Token *tokens, size_t count) {
    uint32_t litFreq[286] = {}, distFreq[30] = {};
    for (size_t i = 0; i < count; ++i) {
        if (!tokens[i].dist) {
            ++litFreq[tokens[i].value];
        } else {
            ++litFreq[257 + tokens[i].lengthCode];
            ++distFreq[tokens[i].distCode];
        }
    }
    litFreq[256] = 1; // the end of the block
    BlockCodes c = {};
    HuffmanLengths(litFreq, 286, 15, c.lengths);
    HuffmanLengths(distFreq, 30, 15, c.lengths + 286);
    Codes(c.lengths, 286, c.lit);
    Codes(c.lengths + 286, 30, c.dist);
    c.hlit = 286;
    c.hdist = 30;
    while (c.hlit > 257 && !c.lengths[c.hlit - 1]) --c.hlit;
    while (c.hdist > 1 && !c.lengths[286 + c.hdist - 1]) --c.hdist;
    return c;
}

// The block's header: its kind, then its code lengths, run-length coded
// with a code of their own (RFC 1951, 3.2.7).
void WriteHeader(BitWriter &w, const BlockCodes &c, bool last) {
    uint8_t both[286 + 30];
    std::memcpy(both, c.lengths, size_t(c.hlit));
    std::memcpy(both + c.hlit, c.lengths + 286, size_t(c.hdist));
    uint16_t runs[286 + 30];
    int runCount = RunLengths(both, c.hlit + c.hdist, runs);

    static const uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    uint32_t freq[19] = {};
    for (int i = 0; i < runCount; ++i) ++freq[runs[i] & 0xFF];
    uint8_t lengths[19];
    HuffmanLengths(freq, 19, 7, lengths);
    uint16_t codes[19] = {};
    Codes(lengths, 19, codes);
    int hclen = 19;
    while (hclen > 4 && !lengths[kOrder[hclen - 1]]) --hclen;

    w.Bits(last ? 1 : 0, 1);
    w.Bits(2, 2); // dynamic codes
    w.Bits(uint32_t(c.hlit - 257), 5);
    w.Bits(uint32_t(c.hdist - 1), 5);
    w.Bits(uint32_t(hclen - 4), 4);
    for (int i = 0; i < hclen; ++i) w.Bits(lengths[kOrder[i]], 3);
    static const uint8_t kRunExtra[3] = {2, 3, 7};
    for (int i = 0; i < runCount; ++i) {
        int sym = runs[i] & 0xFF;
        w.Code(codes[sym], lengths[sym]);
        if (sym >= 16) w.Bits(runs[i] >> 8, kRunExtra[sym - 16]);
    }
}

void WriteTokens(BitWriter &w, const BlockCodes &c, const Token *tokens, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Token &t = tokens[i];
        if (!t.dist) {
            w.Code(c.lit[t.value], c.lengths[t.value]);
            continue;
        }
        int l = t.lengthCode, d = t.distCode;
        w.Code(c.lit[257 + l], c.lengths[257 + l]);
        w.Bits(t.value - kLengthBase[l], kLengthExtra[l]);
        w.Code(c.dist[d], c.lengths[286 + d]);
        w.Bits(t.dist - kDistBase[d], kDistExtra[d]);
    }
    w.Code(c.lit[256], c.lengths[256]);
}

// One block with codes made for its own tokens.
void WriteBlock(BitWriter &w, const Token *tokens, size_t count, bool last) {
    BlockCodes codes = MakeCodes(tokens, count);
    WriteHeader(w, codes, last);
    WriteTokens(w, codes, tokens, count);
}

void Deflate(const uint8_t *bytes, size_t count, MatchTables &t, Token *tokens, ByteBuffer &out) {
    BitWriter w(out);
    size_t held = 0, at = 0;
    while (at < count) {
        int distance = 0;
        int length = count - at >= size_t(kMinMatch) ? Longest(t, bytes, count, at, &distance) : 0;
        if (!length) {
            tokens[held++] = Literal(bytes[at]);
            if (count - at >= size_t(kMinMatch)) Insert(t, bytes, at);
            ++at;
        } else {
            tokens[held++] = MatchOf(length, distance);
            for (size_t end = at + length; at < end; ++at)
                if (count - at >= size_t(kMinMatch)) Insert(t, bytes, at);
        }
        if (held == kBlockTokens && at < count) {
            WriteBlock(w, tokens, held, false);
            held = 0;
        }
    }
    WriteBlock(w, tokens, held, true);
}

} // namespace

namespace {

// The depth of each of n leaves in a Huffman tree of their weights: the
// two lightest roots are joined until one is left. `weight` has room for
// the 2n - 1 nodes.
void TreeDepths(uint32_t *weight, int n, int *depth) {
    int parent[2 * 288];
    bool root[2 * 288];
    std::fill(root, root + n, true);
    int nodes = n;
    for (int joins = 0; joins < n - 1; ++joins) {
        int a = -1, b = -1;
        for (int i = 0; i < nodes; ++i) {
            if (!root[i]) continue;
            if (a < 0 || weight[i] < weight[a]) {
                b = a;
                a = i;
            } else if (b < 0 || weight[i] < weight[b]) {
                b = i;
            }
        }
        weight[nodes] = weight[a] + weight[b];
        root[nodes] = true;
        root[a] = root[b] = false;
        parent[a] = parent[b] = nodes;
        ++nodes;
    }
    for (int i = 0; i < n; ++i) {
        depth[i] = 0;
        for (int at = i; at != nodes - 1; at = parent[at]) ++depth[i];
    }
}

// Codes counted at the limit that were deeper take their room back from
// the longest shorter codes, until the lengths fill the code space exactly.
void FoldUnderLimit(int *perLength, int limit) {
    uint32_t total = 0;
    for (int l = 1; l <= limit; ++l) total += uint32_t(perLength[l]) << (limit - l);
    while (total > (1u << limit)) {
        --perLength[limit];
        for (int l = limit - 1; l > 0; --l)
            if (perLength[l]) {
                --perLength[l];
                perLength[l + 1] += 2;
                break;
            }
        --total;
    }
}

} // namespace

void HuffmanLengths(uint32_t *freq, int count, int limit, uint8_t *lengths) {
    if (count <= 0 || count > 288) return;
    int used = 0;
    for (int i = 0; i < count; ++i) used += freq[i] != 0;
    for (int i = 0; used < 2 && i < count; ++i)
        if (!freq[i]) {
            freq[i] = 1;
            ++used;
        }
    int symbol[288], depth[288], n = 0;
    uint32_t weight[2 * 288];
    for (int i = 0; i < count; ++i)
        if (freq[i]) {
            symbol[n] = i;
            weight[n++] = freq[i];
        }
    TreeDepths(weight, n, depth);
    int perLength[16] = {};
    for (int i = 0; i < n; ++i) ++perLength[std::min(depth[i], limit)];
    FoldUnderLimit(perLength, limit);
    // The longest codes go to the rarest symbols.
    int order[288];
    for (int i = 0; i < n; ++i) order[i] = i;
    std::sort(order, order + n, [&](int x, int y) {
        return weight[x] != weight[y] ? weight[x] < weight[y] : depth[x] > depth[y];
    });
    std::fill(lengths, lengths + count, uint8_t(0));
    int at = 0;
    for (int l = limit; l > 0; --l)
        for (int k = 0; k < perLength[l]; ++k) lengths[symbol[order[at++]]] = uint8_t(l);
}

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
    auto *tokens = static_cast<Token *>(BlockAllocRaw(sizeof(Token) * kBlockTokens));
    bool ok = t.head && t.prev && tokens;
    if (ok) {
        out.Byte(0x78); // deflate, 32 KiB window
        out.Byte(0x01); // no dictionary, fastest level; 0x7801 is a multiple of 31
        Deflate(bytes, count, t, tokens, out);
        out.Word32(Adler32(bytes, count));
    }
    BlockFree(t.head);
    BlockFree(t.prev);
    BlockFree(tokens);
    return ok && !out.Failed();
}
