#include "wendle_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int kEnd = -1, kFailed = -2;

// The next byte of the input, kEnd or kFailed.
int NextByte(WendleReader &r) {
    if (r.held >= 0) {
        int c = r.held;
        r.held = -1;
        return c;
    }
    if (r.at == r.end) {
        if (r.failed) return kFailed;
        if (r.ended) return kEnd;
        int n = r.read(r.context, r.buffer, int(sizeof r.buffer), &r.error);
        if (n < 0) {
            r.failed = true;
            return kFailed;
        }
        if (n == 0) {
            r.ended = true;
            return kEnd;
        }
        r.at = 0;
        r.end = n;
    }
    return static_cast<unsigned char>(r.buffer[r.at++]);
}

} // namespace

int ReadPiece(WendleReader &reader, char (&piece)[WENDLE_LINE_MAX + 1]) {
    int length = 0;
    int last = 0;
    while (length < WENDLE_LINE_MAX) {
        int c = NextByte(reader);
        if (c < 0) {
            last = c;
            break;
        }
        if (c == '\r') {
            // A CR LF becomes the line feed; the byte after a lone CR is
            // kept for the next turn.
            int after = NextByte(reader);
            if (after == '\n') c = '\n';
            else if (after >= 0) reader.held = after;
            else last = after;
        }
        piece[length++] = char(c);
        if (c == '\n' || last < 0) break;
    }
    piece[length] = '\0';
    if (length > 0) return length;
    return last == kFailed ? -1 : 0;
}

int ReadStream(void *stream, char *buffer, int size, int *error) {
    // Straight from the descriptor: a pipe's read returns what has arrived,
    // so each line is recorded when it is written, not when a buffer fills.
    int fd = fileno(static_cast<FILE *>(stream));
    int n = -1;
    if (fd >= 0) {
        do {
            errno = 0;
            n = int(read(fd, buffer, unsigned(size)));
        } while (n < 0 && errno == EINTR);
    }
    if (n < 0) *error = fd < 0 ? EBADF : errno;
    return n < 0 ? -1 : n;
}
