// The line reader alone, over inputs handed to it in chunks of any size:
// where pieces end, what becomes of CR, and what a read error leaves.
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wendle_bad_input_cases.h"
#include "wendle_reader.h"

namespace {

// Hands out `input` `chunk` bytes at a time, then fails with `error` when
// it is not 0, else ends.
struct Feed {
    std::string input;
    size_t chunk;
    int error = 0;
    size_t at = 0;
};

int ReadFeed(void *context, char *buffer, int size, int *error) {
    Feed &f = *static_cast<Feed *>(context);
    if (f.at == f.input.size()) {
        if (f.error == 0) return 0;
        *error = f.error;
        return -1;
    }
    size_t n = std::min({f.chunk, size_t(size), f.input.size() - f.at});
    f.input.copy(buffer, n, f.at);
    f.at += n;
    return int(n);
}

// Every piece up to the end or the failure; the last result in `last`.
std::vector<std::string> Pieces(Feed &feed, int &last, int &error) {
    WendleReader reader;
    reader.read = ReadFeed;
    reader.context = &feed;
    std::vector<std::string> pieces;
    char piece[WENDLE_LINE_MAX + 1];
    while ((last = ReadPiece(reader, piece)) > 0) {
        EXPECT_EQ(piece[last], '\0');
        pieces.emplace_back(piece, size_t(last));
    }
    error = reader.error;
    return pieces;
}

TEST(WendleReader, BadInputTableInEveryChunkSize) {
    // Chunks of 1 and 2 bytes put a CR and its line feed in different
    // reads; 4096 is the reader's own buffer.
    for (size_t chunk : {size_t(1), size_t(2), size_t(7), size_t(1024), size_t(4096)}) {
        for (const BadInputCase &c : BadInputCases()) {
            if (chunk < 7 && c.input.size() > 100000) continue; // the same bytes, only slower
            Feed feed{c.input, chunk};
            int last = 0, error = 0;
            EXPECT_EQ(Pieces(feed, last, error), c.pieces) << c.name << ", chunk " << chunk;
            EXPECT_EQ(last, 0) << c.name;
        }
    }
}

TEST(WendleReader, ReadErrorComesAfterTheBytesReadBeforeIt) {
    struct Case {
        const char *name;
        std::string input;
        std::vector<std::string> pieces;
    } cases[] = {
        {"nothing read", "", {}},
        {"after a whole line", "ab\n", {"ab\n"}},
        {"inside a line", "ab\ncd", {"ab\n", "cd"}},
        {"after a CR", "ab\r", {"ab\r"}},
    };
    for (const Case &c : cases) {
        Feed feed{c.input, 2, EIO};
        int last = 0, error = 0;
        EXPECT_EQ(Pieces(feed, last, error), c.pieces) << c.name;
        EXPECT_EQ(last, -1) << c.name;
        EXPECT_EQ(error, EIO) << c.name;
    }
}

TEST(WendleReader, EndAndFailureAreLasting) {
    Feed feed{"a", 1, EIO};
    WendleReader reader;
    reader.read = ReadFeed;
    reader.context = &feed;
    char piece[WENDLE_LINE_MAX + 1];
    EXPECT_EQ(ReadPiece(reader, piece), 1);
    EXPECT_EQ(ReadPiece(reader, piece), -1);
    EXPECT_EQ(ReadPiece(reader, piece), -1);

    Feed ended{"", 1};
    reader = WendleReader{};
    reader.read = ReadFeed;
    reader.context = &ended;
    EXPECT_EQ(ReadPiece(reader, piece), 0);
    EXPECT_EQ(ReadPiece(reader, piece), 0);
}

} // namespace
