#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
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
//
// The game arms, renames and disarms a stretch several times a frame, so none
// of that takes a lock: the watching thread looks every LOOK_INTERVAL and
// reads what the game published.
class CScriptWatchdog
{
public:
    // Writes to out, when the watchdog fires, what ran: name is what the
    // stretch was armed or renamed with. The message is made only then.
    using Report = void (*)(std::FILE* out, const char* name);
    // Bytes of a name the message keeps, its end included; a longer one is
    // cut.
    static constexpr std::size_t NAME_SIZE = 256;
    // A name is given with its room: the bytes that may be read at it, its
    // end among them. A name in a room of its own (a script's) is copied
    // whole words at a time.

    CScriptWatchdog(std::chrono::milliseconds bound, int exitStatus);
    ~CScriptWatchdog();
    CScriptWatchdog(const CScriptWatchdog&) = delete;
    CScriptWatchdog& operator=(const CScriptWatchdog&) = delete;

    // A stretch begins; report says what ran should it not end.
    void Arm(const char* name, std::size_t room, Report report);
    // The stretch runs on, now as name.
    void Rename(const char* name, std::size_t room);
    // The hook has looked at the stretch: it can still be stopped. Cheap
    // enough for every look.
    void Beat() { m_beats.fetch_add(1, std::memory_order_relaxed); }
    // The stretch has ended.
    void Disarm() { m_armed.store(false, std::memory_order_relaxed); }
    // The game works for the stretch (a save a script asked for): its time
    // is not the script's, so the watchdog counts from where the game hands
    // the stretch back. The caller looked at the stretch just before.
    void Pause() { m_paused.store(true, std::memory_order_relaxed); }
    void Resume();

private:
    using Clock = std::chrono::steady_clock;
    using Word = std::uint64_t;
    static constexpr std::size_t NAME_WORDS = NAME_SIZE / sizeof(Word);

    void Watch();
    // Between two changes of the sequence number: the name, in size bytes.
    void StoreName(const char* name, std::size_t size);
    // The name as last published, into text of NAME_SIZE bytes.
    void ReadName(char* text) const;

    const std::chrono::milliseconds m_bound;
    const int m_exitStatus;
    std::atomic<bool> m_armed;
    std::atomic<bool> m_paused;
    std::atomic<unsigned> m_beats;
    std::atomic<Report> m_report;
    // The name, written by the game thread between two changes of the
    // sequence number (odd while it writes), read whole by the watching
    // thread between two equal even ones.
    std::atomic<unsigned> m_nameSequence;
    std::atomic<Word> m_name[NAME_WORDS];
    // Only for the watching thread's end.
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping;
    // Started with the first stretch: most script systems of a process never
    // run one.
    std::thread m_thread;
};
