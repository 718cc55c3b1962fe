/* The floor the recorder is measured against: for every line read, only
 * the work its log is specified to take, done plainly with the C runtime.
 * A size check (open for append, seek to the end, query the size, close),
 * an append of the stamped record (open for append, seek to the end,
 * write, close), then the echo, flushed. No rotation, lock or forwarding.
 *
 *     recorder_floor LOG < lines
 */
#include <io.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <windows.h>

static int SizeCheck(const char *path, long long *size) {
    FILE *f = fopen(path, "a");
    if (!f) return 0;
    fseek(f, 0, SEEK_END);
    *size = _filelengthi64(_fileno(f));
    fclose(f);
    return 1;
}

static int Append(const char *path, const char *record, size_t length) {
    FILE *f = fopen(path, "a");
    if (!f) return 0;
    fseek(f, 0, SEEK_END);
    size_t written = fwrite(record, 1, length, f);
    return (fclose(f) == 0) & (written == length);
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fputs("usage: recorder_floor LOG < lines\n", stderr);
        return 2;
    }
    static char line[4096], record[4200];
    char stamp[24];
    unsigned long pid = GetCurrentProcessId();
    long long size = 0;
    while (fgets(line, sizeof line, stdin)) {
        time_t now = time(NULL);
        strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", localtime(&now));
        int n = snprintf(record, sizeof record, "%s %08lu %s", stamp, pid, line);
        if (n < 0 || !SizeCheck(argv[1], &size) || !Append(argv[1], record, (size_t)n)) return 1;
        fwrite(record, 1, (size_t)n, stdout);
        fflush(stdout);
    }
    return 0;
}
