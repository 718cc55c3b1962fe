#!/usr/bin/env python3
"""log-text.py LOG... — writes the text of a recorder's logs, given oldest
first, without the prefix (date, time, process number) of each record.

A record is a prefix and one piece of at most 1024 characters as read, a
line end stored as CR LF; a longer line is several records on one line of
the log, so the prefixes are found by counting, not at line starts. Exits
with 1, naming the log and the byte, where a record has no prefix."""
import re
import sys

PREFIX = re.compile(rb"\d{4}/\d\d/\d\d \d\d:\d\d:\d\d \d{8,9} ")
PIECE_MAX = 1024


def records(data, name):
    at = 0
    while at < len(data):
        prefix = PREFIX.match(data, at)
        if not prefix:
            raise SystemExit(f"log-text: {name}: no record prefix at byte {at}")
        start = at = prefix.end()
        read = 0
        while at < len(data) and read < PIECE_MAX:
            if data[at:at + 2] == b"\r\n":
                at += 2
                break
            at += 1
            read += 1
        yield data[start:at]


def main():
    out = sys.stdout.buffer
    for name in sys.argv[1:]:
        with open(name, "rb") as f:
            for text in records(f.read(), name):
                out.write(text)


if __name__ == "__main__":
    main()
