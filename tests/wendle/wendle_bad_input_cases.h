// Inputs that a text-mode reader of lines would lose or change: each row
// gives the pieces the recorder must record, as read (a CR LF already a
// line feed), so that the log and the echo hold every byte of the input.
#pragma once

#include <string>
#include <vector>

struct BadInputCase {
    const char *name;
    std::string input;
    std::vector<std::string> pieces;
};

inline std::string Bytes(const char *text, size_t length) { return std::string(text, length); }

inline std::vector<BadInputCase> BadInputCases() {
    const std::string x1023(1023, 'x'), x1024(1024, 'x');
    std::vector<std::string> mega(1024, std::string(1024, 'z'));
    return {
        {"0x1A mid-line", "before\nx\x1ay\nafter\n", {"before\n", "x\x1ay\n", "after\n"}},
        {"0x1A alone on a line", "a\n\x1a\nb\n", {"a\n", "\x1a\n", "b\n"}},
        {"NUL at the start", Bytes("\0abc\nnext\n", 10), {Bytes("\0abc\n", 5), "next\n"}},
        {"NUL in the middle", Bytes("abc\0def\nnext\n", 13), {Bytes("abc\0def\n", 8), "next\n"}},
        {"NUL before the line end", Bytes("abc\0\n", 5), {Bytes("abc\0\n", 5)}},
        {"NUL ends the input", Bytes("abc\0", 4), {Bytes("abc\0", 4)}},
        {"NUL at byte 1024", x1023 + Bytes("\0tail\n", 6), {x1023 + Bytes("\0", 1), "tail\n"}},
        {"NUL opens the second piece", x1024 + Bytes("\0tail\n", 6),
         {x1024, Bytes("\0tail\n", 6)}},
        {"CR alone", "a\rb\nend\r", {"a\rb\n", "end\r"}},
        {"CR before CR LF", "a\r\r\nb\n", {"a\r\n", "b\n"}},
        {"CR LF ending at byte 1024", x1023 + "\r\nnext\n", {x1023 + "\n", "next\n"}},
        {"CR LF across the 1024 boundary", x1024 + "\r\nnext\n", {x1024, "\n", "next\n"}},
        {"CR at byte 1024 before other text", x1023 + "\ry\n", {x1023 + "\r", "y\n"}},
        {"invalid UTF-8", "\xff\xfe bad \xc3\x28 \xed\xa0\x80\n", {"\xff\xfe bad \xc3\x28 \xed\xa0\x80\n"}},
        {"1 MB line without a line end", std::string(1 << 20, 'z'), mega},
    };
}

// The bytes a text-mode stream stores for `text`: each line feed as CR LF.
inline std::string Stored(const std::string &text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
