// The real wendle.exe fed bytes that text-mode reading would lose, and a
// standard input it cannot read.
#include <cstdint>
#include <regex>
#include <windows.h>

#include <gtest/gtest.h>

#include "wendle_bad_input_cases.h"
#include "wendle_test_support.h"

namespace {

// Why `log` is not the records of `pieces` from process `pid`, or "".
std::string LogMismatch(const std::string &log, const std::vector<std::string> &pieces,
                        unsigned long pid) {
    char number[16];
    snprintf(number, sizeof number, "%08lu ", pid);
    const std::regex stamp(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d )");
    size_t at = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string prefix = log.substr(at, 29), text = Stored(pieces[i]);
        if (!std::regex_match(prefix.substr(0, 20), stamp) || prefix.substr(20) != number)
            return "record " + std::to_string(i) + " has no prefix: " + prefix;
        if (log.compare(at + 29, text.size(), text) != 0)
            return "record " + std::to_string(i) + " differs";
        at += 29 + text.size();
    }
    return at == log.size() ? "" : "the log goes on after the last record";
}

TEST(WendleInputBlackBox, BadInputTableKeepsEveryByteInLogAndEcho) {
    for (const BadInputCase &c : BadInputCases()) {
        TempDir dir;
        WendleRun run = RunWendle({"STDTIME=NO"}, {}, c.input, dir.path());
        std::string echo;
        for (const std::string &p : c.pieces) echo += p;
        EXPECT_EQ(run.exitCode, 0) << c.name;
        EXPECT_TRUE(run.output == Stored(echo)) << c.name;
        EXPECT_EQ(LogMismatch(ReadBytes(dir / "VRKcons.log"), c.pieces, run.processId), "")
            << c.name;
    }
}

// Standard inputs no read can succeed on.
HANDLE DirectoryHandle(const std::string &path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

TEST(WendleInputBlackBox, UnreadableInputGivesWdl011eAndExit12) {
    struct Case {
        const char *name;
        HANDLE input;
        HANDLE keep; // closed after the run
    };
    TempDir dir;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE writeOnlyRead, writeOnly;
    ASSERT_TRUE(CreatePipe(&writeOnlyRead, &writeOnly, &inherit, 0));
    HANDLE folder = DirectoryHandle(dir.path());
    ASSERT_NE(folder, INVALID_HANDLE_VALUE);
    Case cases[] = {
        {"a directory", folder, folder},
        // A closed handle's value could be given to another handle in the
        // child; no process of a test opens thousands of handles.
        {"a handle that is not open", HANDLE(uintptr_t(0x3ffc)), nullptr},
        {"none", INVALID_HANDLE_VALUE, nullptr},
        {"the write end of a pipe", writeOnly, writeOnly},
    };
    for (const Case &c : cases) {
        WendleChild child = StartWendle({}, {}, dir.path(), "wendle.exe", c.input);
        ASSERT_NE(child.process, nullptr) << c.name;
        std::string output;
        EXPECT_EQ(FinishWendle(child, output), 12) << c.name;
        EXPECT_TRUE(std::regex_match(output, std::regex(R"(WDL011E READ FAILED\(errno=\d+\)\r\n)")))
            << c.name << ": " << output;
        EXPECT_FALSE(FileExists(dir / "VRKcons.log")) << c.name;
        if (c.keep) CloseHandle(c.keep);
    }
    CloseHandle(writeOnlyRead);
}


// A producer that shares a console of its own with the recorder sends it
// Ctrl-C and Ctrl-Break while it writes: the recorder keeps every line.
TEST(WendleInputBlackBox, CtrlCAndCtrlBreakLeaveTheRecordingRunning) {
    TempDir dir;
    WendleChild producer = StartWendle({dir / "result.txt"}, {}, dir.path(),
                                       "wendle_producer.exe", nullptr, CREATE_NEW_CONSOLE);
    ASSERT_NE(producer.process, nullptr);
    std::string output;
    ASSERT_EQ(FinishWendle(producer, output), 0) << output;
    unsigned long pid = 0, code = 0;
    int lines = 0, ctrlC = 0, ctrlBreak = 0, breakSent = 0;
    std::string result = ReadBytes(dir / "result.txt");
    ASSERT_EQ(sscanf(result.c_str(), "pid=%lu exit=%lu lines=%d ctrlc=%d ctrlbreak=%d breaksent=%d",
                     &pid, &code, &lines, &ctrlC, &ctrlBreak, &breakSent),
              6)
        << result;
    EXPECT_EQ(lines, 50);
    EXPECT_EQ(ctrlC, 1) << "Ctrl-C never reached the console";
    // Some systems cannot send Ctrl-Break to a whole console; where it was
    // sent, the producer saw it too.
    EXPECT_EQ(ctrlBreak, breakSent);
    if (!breakSent) printf("note: this system did not send the Ctrl-Break\n");
    EXPECT_EQ(code, 0u);
    std::vector<std::string> pieces;
    for (int i = 0; i < lines; ++i) pieces.push_back("line " + std::to_string(i) + "\n");
    std::string echo;
    for (const std::string &p : pieces) echo += p;
    EXPECT_EQ(ReadBytes(dir / "echo.txt"), Stored(echo));
    EXPECT_EQ(LogMismatch(ReadBytes(dir / "VRKcons.log"), pieces, pid), "");
}

} // namespace
