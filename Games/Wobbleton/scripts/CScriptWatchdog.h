#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

// The last resort against a script the game cannot stop: Lua runs its
// finalisers and error handlers with the hooks off and its own C functions
// (a pattern match) without counting, and nothing in Lua can interrupt them.
// A thread of its own watches each stretch the game hands the scripts, and
// the hook tells it the scripts still run where it can reach them. A stretch
// the hook has not reached for the bound is reported on stderr as a script
// error, and the process ends with exitStatus at once, without unwinding:
// the game thread is stuck, and nothing it holds is safe to touch. The store
// is saved beside the old file and then put in its place, so ending at any
// moment leaves a whole one.
class CScriptWatchdog
{
public:
    // Writes to out, when the watchdog fires, what ran: name is what the
    // stretch was armed or renamed with. The message is made only then.
    using Report = void (*)(std::FILE* out, const char* name);

    CScriptWatchdog(std::chrono::milliseconds bound, int exitStatus);
    ~CScriptWatchdog();
    CScriptWatchdog(const CScriptWatchdog&) = delete;
    CScriptWatchdog& operator=(const CScriptWatchdog&) = delete;

    // A stretch begins; report says what ran should it not end.
    void Arm(const char* name, Report report);
    // The stretch runs on, now as name.
    void Rename(const char* name);
    // The hook has looked at the stretch: it can still be stopped. Cheap
    // enough for every look.
    void Beat() { m_beats.fetch_add(1, std::memory_order_relaxed); }
    // The stretch has ended.
    void Disarm();
    // The game works for the stretch (a save a script asked for): its time
    // is not the script's, so the time since the hook last looked is counted
    // without the pause.
    void Pause();
    void Resume();

private:
    using Clock = std::chrono::steady_clock;

    void Watch();

    const std::chrono::milliseconds m_bound;
    const int m_exitStatus;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed;
    bool m_paused;
    bool m_stopping;
    Clock::time_point m_pauseStart;
    // When the hook last looked, as far as the watching thread has seen.
    Clock::time_point m_lastBeat;
    unsigned m_beatsSeen;
    std::atomic<unsigned> m_beats;
    std::string m_name;
    Report m_report;
    // Started with the first stretch: most script systems of a process never
    // run one.
    std::thread m_thread;
};
