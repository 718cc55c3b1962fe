// Forwarding list, identifier matching and the event of a forwarded line.
#include "wendle_forward.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "wendle_messages.h"

namespace {

// Countdown set by ForwardFailAt. While it is positive, each NewEntries call lowers it, and the
// call that brings it to zero returns null. With failAt 2, the first allocation succeeds, the
// second fails, and later ones succeed again.
int failAt = 0;

// calloc zeroes every entry, so a pattern copied in later without its terminator still ends at the
// ninth byte.
WendlePattern *NewEntries(int capacity) {
    if (failAt > 0 && --failAt == 0) return nullptr;
    return static_cast<WendlePattern *>(calloc(size_t(capacity), sizeof(WendlePattern)));
}

void Say(FILE *out, const char *text) {
    fputs(text, out);
    fflush(out);
}

// Drops every space and tab, not only leading ones, so "WDL 010E" becomes the pattern "WDL010E".
// The line feed stays for strcspn below.
void RemoveBlanks(char *text) {
    char *to = text;
    for (const char *from = text; *from; ++from)
        if (*from != ' ' && *from != '\t') *to++ = *from;
    *to = '\0';
}

// Runs after blanks are removed, so a line of only blanks and a line feed counts as a comment
// here.
bool IsComment(const char *text) { return *text == '\n' || *text == '#' || *text == '/'; }

// Room for one more entry, grown by a fixed step.
bool MakeRoom(ForwardList &list) {
    // With count 100 and capacity 100, a block of 200 is made, the 100 entries are copied and the
    // old block is freed. On failure the old block stays in the list for the caller to free.
    if (list.count < list.capacity) return true;
    WendlePattern *grown = NewEntries(list.capacity + WENDLE_FORWARD_GROWTH);
    if (!grown) return false;
    memcpy(grown, list.entries, sizeof(WendlePattern) * size_t(list.count));
    free(list.entries);
    list.entries = grown;
    list.capacity += WENDLE_FORWARD_GROWTH;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only a blank shortens the identifier: a line feed in 8th place is part of
// it, as any other character is.
bool EndsIdentifier(char c) { return c == ' '; }

} // namespace

void ForwardFailAt(int nth) { failAt = nth; }

void ForwardFree(ForwardList &list) {
    free(list.entries);
    list = ForwardList{nullptr, 0, 0};
}

bool ForwardLoad(ForwardList &list, const char *path, FILE *out) {
    // The old list goes first, so every failing return below leaves list with null entries, and
    // nothing is forwarded.
    ForwardFree(list);
    ForwardList loaded{NewEntries(WENDLE_FORWARD_GROWTH), 0, WENDLE_FORWARD_GROWTH};
    if (!loaded.entries) {
        Say(out, wdl::WDL015E);
        return false;
    }
    FILE *f = fopen(path, "r");
    if (!f) {
        fprintf(out, wdl::WDL016E, errno);
        fflush(out);
        ForwardFree(loaded);
        return false;
    }
    // A longer line comes in several pieces, each taken as a line of its own.
    char piece[WENDLE_LIST_PIECE + 1];
    while (fgets(piece, sizeof piece, f)) {
        RemoveBlanks(piece);
        if (IsComment(piece)) continue;
        if (!MakeRoom(loaded)) {
            Say(out, wdl::WDL015E);
            fclose(f);
            ForwardFree(loaded);
            return false;
        }
        // The pattern is the text before the line feed, cut to 8 characters: "WDL010E9X" is kept
        // as "WDL010E9".
        size_t length = strcspn(piece, "\n");
        if (length > size_t(WENDLE_PATTERN_MAX)) length = WENDLE_PATTERN_MAX;
        // Left empty only by a piece with no line feed and nothing after blank removal, such as a
        // tail of blanks.
        if (length == 0) continue;
        memcpy(loaded.entries[loaded.count++], piece, length);
    }
    fclose(f);
    list = loaded;
    return true;
}

int IdentifierLength(const char *line) {
    size_t n = strnlen(line, WENDLE_PATTERN_MAX);
    if (n < size_t(WENDLE_PATTERN_MAX)) return int(n); // a shorter line whole
    // "WDL010E INVALID" has a blank in 8th place and yields 7 ("WDL010E"); "ABCD123X..." yields 8.
    return EndsIdentifier(line[WENDLE_PATTERN_MAX - 1]) ? WENDLE_PATTERN_MAX - 1
                                                        : WENDLE_PATTERN_MAX;
}

// At a '*', the rest of the pattern is tried at every position from here to the identifier's end.
// "WDL0*E" against "WDL010E" tries "E" on "10E", then "0E", then "E", which matches. At the
// identifier's end a '*' matches nothing and is skipped.
bool PatternMatches(const char *pattern, const char *identifier) {
    for (const char *p = pattern; *p; ++p) {
        if (*p == '*') {
            if (!*identifier) continue;
            for (;; ++identifier) {
                if (PatternMatches(p + 1, identifier)) return true;
                if (!*identifier) return false;
            }
        }
        if (!*identifier || (*p != '?' && *p != *identifier)) return false;
        ++identifier;
    }
    return !*identifier;
}

bool ForwardMatches(const ForwardList &list, const char *line) {
    if (!list.entries) return false;
    // Zeroed, so the at most 8 copied characters are terminated.
    char identifier[WENDLE_PATTERN_MAX + 1] = {};
    memcpy(identifier, line, size_t(IdentifierLength(line)));
    for (int i = 0; i < list.count; ++i)
        if (PatternMatches(list.entries[i], identifier)) return true;
    return false;
}

bool ForwardReport(const char *line, const WendleEventSink &sink, FILE *out) {
    // A line of fewer than 8 characters has no identifier to report and is passed over with
    // success.
    if (strnlen(line, WENDLE_PATTERN_MAX) < size_t(WENDLE_PATTERN_MAX)) return true;
    // "WDL010E ..." has its digits from the 4th character, "ABCD123X..."
    // from the 5th.
    const char *digits = IdentifierLength(line) == WENDLE_PATTERN_MAX - 1 ? line + 3 : line + 4;
    // "WDL010E ..." gives digits "010", id 10 and severity 'E'. Any non-digit among the three
    // means the line is not reported.
    if (!IsDigit(digits[0]) || !IsDigit(digits[1]) || !IsDigit(digits[2])) return true;
    unsigned long id = (unsigned long)((digits[0] - '0') * 100 + (digits[1] - '0') * 10 +
                                       (digits[2] - '0'));
    char severity = digits[3];
    // Only 'E' and 'W' are recognised; "ABCD123X" reports as information.
    unsigned short type = severity == 'E'   ? WENDLE_EVENT_ERROR
                          : severity == 'W' ? WENDLE_EVENT_WARNING
                                            : WENDLE_EVENT_INFORMATION;
    unsigned long error = 0;
    if (sink.report(sink.context, type, WENDLE_EVENT_CATEGORY, id, line, &error)) return true;
    fprintf(out, wdl::WDL022E, int(error));
    fflush(out);
    return false;
}
