/*
 * Runs WendleMain inside the test process against a host built from test parts. Input and output
 * are real files in the temp directory. Environment lookups read a map and count each request, and
 * the clock gives one time on its first reading and a second one afterwards. The event sink either
 * keeps each event or fails with a set error. RunInProcess writes the input, opens both files,
 * passes "wendle" as argv[0], and reads the output back only after closing the file.
 */
#include "wendle_in_process.h"

#include <cstdio>
#include <ctime>

#include "wendle_main.h"

namespace {

struct EnvContext {
    const EnvVars *vars;
    int reads;
};

bool MapEnv(void *ctx, const char *name, std::string &value) {
    EnvContext &e = *static_cast<EnvContext *>(ctx);
    // Names that are absent are counted too, since envReads reports every lookup.
    ++e.reads;
    auto it = e.vars->find(name);
    if (it == e.vars->end()) return false;
    value = it->second;
    return true;
}

struct ClockContext {
    WendleTime start, later;
    int reads;
};

WendleTime TestClock(void *ctx) {
    ClockContext &c = *static_cast<ClockContext *>(ctx);
    // Only the first reading gets `start`. Every later one gets `later`, which RunInProcess sets
    // to `start` when no after-start time is passed (-2).
    return c.reads++ == 0 ? c.start : c.later;
}

bool Keep(void *ctx, unsigned short type, unsigned short category, unsigned long id,
          const char *line, unsigned long *error) {
    EventCapture &c = *static_cast<EventCapture *>(ctx);
    // When an error is set, no event is kept and the error goes back through `error`.
    if (c.error) {
        *error = c.error;
        return false;
    }
    c.events.push_back(CapturedEvent{type, category, id, line});
    return true;
}

} // namespace

WendleEventSink EventCapture::sink() { return WendleEventSink{Keep, this}; }

InProcessRun RunInProcess(const TempDir &dir, const std::vector<std::string> &args,
                          const EnvVars &env, const std::string &input, WendleTime clock,
                          unsigned long processId, WendleTime clockAfterStart,
                          unsigned long eventError, const char *inputMode) {
    InProcessRun run;
    const std::string inPath = dir / "stdin.txt", outPath = dir / "stdout.txt";
    WriteBytes(inPath, input);
    FILE *in = fopen(inPath.c_str(), inputMode);
    // The output is opened in text mode, so the bytes read back are what a text-mode stream
    // stores.
    FILE *out = fopen(outPath.c_str(), "w");
    std::vector<const char *> argv{"wendle"};
    for (const std::string &a : args) argv.push_back(a.c_str());
    EnvContext e{&env, 0};
    ClockContext c{clock, clockAfterStart == -2 ? clock : clockAfterStart, 0};
    EventCapture events;
    events.error = eventError;
    WendleHost host{in, out, MapEnv, &e, TestClock, &c, processId, events.sink()};
    run.exitCode = WendleMain(int(argv.size()), argv.data(), host);
    run.events = events.events;
    fclose(in);
    // The output file must be closed before ReadBytes, so that buffered bytes reach the file.
    fclose(out);
    run.output = ReadBytes(outPath);
    run.envReads = e.reads;
    return run;
}

std::string LocalStamp(WendleTime t) {
    time_t tt = time_t(t);
    char s[32];
    // localtime applies the machine's time zone, as the record prefix does.
    strftime(s, sizeof s, "%Y/%m/%d %H:%M:%S", localtime(&tt));
    return s;
}
