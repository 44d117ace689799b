#include "Games/Wobbleton/core/CTimedObject.h"

#include "foundation/CPackages.h"
#include "foundation/CSoundHub.h"
#include "platform/Windows/TickCount.h"

namespace
{
const wchar_t* const REMINDER_CUE = L"General_TimeRunningOutReminder";
const wchar_t* const CRITICAL_CUE = L"General_TimeRunningOutCritical";
const int REMINDER_MS = 30000;
const int CRITICAL_MS = 10000;

int Now()
{
    return static_cast<int>(GetTickCount());
}

// When its threshold is crossed a cue plays once; above it, a cue still
// playing is stopped.
void UpdateCue(ISoundHub* sounds, const wchar_t* cue, int thresholdMs, int remainingMs, bool& played)
{
    if (remainingMs > thresholdMs)
    {
        if (sounds->IsPlaying(cue))
            sounds->Stop(cue);
    }
    else if (!played)
    {
        sounds->Play(cue);
        played = true;
    }
}
}

CTimedObject::CTimedObject()
    : m_nRemaining(0), m_nStartTick(0), m_bHasTimeLimit(false), m_bTimedOut(false), m_bReminderPlayed(false),
      m_bCriticalPlayed(false)
{
}

CTimedObject::~CTimedObject()
{
    UpdateCues(m_nRemaining, false);
}

void CTimedObject::OnTimeChanged(int) {}

bool CTimedObject::LoadTimeLimit(const wchar_t* section)
{
    if (!section || !*section)
        return true;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    SetTimeLimit(settings ? settings->GetInt(section, L"duration", 0) : 0);
    return true;
}

void CTimedObject::SetTimeLimit(int ms)
{
    m_nRemaining = ms;
    m_bHasTimeLimit = ms != 0;
}

void CTimedObject::AddTime(int ms)
{
    m_nRemaining += ms;
}

void CTimedObject::Start()
{
    if (!m_bHasTimeLimit)
        return;
    m_nStartTick = Now();
    m_bTimedOut = false;
}

void CTimedObject::Pause()
{
    if (m_bHasTimeLimit)
        m_nStartTick = 0;
    CSoundHub soundHub;
    if (ISoundHub* sounds = soundHub.GetInterface())
    {
        sounds->Pause(REMINDER_CUE);
        sounds->Pause(CRITICAL_CUE);
    }
}

void CTimedObject::Resume()
{
    if (m_bHasTimeLimit)
        m_nStartTick = Now();
    CSoundHub soundHub;
    if (ISoundHub* sounds = soundHub.GetInterface())
    {
        sounds->Resume(REMINDER_CUE);
        sounds->Resume(CRITICAL_CUE);
    }
}

void CTimedObject::Stop()
{
    if (m_bHasTimeLimit)
    {
        m_nStartTick = 0;
        m_nRemaining = 0;
        m_bTimedOut = false;
    }
    UpdateCues(m_nRemaining, false);
}

void CTimedObject::Update()
{
    if (m_nStartTick == 0 || !m_bHasTimeLimit)
        return;
    const int before = m_nRemaining;
    const int now = Now();
    const int left = m_nRemaining - static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(m_nStartTick));
    if (left > 0)
    {
        m_nRemaining = left;
        m_nStartTick = now;
    }
    else
    {
        m_nRemaining = 0;
        m_nStartTick = 0;
        m_bTimedOut = true;
    }
    UpdateCues(m_nRemaining, m_nStartTick != 0);
    if (m_nRemaining != before)
        OnTimeChanged(m_nRemaining);
}

void CTimedObject::Tick(float)
{
    Update();
}

void CTimedObject::UpdateCues(int remainingMs, bool running)
{
    CSoundHub soundHub;
    ISoundHub* sounds = soundHub.GetInterface();
    if (!sounds)
        return;
    if (running && remainingMs != 0)
    {
        UpdateCue(sounds, REMINDER_CUE, REMINDER_MS, remainingMs, m_bReminderPlayed);
        UpdateCue(sounds, CRITICAL_CUE, CRITICAL_MS, remainingMs, m_bCriticalPlayed);
        return;
    }
    sounds->Stop(REMINDER_CUE);
    sounds->Stop(CRITICAL_CUE);
}
