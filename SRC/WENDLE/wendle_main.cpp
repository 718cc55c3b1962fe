// The recorder: settles its settings, then records its standard input line
// by line until it ends.
#include "wendle_main.h"

#include <cstring>

#include "version_record.h"
#include "wendle_forward.h"
#include "wendle_lock.h"
#include "wendle_messages.h"
#include "wendle_reader.h"

extern const VersionRecord WendleVersion;
VERSION_RECORD_KEEP const VersionRecord WendleVersion = {
    "VRKVER",
    "K-REED WENDLE",
    "V2.9.C.0",
    "",
    "console log recorder - all rights reserved",
    "SRC/WENDLE/wendle_main.cpp",
    __DATE__,
    __TIME__,
};

namespace {

// The text handed to the event log, whose texts end at a NUL: each NUL of
// the piece shows as "^@", so that the rest of the piece is forwarded too.
void ForwardText(const char *piece, int length, char (&text)[2 * WENDLE_LINE_MAX + 1]) {
    int n = 0;
    for (int i = 0; i < length; ++i) {
        if (piece[i] == '\0') {
            text[n++] = '^';
            text[n++] = '@';
        } else {
            text[n++] = piece[i];
        }
    }
    text[n] = '\0';
}

// Prefix and piece; their total length.
int FormRecord(const WendleHost &host, const char *piece, int length,
               char (&record)[WENDLE_RECORD_FIELD]) {
    char prefix[WENDLE_PREFIX_FIELD];
    int at = 0;
    if (FormPrefix(prefix, host.clock(host.clockContext), host.processId)) {
        at = int(strlen(prefix));
        memcpy(record, prefix, size_t(at));
    }
    memcpy(record + at, piece, size_t(length));
    record[at + length] = '\0';
    return at + length;
}

// One piece: forwarded, echoed and appended. The success of the append.
bool RecordPiece(const WendleHost &host, WendleLog &log, const char *piece, int length) {
    const WendleSettings &settings = *log.settings;
    FILE *out = log.out;
    char record[WENDLE_RECORD_FIELD];
    int recordLength = FormRecord(host, piece, length, record);

    // The event log may be slow: never while holding the lock. The line is
    // matched as it is reported, so a NUL among the identifier's characters
    // is its "^@" there too.
    if (settings.eLogList.entries) {
        char text[2 * WENDLE_LINE_MAX + 1];
        const char *line = piece; // NUL-terminated after its length
        if (memchr(piece, '\0', size_t(length))) {
            ForwardText(piece, length, text);
            line = text;
        }
        if (ForwardMatches(settings.eLogList, line)) {
            const WendleEventSink events = host.events.report ? host.events : SystemEventLog();
            ForwardReport(line, events, out);
        }
    }

    if (settings.stdTime) fwrite(record, 1, size_t(recordLength), out);
    else fwrite(piece, 1, size_t(length), out);
    fflush(out);

    // A failed wait still handles the line, without the lock; only a lock
    // taken is released.
    bool locked = SharedLock(*log.shared, out);
    if (RotationDue(log, host.clock(host.clockContext))) Rotate(log, host.clock(host.clockContext));
    bool appended = AppendRecord(log, record, size_t(recordLength));
    if (locked) SharedUnlock(*log.shared, out);
    return appended;
}

// Returns the success of the last append; a read error is a failure.
bool RecordLines(const WendleHost &host, WendleLog &log) {
    bool lastResult = true;
    WendleReader reader;
    reader.read = ReadStream;
    reader.context = host.in;
    char piece[WENDLE_LINE_MAX + 1];
    for (;;) {
        int length = ReadPiece(reader, piece);
        if (length == 0) return lastResult;
        if (length < 0) {
            fprintf(log.out, wdl::WDL011E, reader.error);
            fflush(log.out);
            return false;
        }
        // The host may end the run between two pieces, never inside one.
        if (host.guard) host.guard(host.guardContext, true);
        lastResult = RecordPiece(host, log, piece, length);
        if (host.guard) host.guard(host.guardContext, false);
    }
}

} // namespace

int WendleMain(int argc, const char *const *argv, const WendleHost &host) {
    FILE *out = host.out;
    const char *programName = argc > 0 && argv[0] ? argv[0] : "";

    // Help comes before anything is read or checked, the environment included.
    for (int i = 1; i < argc; ++i)
        if (IsHelpRequest(argv[i])) {
            PrintHelp(out, programName);
            return WENDLE_EXIT_OK;
        }

    WendleSettings settings;
    LoadDefaults(settings);
    ReadEnvironment(settings, host.getEnv, host.envContext, out);
    if (!ReadArguments(settings, argc, argv, out)) {
        FreeSettings(settings);
        PrintHelp(out, programName);
        return WENDLE_EXIT_ARGV;
    }

    // Without a lock key each recorder keeps its own rotation time, counted
    // from its start; with one, recorders of that key share it.
    WendleShared shared;
    WendleLog log{&settings, out, 0, &shared};
    bool lastResult = SharedSetUp(shared, settings.lockKey, host.clock, host.clockContext,
                                  log.lastRotation, out);
    if (lastResult) lastResult = RecordLines(host, log);
    SharedRelease(shared);
    FreeSettings(settings);
    fflush(out);
    return lastResult ? WENDLE_EXIT_OK : WENDLE_EXIT_FAILED;
}
