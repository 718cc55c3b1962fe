// The forwarding list read from any file, and any recorded lines matched
// against it and reported: every entry is a pattern of 1 to 8 characters
// without blanks, and nothing reads or writes out of bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "wendle_forward.h"
#include "wendle_log.h"

namespace {

void Check(bool holds) {
    if (!holds) abort();
}

bool Count(void *context, unsigned short type, unsigned short, unsigned long id, const char *,
           unsigned long *) {
    Check(id < 1000 && (type == 1 || type == 2 || type == 4));
    ++*static_cast<int *>(context);
    return true;
}

// One list file for the whole run, written anew for each input.
const char *ListPath() {
    static char path[] = "/tmp/fuzz_forward_list_XXXXXX";
    static bool made = false;
    if (!made) {
        int fd = mkstemp(path);
        Check(fd >= 0);
        close(fd);
        made = true;
    }
    return path;
}

} // namespace

// The list's text, then a 0xFF byte, then the lines to match, each ended by
// a line feed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *text = reinterpret_cast<const char *>(data);
    const char *split = static_cast<const char *>(memchr(text, 0xff, size));
    size_t listSize = split ? size_t(split - text) : size;
    FILE *list = fopen(ListPath(), "wb");
    Check(list != nullptr);
    fwrite(text, 1, listSize, list);
    fclose(list);

    static FILE *out = fopen("/dev/null", "w");
    ForwardList patterns{nullptr, 0, 0};
    Check(ForwardLoad(patterns, ListPath(), out));
    for (int i = 0; i < patterns.count; ++i) {
        size_t n = strnlen(patterns.entries[i], WENDLE_PATTERN_MAX + 1);
        Check(n >= 1 && n <= size_t(WENDLE_PATTERN_MAX));
        Check(strpbrk(patterns.entries[i], " \t") == nullptr);
    }

    int reported = 0;
    WendleEventSink sink{Count, &reported};
    const char *at = split ? split + 1 : text + size, *end = text + size;
    while (at < end) {
        const char *lineEnd = static_cast<const char *>(memchr(at, '\n', size_t(end - at)));
        size_t n = lineEnd ? size_t(lineEnd - at) + 1 : size_t(end - at);
        if (n > size_t(WENDLE_LINE_MAX)) n = WENDLE_LINE_MAX;
        std::string line(at, n);
        if (ForwardMatches(patterns, line.c_str())) ForwardReport(line.c_str(), sink, out);
        at += n;
    }
    ForwardFree(patterns);
    return 0;
}
