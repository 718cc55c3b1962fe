// The recorder's input, read as bytes: every byte the producer wrote is
// data, a 0x1A and a NUL included. A CR directly before a line feed is
// dropped, so a CR LF line end arrives as the line feed alone; a CR
// anywhere else is kept. The input is cut into pieces of at most
// WENDLE_LINE_MAX bytes, each ending after its line feed or where the
// limit or the input ended.
#pragma once

#include <cstddef>

#include "wendle_log.h"

// Fills `buffer` with up to `size` bytes: their count, 0 at the end of the
// input, or -1 after a read error with its error number in *error.
using WendleReadFn = int (*)(void *context, char *buffer, int size, int *error);

struct WendleReader {
    WendleReadFn read = nullptr;
    void *context = nullptr;
    char buffer[4096];
    int at = 0, end = 0;
    int held = -1;     // a byte looked at behind a CR and not yet taken
    bool ended = false;
    int error = 0;     // the read error's number once one happened
    bool failed = false;
};

// The next piece in `piece`, which is NUL-terminated after its `length`
// bytes: its length, 0 at the end of the input, or -1 once a read failed
// (reader.error holds its number). Bytes read before a failure come first
// as a piece of their own.
int ReadPiece(WendleReader &reader, char (&piece)[WENDLE_LINE_MAX + 1]);

// A read function over a C stream opened in binary mode, reading its
// descriptor directly; nothing may have been read through the stream.
int ReadStream(void *stream, char *buffer, int size, int *error);
