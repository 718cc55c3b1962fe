#include "wendle_console.h"

#include <atomic>
#include <cstdio>
#include <windows.h>

#include "wendle_settings.h"

namespace {

// Where the main loop is: waiting for input (nothing in hand), handling a
// piece, or stopped for good once it saw the end asked for.
enum LoopState : int { kReading, kHandling, kStopped };

std::atomic<int> loopState{kReading};
std::atomic<bool> ending{false};
void (*exitWith)(unsigned) = nullptr;
void (*parkLoop)() = nullptr;

// The system gives a handler of these events about five seconds before it
// ends the process itself; a piece that takes longer (a lock another
// process never gives back) is given up rather than the exit code.
constexpr DWORD kPieceWaitMs = 4000;
constexpr DWORD kPollMs = 5;

BOOL WINAPI SystemHandler(DWORD event) { return ConsoleEvent(event); }

void ParkForever() { Sleep(INFINITE); }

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

void InstallConsoleHandler(void (*exitProcess)(unsigned code), void (*park)()) {
    exitWith = exitProcess;
    parkLoop = park ? park : ParkForever;
    ending = false;
    loopState = kReading;
    SetConsoleCtrlHandler(SystemHandler, TRUE);
}

void GuardPiece(void *, bool held) {
    if (held) {
        loopState = kHandling;
        return;
    }
    // Once the end is asked for, the loop reads nothing more: the handler
    // ends the process.
    if (ending) {
        loopState = kStopped;
        parkLoop();
        return;
    }
    loopState = kReading;
}

int ConsoleEvent(unsigned long event) {
    switch (ActionOf(event)) {
    case ConsoleAction::Ignore: return TRUE;
    case ConsoleAction::EndAfterPiece: {
        // The handler runs on a thread of its own. A loop waiting for input
        // has nothing in hand; a loop handling a piece finishes it (echo,
        // lock, append, unlock) and then stops, so the wait ends.
        ending = true;
        for (DWORD waited = 0; loopState == kHandling && waited < kPieceWaitMs; waited += kPollMs)
            Sleep(kPollMs);
        fflush(stdout);
        exitWith(WENDLE_EXIT_FAILED);
        return TRUE;
    }
    default: return FALSE;
    }
}
