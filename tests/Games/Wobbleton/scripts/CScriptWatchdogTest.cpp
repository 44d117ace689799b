#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "Games/Wobbleton/scripts/CScriptWatchdog.h"

namespace
{
const std::chrono::milliseconds BOUND(200);
const int HANG_STATUS = 7;
// A child the watchdog should have ended by now is stuck itself.
const int STILL_RUNNING = 99;
const std::chrono::seconds CHILD_LIMIT(30);

void Report(std::FILE* out, const char* name) { std::fprintf(out, "<%s>", name); }
void ReportClosing(std::FILE* out, const char* name) { std::fprintf(out, "closing <%s>", name); }

// Names in a room of their own size.
void Arm(CScriptWatchdog& watchdog, const std::string& name, CScriptWatchdog::Report report)
{
    watchdog.Arm(name.c_str(), name.size() + 1, report);
}

void Rename(CScriptWatchdog& watchdog, const std::string& name) { watchdog.Rename(name.c_str(), name.size() + 1); }

// Runs steps on a watchdog in a child process, then waits there: the
// child's end says whether the watchdog fired, and with what message.
void RunAndWait(const std::function<void(CScriptWatchdog&)>& steps)
{
    CScriptWatchdog watchdog(BOUND, HANG_STATUS);
    steps(watchdog);
    std::this_thread::sleep_for(CHILD_LIMIT);
    _exit(STILL_RUNNING);
}

// Keeps the stretch reachable for ten bounds, then ends the child.
void LiveForTenBounds(const std::function<void()>& look)
{
    const auto end = std::chrono::steady_clock::now() + 10 * BOUND;
    while (std::chrono::steady_clock::now() < end)
    {
        look();
        std::this_thread::sleep_for(BOUND / 10);
    }
    _exit(0);
}

class ScriptWatchdogDeathTest : public testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};
}

// A stretch the hook stops reaching ends the process with one script error
// that names what the game said ran last, whole, however the names before it
// were; a name past the room is cut.
TEST_F(ScriptWatchdogDeathTest, AStretchLeftUnreachedEndsTheProcessNamingWhatRanLast)
{
    const std::string longName(100, 'l');
    const std::string tooLong(CScriptWatchdog::NAME_SIZE + 40, 'x');
    const struct
    {
        const char* label;
        std::function<void(CScriptWatchdog&)> steps;
        std::string message;
    } cases[] = {
        {"armed", [](CScriptWatchdog& w) { Arm(w, "first.lua", Report); }, "<first.lua>"},
        {"renamed", [](CScriptWatchdog& w) { Arm(w, "first.lua", Report); Rename(w, "second.lua"); }, "<second.lua>"},
        {"renamed to a shorter name after a longer",
         [&](CScriptWatchdog& w) { Arm(w, longName, Report); Rename(w, "b"); }, "<b>"},
        {"a name of a whole number of words",
         [&](CScriptWatchdog& w) { Arm(w, longName, Report); Rename(w, "12345678"); }, "<12345678>"},
        // As a script's name is kept: what a longer name left stays behind
        // the end.
        {"renamed in a room with more behind the end",
         [&](CScriptWatchdog& w) {
             char room[64];
             std::memset(room, 'z', sizeof(room));
             std::memcpy(room, "c.lua", 6);
             Arm(w, longName, Report);
             w.Rename(room, sizeof(room));
         },
         "<c.lua>"},
        {"renamed to nothing", [&](CScriptWatchdog& w) { Arm(w, longName, Report); Rename(w, ""); }, "<>"},
        {"armed again after a disarm, with another report",
         [](CScriptWatchdog& w) { Arm(w, "play.lua", Report); w.Disarm(); Arm(w, "a.lua, b.lua", ReportClosing); },
         "closing <a.lua, b.lua>"},
        {"a name past the room",
         [&](CScriptWatchdog& w) { Arm(w, tooLong, Report); },
         "<" + tooLong.substr(0, CScriptWatchdog::NAME_SIZE - 1) + ">"},
        {"looked at, then left", [](CScriptWatchdog& w) { Arm(w, "left.lua", Report); w.Beat(); w.Beat(); },
         "<left.lua>"},
        {"after the game's own work", [](CScriptWatchdog& w) { Arm(w, "saved.lua", Report); w.Pause(); w.Resume(); },
         "<saved.lua>"},
    };
    for (const auto& row : cases)
        EXPECT_EXIT(RunAndWait(row.steps), testing::ExitedWithCode(HANG_STATUS), "^Script error: " + row.message + "\n$")
            << row.label;
}

// Nothing ends a stretch the game still reaches: one that ended, one the hook
// keeps looking at, one the game works for (a save).
TEST_F(ScriptWatchdogDeathTest, AStretchThatEndedOrIsStillReachedGoesOn)
{
    const struct
    {
        const char* label;
        std::function<void()> steps;
    } cases[] = {
        {"disarmed",
         [] {
             CScriptWatchdog watchdog(BOUND, HANG_STATUS);
             Arm(watchdog, "ended.lua", Report);
             watchdog.Disarm();
             LiveForTenBounds([] {});
         }},
        {"looked at",
         [] {
             CScriptWatchdog watchdog(BOUND, HANG_STATUS);
             Arm(watchdog, "looked.lua", Report);
             LiveForTenBounds([&] { watchdog.Beat(); });
         }},
        {"renamed and looked at",
         [] {
             CScriptWatchdog watchdog(BOUND, HANG_STATUS);
             Arm(watchdog, "", Report);
             LiveForTenBounds([&] {
                 Rename(watchdog, "coroutine.lua");
                 watchdog.Beat();
             });
         }},
        {"paused",
         [] {
             CScriptWatchdog watchdog(BOUND, HANG_STATUS);
             Arm(watchdog, "saving.lua", Report);
             watchdog.Pause();
             LiveForTenBounds([] {});
         }},
    };
    for (const auto& row : cases)
        EXPECT_EXIT(row.steps(), testing::ExitedWithCode(0), "^$") << row.label;
}
