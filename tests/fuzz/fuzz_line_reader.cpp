// The recorder's line reader over any bytes, read in chunks of any size,
// with or without a read error at the end. What it hands out, put together,
// must be the input with each CR LF turned into a line feed, in pieces of at
// most WENDLE_LINE_MAX bytes that end at a line feed, the limit, or the end.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wendle_reader.h"

namespace {

struct Feed {
    const uint8_t *data;
    size_t size, at, chunk;
    bool fails;
};

int ReadFeed(void *context, char *buffer, int size, int *error) {
    Feed &f = *static_cast<Feed *>(context);
    if (f.at == f.size) {
        if (!f.fails) return 0;
        *error = EIO;
        return -1;
    }
    size_t n = f.size - f.at;
    if (n > f.chunk) n = f.chunk;
    if (n > size_t(size)) n = size_t(size);
    memcpy(buffer, f.data + f.at, n);
    f.at += n;
    return int(n);
}

void Check(bool holds) {
    if (!holds) abort();
}

} // namespace

// The first byte: the chunk size (its low 7 bits, plus one) and whether the
// input ends in a read error (its high bit). The rest is the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    Feed feed{data + 1, size - 1, 0, size_t(data[0] & 0x7f) + 1, (data[0] & 0x80) != 0};
    WendleReader reader;
    reader.read = ReadFeed;
    reader.context = &feed;
    std::string got;
    char piece[WENDLE_LINE_MAX + 1];
    int length;
    bool mustEnd = false; // after a short piece without a line feed
    while ((length = ReadPiece(reader, piece)) > 0) {
        Check(!mustEnd && length <= WENDLE_LINE_MAX && piece[length] == '\0');
        Check(memchr(piece, '\n', size_t(length - 1)) == nullptr);
        mustEnd = length < WENDLE_LINE_MAX && piece[length - 1] != '\n';
        got.append(piece, size_t(length));
    }
    Check(length == (feed.fails ? -1 : 0));
    Check(!feed.fails || reader.error == EIO);

    std::string want;
    for (size_t i = 0; i < feed.size; ++i) {
        bool crlf = feed.data[i] == '\r' && i + 1 < feed.size && feed.data[i + 1] == '\n';
        if (!crlf) want += char(feed.data[i]);
    }
    Check(got == want);
    return 0;
}
