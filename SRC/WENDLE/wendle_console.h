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

// Installs the handler and the guard it waits on; `exitProcess` ends the
// process (tests pass their own).
void InstallConsoleHandler(void (*exitProcess)(unsigned code));

// The piece guard of WendleHost: held while a piece is handled.
void GuardPiece(void *context, bool held);

// The handler as the system calls it (tests call it directly): nonzero
// when the event was handled.
int ConsoleEvent(unsigned long event);
