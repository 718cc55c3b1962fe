// The console's control events. The recorder shares its console with the
// program it records: Ctrl-C and Ctrl-Break reach both, and the producer's
// end of the pipe closes when it stops, which ends the recording with every
// line it wrote. So those two are ignored. Closing the console, logging off
// or shutting down ends the recorder after the piece in hand, with the
// failure exit code.
#pragma once

enum class ConsoleAction {
    Ignore,        // go on until the input ends
    EndAfterPiece, // finish the piece in hand, then exit with failure
    PassOn,        // not ours: the next handler decides
};

ConsoleAction ActionOf(unsigned long event);

// Installs the handler; `exitProcess` ends the process, `park` holds the
// main loop once the end was asked for (null: for good). Tests pass their
// own.
void InstallConsoleHandler(void (*exitProcess)(unsigned code), void (*park)() = nullptr);

// The piece guard of WendleHost: held while a piece is handled. Released
// after the end was asked for, it parks the main loop, so that no further
// input is read.
void GuardPiece(void *context, bool held);

// The handler as the system calls it (tests call it directly): nonzero
// when the event was handled.
int ConsoleEvent(unsigned long event);
