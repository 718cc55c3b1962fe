// What the recorder makes of input that text-mode reading would lose, of a
// standard input it cannot read, and of the console's control events.
#include <atomic>
#include <thread>
#include <windows.h>

#include <gtest/gtest.h>

#include "wendle_bad_input_cases.h"
#include "wendle_console.h"
#include "wendle_in_process.h"
#include "wendle_log.h"

namespace {

// Records in this file are expected to carry the local stamp of clock time 1365141000 and process
// number 1234. The unreadable-input test passes these two values to RunInProcess explicitly; the
// other runs expect them without passing them.
const std::string PREFIX = LocalStamp(1365141000) + " 00001234 ";

TEST(WendleInput, BadInputTableKeepsEveryByteInLogAndEcho) {
    for (const BadInputCase &c : BadInputCases()) {
        TempDir dir;
        InProcessRun run = RunInProcess(dir, {"LOGFILE=" + (dir / "r.log")}, {}, c.input);
        std::string records;
        // Each piece in the shared table becomes one prefixed record, so the expected log is the
        // pieces joined, each behind the same prefix.
        for (const std::string &p : c.pieces) records += PREFIX + p;
        EXPECT_EQ(run.exitCode, 0) << c.name;
        // Compared as wholes, a failure would print a megabyte.
        EXPECT_TRUE(ReadBytes(dir / "r.log") == Stored(records)) << c.name;
        // The echo is expected to equal the log byte for byte because STDTIME is left on here. The
        // black-box run sets STDTIME=NO and expects the bare pieces instead.
        EXPECT_TRUE(run.output == Stored(records)) << c.name;
    }
}

TEST(WendleInput, ForwardedLineShowsEachNulAndKeepsTheRest) {
    TempDir dir;
    WriteBytes(dir / "list.txt", "A*E\n");
    // The explicit length 18 keeps both NULs, which a C string would stop at. The bytes are 7 for
    // the identifier, 1 space, then a, NUL, b, NUL and the line end (13), followed by "next\n"
    // (18).
    InProcessRun run = RunInProcess(
        dir, {"LOGFILE=" + (dir / "r.log"), "ELOGFIL=" + (dir / "list.txt")}, {},
        std::string("ABC123E a\0b\0\nnext\n", 18));
    // Only the first line is expected to raise an event; "next" raises none.
    ASSERT_EQ(run.events.size(), 1u);
    // The forwarded copy shows each NUL as ^@, while the log below keeps the 13 raw bytes of the
    // first line.
    EXPECT_EQ(run.events[0].line, "ABC123E a^@b^@\n");
    EXPECT_EQ(ReadBytes(dir / "r.log"),
              Stored(PREFIX + std::string("ABC123E a\0b\0\n", 13) + PREFIX + "next\n"));
}

// A NUL among the identifier's characters is matched as it is reported.
TEST(WendleInput, ALineIsMatchedAsItIsReported) {
    TempDir dir;
    // The list entry spells the NUL in the ^@ form the forwarded line uses, so matching is done on
    // the reported text.
    WriteBytes(dir / "list.txt", "A^@123E\nB*\n");
    // The literal is split right after \0 so the digits 1 and 2 are not read into an octal escape.
    // The length 12 covers the 9 bytes of "A", NUL, "123E x" and its line end, then "B", NUL and
    // its line end.
    InProcessRun run = RunInProcess(
        dir, {"LOGFILE=" + (dir / "r.log"), "ELOGFIL=" + (dir / "list.txt")}, {},
        std::string("A\0" "123E x\nB\0\n", 12));
    // The second line, B followed by a NUL, raises no event although the list holds "B*".
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0].line, "A^@123E x\n");
    EXPECT_EQ(run.events[0].id, 123u);
}

TEST(WendleInput, UnreadableInputGivesWdl011eAndExit12) {
    // Standard input open for writing only: every read fails.
    TempDir dir;
    InProcessRun run =
        RunInProcess(dir, {"LOGFILE=" + (dir / "r.log")}, {}, "", 1365141000, 1234, -2, 0,
                     "wb");
    EXPECT_EQ(run.exitCode, 12);
    // A stream opened "wb" cannot be read, and the C runtime reports EBADF, which is errno 9.
    EXPECT_EQ(run.output, "WDL011E READ FAILED(errno=9)\r\n");
    // Nothing was read, so no record was ever appended and the log file must not exist.
    EXPECT_FALSE(FileExists(dir / "r.log"));
}

TEST(WendleConsole, EachControlEventHasItsAction) {
    struct Case {
        unsigned long event;
        ConsoleAction action;
    } cases[] = {
        {CTRL_C_EVENT, ConsoleAction::Ignore},
        {CTRL_BREAK_EVENT, ConsoleAction::Ignore},
        {CTRL_CLOSE_EVENT, ConsoleAction::EndAfterPiece},
        {CTRL_LOGOFF_EVENT, ConsoleAction::EndAfterPiece},
        {CTRL_SHUTDOWN_EVENT, ConsoleAction::EndAfterPiece},
        {3, ConsoleAction::PassOn},
        {7, ConsoleAction::PassOn},
    };
    for (const Case &c : cases) EXPECT_EQ(ActionOf(c.event), c.action) << c.event;
}

// These are written by the callbacks given to InstallConsoleHandler, which the handler may call
// from another thread, so they are atomics.
std::atomic<bool> pieceDone{false};
std::atomic<int> exitSeen{-1};
std::atomic<bool> doneAtExit{false};
std::atomic<int> parked{0};

void RecordExit(unsigned code) {
    // The exit callback takes a snapshot of pieceDone, so a test can prove the exit came only
    // after the piece was marked finished.
    doneAtExit = pieceDone.load();
    exitSeen = int(code);
}

// Counts each call of the second callback, so tests can check how often the handler took that
// path: once after a close during a piece, never after Ctrl-C.
void CountPark() { ++parked; }

TEST(WendleConsole, CloseWaitsForThePieceInHandThenExitsWithFailure) {
    InstallConsoleHandler(RecordExit, CountPark);
    pieceDone = false;
    exitSeen = -1;
    // A piece is marked as in progress, so the close event that follows has to wait for it.
    GuardPiece(nullptr, true);
    // ConsoleEvent runs on its own thread because it is expected to block until GuardPiece ends
    // the piece. The 200 ms sleep gives a wrong early exit time to show up.
    std::thread handler([] { EXPECT_EQ(ConsoleEvent(CTRL_CLOSE_EVENT), TRUE); });
    Sleep(200);
    EXPECT_EQ(exitSeen.load(), -1) << "exited inside a piece";
    pieceDone = true;
    GuardPiece(nullptr, false); // the loop stops here: it reads no more
    handler.join();
    EXPECT_EQ(exitSeen.load(), 12);
    EXPECT_TRUE(doneAtExit.load());
    EXPECT_EQ(parked.load(), 1);
}

TEST(WendleConsole, CloseWhileWaitingForInputEndsAtOnce) {
    InstallConsoleHandler(RecordExit, CountPark);
    exitSeen = -1;
    GuardPiece(nullptr, true);
    GuardPiece(nullptr, false); // a piece done: waiting for the next
    // GetTickCount differences are unsigned, so the elapsed time stays correct across a wrap of
    // the counter. The bound of 1000 ms shows the handler did not wait, since no piece was in
    // hand.
    DWORD start = GetTickCount();
    EXPECT_EQ(ConsoleEvent(CTRL_LOGOFF_EVENT), TRUE);
    EXPECT_EQ(exitSeen.load(), 12);
    EXPECT_LT(GetTickCount() - start, 1000u);
}

TEST(WendleConsole, CtrlCAndCtrlBreakEndNothing) {
    InstallConsoleHandler(RecordExit, CountPark);
    exitSeen = -1;
    parked = 0;
    EXPECT_EQ(ConsoleEvent(CTRL_C_EVENT), TRUE);
    EXPECT_EQ(ConsoleEvent(CTRL_BREAK_EVENT), TRUE);
    // Returning FALSE for an event it does not act on lets the system pass that event to the next
    // handler.
    EXPECT_EQ(ConsoleEvent(7), FALSE);
    // A full piece cycle after the events shows that no end is pending: no exit and no call to the
    // second callback.
    GuardPiece(nullptr, true);
    GuardPiece(nullptr, false);
    EXPECT_EQ(exitSeen.load(), -1);
    EXPECT_EQ(parked.load(), 0) << "the loop goes on";
}

} // namespace
