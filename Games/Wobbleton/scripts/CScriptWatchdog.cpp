#include "Games/Wobbleton/scripts/CScriptWatchdog.h"

#include <unistd.h>

namespace
{
// How often the watching thread looks while a stretch runs: a stuck one
// ends this much after the bound at most.
const std::chrono::milliseconds LOOK_INTERVAL(100);
}

CScriptWatchdog::CScriptWatchdog(std::chrono::milliseconds bound, int exitStatus)
    : m_bound(bound), m_exitStatus(exitStatus), m_armed(false), m_paused(false), m_stopping(false), m_beatsSeen(0),
      m_beats(0), m_report(nullptr)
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
    m_changed.notify_one();
    m_thread.join();
}

void CScriptWatchdog::Arm(const char* name, Report report)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = true;
        m_paused = false;
        m_lastBeat = Clock::now();
        m_beatsSeen = m_beats.load(std::memory_order_relaxed);
        // Into the room the last name left: nothing is allocated.
        m_name.assign(name);
        m_report = report;
    }
    if (!m_thread.joinable())
        m_thread = std::thread(&CScriptWatchdog::Watch, this);
    else
        m_changed.notify_one();
}

void CScriptWatchdog::Rename(const char* name)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_name.assign(name);
}

void CScriptWatchdog::Disarm()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = false;
}

void CScriptWatchdog::Pause()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = true;
    m_pauseStart = Clock::now();
}

void CScriptWatchdog::Resume()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_paused)
        return;
    m_paused = false;
    m_lastBeat += Clock::now() - m_pauseStart;
}

void CScriptWatchdog::Watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping)
    {
        if (!m_armed)
        {
            m_changed.wait(lock);
            continue;
        }
        // The clock stands still while the game works for the stretch.
        const Clock::time_point now = m_paused ? m_pauseStart : Clock::now();
        const unsigned beats = m_beats.load(std::memory_order_relaxed);
        if (beats != m_beatsSeen)
        {
            m_beatsSeen = beats;
            m_lastBeat = now;
        }
        if (now - m_lastBeat < m_bound)
        {
            m_changed.wait_for(lock, LOOK_INTERVAL);
            continue;
        }
        std::fputs("Script error: ", stderr);
        m_report(stderr, m_name.c_str());
        std::fputc('\n', stderr);
        std::fflush(stderr);
        _exit(m_exitStatus);
    }
}
