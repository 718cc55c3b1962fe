// The settings read from any environment values and any arguments: what is
// accepted stays in its range, and nothing reads or writes out of bounds.
// Forwarding lists are left out: their values name files to open.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wendle_settings.h"

namespace {

void Check(bool holds) {
    if (!holds) abort();
}

const char *const NAMES[] = {"WENDLE_LOGFILE", "WENDLE_LOGSIZE", "WENDLE_LOGTIME",
                             "WENDLE_ROTATE",  "WENDLE_LOCKKEY", "WENDLE_STDTIME"};

bool FromValues(void *context, const char *name, std::string &value) {
    auto &values = *static_cast<std::vector<std::string> *>(context);
    for (size_t i = 0; i < values.size() && i < sizeof NAMES / sizeof *NAMES; ++i)
        if (!strcmp(name, NAMES[i])) {
            value = values[i];
            return true;
        }
    return false;
}

std::vector<std::string> Split(const std::string &text, char at) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t to; (to = text.find(at, from)) != std::string::npos; from = to + 1)
        parts.push_back(text.substr(from, to - from));
    parts.push_back(text.substr(from));
    return parts;
}

} // namespace

// Environment values in the order of NAMES, each ended by a line feed, then
// a NUL, then the arguments, each ended by a line feed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    size_t nul = text.find('\0');
    std::vector<std::string> values = Split(text.substr(0, nul), '\n');
    std::vector<std::string> args =
        nul == std::string::npos ? std::vector<std::string>{} : Split(text.substr(nul + 1), '\n');
    std::vector<const char *> argv{"wendle"};
    for (const std::string &a : args)
        if (a.find("ELOGFIL") == std::string::npos) argv.push_back(a.c_str());

    static FILE *out = fopen("/dev/null", "w");
    WendleSettings s;
    LoadDefaults(s);
    ReadEnvironment(s, FromValues, &values, out);
    ReadArguments(s, int(argv.size()), argv.data(), out);
    for (const char *a : argv) IsHelpRequest(a);
    Check(strnlen(s.logFile, sizeof s.logFile) < sizeof s.logFile);
    Check(s.logSize >= 1 << 20 && s.logSize <= 2000 << 20 && s.logSize % (1 << 20) == 0);
    Check(s.logTime >= 1 && s.logTime <= 44640);
    Check(s.rotate >= 1 && s.rotate <= 9);
    Check(s.eLogFil[0] == '\0' && s.eLogList.entries == nullptr);
    FreeSettings(s);
    return 0;
}
