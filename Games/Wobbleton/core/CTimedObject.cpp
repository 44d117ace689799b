/*
 * Counts a time limit down in ms using wall-clock ticks. Start records a tick; each Update (or
 * Tick) subtracts the ticks since then and moves the start tick forward, and reaching 0 sets the
 * timed-out mark. A start tick of 0 means the clock is not running, so Pause clears it and Resume
 * sets it again only when Pause stopped a running clock. Two warning cues each play once when the
 * remaining time first drops to 30 s and to 10 s. They are stopped whenever the clock stops, runs
 * out, or the object is destroyed.
 */
#include "Games/Wobbleton/core/CTimedObject.h"

#include "foundation/CPackages.h"
#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "platform/base/Windows/ClampedInt.h"
#include "platform/base/Windows/TickCount.h"

namespace
{
const wchar_t* const DURATION_KEY = L"duration";
const wchar_t* const REMINDER_CUE = L"General_TimeRunningOutReminder";
const wchar_t* const CRITICAL_CUE = L"General_TimeRunningOutCritical";
const int REMINDER_MS = 30000;
const int CRITICAL_MS = 10000;

int Now()
{
    return static_cast<int>(GetTickCount());
}

// When its threshold is crossed a cue plays once; above it, a cue still
// playing is stopped. Only a cue this object has played can be playing, so
// until then the clock's every update asks the sound module nothing.
void UpdateCue(const wchar_t* cue, int thresholdMs, int remainingMs, bool& played)
{
    const bool above = remainingMs > thresholdMs;
    if (above && !played)
        return; // nothing to stop
    if (!above && played)
        return; // played once already
    CSoundHub soundHub;
    ISoundHub* sounds = soundHub.GetInterface();
    if (!sounds)
        return;
    if (above)
    {
        if (sounds->IsPlaying(cue))
            sounds->Stop(cue);
    }
    else
    {
        sounds->Play(cue);
        played = true;
    }
}
}

CTimedObject::CTimedObject()
    : m_remaining(0), m_startTick(0), m_hasTimeLimit(false), m_timedOut(false), m_reminderPlayed(false),
      m_criticalPlayed(false), m_pausedWhileRunning(false)
{
}

CTimedObject::~CTimedObject()
{
    UpdateCues(m_remaining, false);
}

void CTimedObject::OnTimeChanged(int) {}

bool CTimedObject::LoadTimeLimit(const wchar_t* section)
{
    // A null or empty section loads no limit and is not an error.
    if (!section || !*section)
        return true;
    if (!CMediaBounds::CheckDuration(section, DURATION_KEY))
        return false;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    // Without a settings interface the limit is 0, which means no limit.
    SetTimeLimit(settings ? settings->GetInt(section, DURATION_KEY, 0) : 0);
    return true;
}

void CTimedObject::SetTimeLimit(int ms)
{
    m_remaining = ms;
    // Only 0 means no limit; a negative value still counts as one.
    m_hasTimeLimit = ms != 0;
}

void CTimedObject::AddTime(int ms)
{
    m_remaining = ClampedSum(m_remaining, ms);
}

void CTimedObject::Start()
{
    // Without a limit Start does nothing, and the timed-out mark stays as it was.
    if (!m_hasTimeLimit)
        return;
    m_startTick = Now();
    m_timedOut = false;
    m_pausedWhileRunning = false;
}

void CTimedObject::Pause()
{
    // Only a running clock is stopped and marked to resume.
    if (m_hasTimeLimit && m_startTick != 0)
    {
        m_startTick = 0;
        m_pausedWhileRunning = true;
    }
    CSoundHub soundHub;
    if (ISoundHub* sounds = soundHub.GetInterface())
    {
        sounds->Pause(REMINDER_CUE);
        sounds->Pause(CRITICAL_CUE);
    }
}

void CTimedObject::Resume()
{
    // Only a clock that ran goes on: a menu opened before the start must not
    // start it.
    if (m_hasTimeLimit && m_pausedWhileRunning)
        m_startTick = Now();
    m_pausedWhileRunning = false;
    CSoundHub soundHub;
    if (ISoundHub* sounds = soundHub.GetInterface())
    {
        sounds->Resume(REMINDER_CUE);
        sounds->Resume(CRITICAL_CUE);
    }
}

void CTimedObject::Stop()
{
    m_pausedWhileRunning = false;
    if (m_hasTimeLimit)
    {
        m_startTick = 0;
        m_remaining = 0;
        m_timedOut = false;
    }
    UpdateCues(m_remaining, false);
}

void CTimedObject::Update()
{
    if (m_startTick == 0 || !m_hasTimeLimit)
        return;
    const int before = m_remaining;
    const int now = Now();
    // Unsigned subtraction keeps the elapsed time right across a tick counter wrap: a start of
    // 0xFFFFFFF0 and a now of 0x10 give 32 ms.
    const int left =
        ClampedDifference(m_remaining, static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(m_startTick)));
    if (left > 0)
    {
        m_remaining = left;
        // Moving the start tick forward means the next Update subtracts only the new ticks.
        m_startTick = now;
    }
    else
    {
        m_remaining = 0;
        m_startTick = 0;
        m_timedOut = true;
    }
    // After a timeout the clock is no longer running, so both cues are stopped.
    UpdateCues(m_remaining, m_startTick != 0);
    // OnTimeChanged is called only when the remaining time actually changed.
    if (m_remaining != before)
        OnTimeChanged(m_remaining);
}

void CTimedObject::Tick(float)
{
    Update();
}

void CTimedObject::UpdateCues(int remainingMs, bool running)
{
    // While running with time left, each cue follows its threshold; in every other case both cues
    // are stopped.
    if (running && remainingMs != 0)
    {
        UpdateCue(REMINDER_CUE, REMINDER_MS, remainingMs, m_reminderPlayed);
        UpdateCue(CRITICAL_CUE, CRITICAL_MS, remainingMs, m_criticalPlayed);
        return;
    }
    CSoundHub soundHub;
    if (ISoundHub* sounds = soundHub.GetInterface())
    {
        sounds->Stop(REMINDER_CUE);
        sounds->Stop(CRITICAL_CUE);
    }
}
