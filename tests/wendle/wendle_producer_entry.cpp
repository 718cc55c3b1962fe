// Plays the program that a recorder records: starts wendle.exe (beside
// itself) on its own console, writes numbered lines to it for about a
// second while it sends that console a Ctrl-C and a Ctrl-Break, then ends
// the input and waits for the recorder.
//   wendle_producer RESULT_FILE
// RESULT_FILE gets one line: the recorder's process number and exit code,
// the lines written, which events this process saw, and whether the
// system sent the Ctrl-Break at all.
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

volatile LONG seen[2];

BOOL WINAPI CountEvent(DWORD event) {
    if (event > CTRL_BREAK_EVENT) return FALSE;
    InterlockedIncrement(&seen[event]);
    return TRUE;
}

std::string BesideMe(const char *name) {
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string s(self, n);
    return s.substr(0, s.find_last_of("\\/") + 1) + name;
}

void WaitForEcho(const char *path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    for (int i = 0; i < 3000; ++i) {
        if (GetFileAttributesExA(path, GetFileExInfoStandard, &data) && data.nFileSizeLow > 0)
            return;
        Sleep(10);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    SetConsoleCtrlHandler(CountEvent, TRUE);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE inRead, inWrite;
    HANDLE echo = CreateFileA("echo.txt", GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, 0, nullptr);
    if (echo == INVALID_HANDLE_VALUE || !CreatePipe(&inRead, &inWrite, &inherit, 0)) return 3;
    SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = inRead;
    si.hStdOutput = echo;
    si.hStdError = echo;
    PROCESS_INFORMATION pi{};
    std::string exe = BesideMe("wendle.exe");
    char command[] = "wendle STDTIME=NO";
    if (!CreateProcessA(exe.c_str(), command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
        return 4;
    CloseHandle(inRead);
    CloseHandle(echo);

    int lines = 0;
    BOOL breakSent = FALSE;
    for (; lines < 50; ++lines) {
        char line[32];
        int n = snprintf(line, sizeof line, "line %d\n", lines);
        DWORD wrote = 0;
        if (!WriteFile(inWrite, line, DWORD(n), &wrote, nullptr) || wrote != DWORD(n)) break;
        // The events come only once the recorder is up: a first line echoed.
        if (lines == 0) WaitForEcho("echo.txt");
        if (lines == 10) GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        if (lines == 30) breakSent = GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0);
        Sleep(20);
    }
    CloseHandle(inWrite);
    WaitForSingleObject(pi.hProcess, 30000);
    DWORD code = 259;
    GetExitCodeProcess(pi.hProcess, &code);

    FILE *result = fopen(argv[1], "w");
    if (!result) return 5;
    fprintf(result, "pid=%lu exit=%lu lines=%d ctrlc=%ld ctrlbreak=%ld breaksent=%d\n",
            pi.dwProcessId, code, lines, seen[CTRL_C_EVENT], seen[CTRL_BREAK_EVENT],
            breakSent ? 1 : 0);
    fclose(result);
    return 0;
}
