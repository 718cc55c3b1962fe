#include "text_utf8.h"

#include <cstdint>

namespace {

// The length of the well-formed UTF-8 sequence at p (at most `left`
// bytes), or 0 when none starts there. Overlong forms, surrogates and
// code points past U+10FFFF are not well formed.
size_t SequenceLength(const unsigned char *p, size_t left) {
    unsigned char b = p[0];
    if (b < 0x80) return 1;
    size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (n == 0 || b > 0xF4 || n > left) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    if (b == 0xE0 && p[1] < 0xA0) return 0; // overlong
    if (b == 0xED && p[1] >= 0xA0) return 0; // surrogate
    if (b == 0xF0 && p[1] < 0x90) return 0; // overlong
    if (b == 0xF4 && p[1] >= 0x90) return 0; // past U+10FFFF
    // Noncharacters (U+FDD0..U+FDEF, and the last two of every plane) are
    // refused by the drawing library's check: read as Latin-1 too.
    uint32_t c = n == 2 ? (b & 0x1Fu) << 6 | (p[1] & 0x3Fu)
               : n == 3 ? (b & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu)
                        : (b & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFEu) == 0xFFFEu) return 0;
    return n;
}

} // namespace

std::string TextAsUtf8(const char *text, size_t length) {
    std::string out;
    out.reserve(length);
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    for (size_t i = 0; i < length;) {
        size_t n = SequenceLength(p + i, length - i);
        if (n) {
            out.append(text + i, n);
            i += n;
        } else {
            out += char(0xC0 | (p[i] >> 6));
            out += char(0x80 | (p[i] & 0x3F));
            ++i;
        }
    }
    return out;
}
