#include "Games/Wobbleton/scripts/CScriptWatchdog.h"

#include <algorithm>
#include <cstring>

#include <unistd.h>

namespace
{
// How often the watching thread looks: a stuck stretch ends this much after
// the bound at most.
const std::chrono::milliseconds LOOK_INTERVAL(100);
// Whether a word of a name holds its end (a zero byte).
bool HoldsEnd(std::uint64_t word)
{
    const std::uint64_t ones = 0x0101010101010101u;
    return ((word - ones) & ~word & (ones << 7)) != 0;
}

// Reads of the name the watching thread tries before it takes what it read:
// the game thread renames at most a few times a frame.
const int NAME_READS = 100;
}

CScriptWatchdog::CScriptWatchdog(std::chrono::milliseconds bound, int exitStatus)
    : m_bound(bound), m_exitStatus(exitStatus), m_armed(false), m_paused(false), m_beats(0), m_report(nullptr),
      m_nameSequence(0), m_name{}, m_stopping(false)
{
}

CScriptWatchdog::~CScriptWatchdog()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_one();
    m_thread.join();
}

void CScriptWatchdog::Arm(const char* name, std::size_t room, Report report)
{
    m_report.store(report, std::memory_order_relaxed);
    Rename(name, room);
    m_paused.store(false, std::memory_order_relaxed);
    // A new stretch counts from now, whatever the last one left.
    Beat();
    m_armed.store(true, std::memory_order_release);
    if (!m_thread.joinable())
        m_thread = std::thread(&CScriptWatchdog::Watch, this);
}

void CScriptWatchdog::Rename(const char* name, std::size_t room)
{
    m_nameSequence.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    StoreName(name, std::min(room, NAME_SIZE));
    m_nameSequence.fetch_add(1, std::memory_order_release);
}

// Up to the word that holds the end; the room's last bytes, if they are no
// whole word, with 0 past them.
void CScriptWatchdog::StoreName(const char* name, std::size_t size)
{
    const std::size_t whole = size / sizeof(Word);
    std::size_t i = 0;
    for (; i < whole; ++i)
    {
        Word word;
        std::memcpy(&word, name + i * sizeof(Word), sizeof(Word));
        m_name[i].store(word, std::memory_order_relaxed);
        if (HoldsEnd(word))
            return;
    }
    if (size % sizeof(Word) != 0)
    {
        Word word = 0;
        std::memcpy(&word, name + i * sizeof(Word), size % sizeof(Word));
        m_name[i].store(word, std::memory_order_relaxed);
    }
}

void CScriptWatchdog::Resume()
{
    Beat();
    m_paused.store(false, std::memory_order_release);
}

void CScriptWatchdog::ReadName(char* text) const
{
    Word words[NAME_WORDS];
    for (int read = 1;; ++read)
    {
        const unsigned before = m_nameSequence.load(std::memory_order_acquire);
        for (std::size_t i = 0; i < NAME_WORDS; ++i)
            words[i] = m_name[i].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (((before & 1) == 0 && m_nameSequence.load(std::memory_order_relaxed) == before) || read == NAME_READS)
            break;
    }
    std::memcpy(text, words, NAME_SIZE);
    text[NAME_SIZE - 1] = '\0';
}

void CScriptWatchdog::Watch()
{
    unsigned beatsSeen = m_beats.load(std::memory_order_relaxed);
    Clock::time_point lastBeat = Clock::now();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping)
    {
        const Clock::time_point now = Clock::now();
        const bool armed = m_armed.load(std::memory_order_acquire);
        const unsigned beats = m_beats.load(std::memory_order_relaxed);
        // The clock stands still while nothing runs or the game works for
        // the stretch.
        if (!armed || m_paused.load(std::memory_order_acquire) || beats != beatsSeen)
        {
            beatsSeen = beats;
            lastBeat = now;
        }
        else if (now - lastBeat >= m_bound)
        {
            char name[NAME_SIZE];
            ReadName(name);
            std::fputs("Script error: ", stderr);
            m_report.load(std::memory_order_relaxed)(stderr, name);
            std::fputc('\n', stderr);
            std::fflush(stderr);
            _exit(m_exitStatus);
        }
        m_stop.wait_for(lock, LOOK_INTERVAL);
    }
}
