#include "wendle_console.h"

#include <cstdio>
#include <windows.h>

#include "wendle_settings.h"

namespace {

CRITICAL_SECTION pieceGuard;
void (*exitWith)(unsigned) = nullptr;

BOOL WINAPI SystemHandler(DWORD event) { return ConsoleEvent(event); }

} // namespace

ConsoleAction ActionOf(unsigned long event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: return ConsoleAction::Ignore;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return ConsoleAction::EndAfterPiece;
    default: return ConsoleAction::PassOn;
    }
}

void InstallConsoleHandler(void (*exitProcess)(unsigned code)) {
    static bool made = false;
    if (!made) InitializeCriticalSection(&pieceGuard);
    made = true;
    exitWith = exitProcess;
    SetConsoleCtrlHandler(SystemHandler, TRUE);
}

void GuardPiece(void *, bool held) {
    if (held) EnterCriticalSection(&pieceGuard);
    else LeaveCriticalSection(&pieceGuard);
}

int ConsoleEvent(unsigned long event) {
    switch (ActionOf(event)) {
    case ConsoleAction::Ignore: return TRUE;
    case ConsoleAction::EndAfterPiece:
        // The handler runs on a thread of its own: the main thread finishes
        // the piece it handles (echo, lock, append, unlock) before this
        // returns, and reads no other.
        EnterCriticalSection(&pieceGuard);
        fflush(stdout);
        exitWith(WENDLE_EXIT_FAILED);
        LeaveCriticalSection(&pieceGuard);
        return TRUE;
    default: return FALSE;
    }
}
