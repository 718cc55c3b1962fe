/* The floor the recorder is measured against: for every line read, only
 * the work its log is specified to take, straight on the platform's file
 * services. A size check (open for append, seek to the end, query the
 * size, close), an append of the stamped record with its line feed stored
 * as CR LF (open for append, seek to the end, write, close), then the echo.
 * No rotation, lock or forwarding; the same log and echo bytes as the
 * recorder's.
 *
 *     recorder_floor LOG < lines
 */
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <windows.h>

static HANDLE OpenForAppend(const char *path) {
    HANDLE f = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE) return NULL;
    LARGE_INTEGER zero = {0};
    SetFilePointerEx(f, zero, NULL, FILE_END);
    return f;
}

static int SizeCheck(const char *path, LARGE_INTEGER *size) {
    HANDLE f = OpenForAppend(path);
    if (!f) return 0;
    BOOL ok = GetFileSizeEx(f, size);
    CloseHandle(f);
    return ok != 0;
}

static int Append(const char *path, const char *record, DWORD length) {
    HANDLE f = OpenForAppend(path);
    if (!f) return 0;
    DWORD written = 0;
    BOOL ok = WriteFile(f, record, length, &written, NULL);
    return CloseHandle(f) && ok && written == length;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fputs("usage: recorder_floor LOG < lines\n", stderr);
        return 2;
    }
    static char line[1025], record[1100];
    char stamp[24];
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE);
    static char buffer[65536];
    DWORD have = 0, at = 0, got = 0;
    unsigned long pid = GetCurrentProcessId();
    LARGE_INTEGER size;
    for (;;) {
        /* One line from a buffer the input is read into in large pieces. */
        DWORD n = 0;
        int ended = 0;
        while (n < sizeof line - 1) {
            if (at == have) {
                if (!ReadFile(in, buffer, sizeof buffer, &got, NULL) || got == 0) { ended = 1; break; }
                have = got;
                at = 0;
            }
            char c = buffer[at++];
            line[n++] = c;
            if (c == '\n') break;
        }
        if (n == 0 && ended) break;
        line[n] = '\0';
        time_t now = time(NULL);
        strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", localtime(&now));
        int length = snprintf(record, sizeof record - 1, "%s %08lu %s", stamp, pid, line);
        if (length < 0 || !SizeCheck(argv[1], &size)) return 1;
        /* Stored and echoed in text mode: the line feed as CR LF. */
        DWORD stored = (DWORD)length;
        if (stored && record[stored - 1] == '\n') {
            record[stored - 1] = '\r';
            record[stored++] = '\n';
        }
        if (!Append(argv[1], record, stored)) return 1;
        DWORD echoed = 0;
        WriteFile(out, record, stored, &echoed, NULL);
        if (ended) break;
    }
    return 0;
}
