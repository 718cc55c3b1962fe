// The recorder's host when it runs as a program: the real standard streams,
// environment, clock, process number and event log.
#pragma once

#include "wendle_main.h"

// Also puts standard input in binary mode (the recorder reads every byte
// and turns CR LF into LF itself) and standard output in text mode (the
// echo stores line feeds as CR LF), whatever the starting host set up, and
// installs the console event handler.
WendleHost ProcessHost();
