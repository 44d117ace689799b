#include "Games/Wobbleton/core/CSampleRandomiser.h"

#include <algorithm>

#include "foundation/CPackages.h"
#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "platform/base/Utils/CRandomNumber.h"

using QuorrelGames::CRandomNumber;

namespace
{
const wchar_t* const SECTION = L"SampleRandomiser";
const wchar_t* const MIN_KEY = L"frequencyMin";
const wchar_t* const MAX_KEY = L"frequencyMax";
const int PAUSE_INTERVAL_MS = 1000;
// A pause started from the end of the last one must not end in the same pass
// of the timers, or the samples would follow each other until no id is left.
const int SHORTEST_PAUSE_MS = 1;
}

CSampleRandomiser::CSampleRandomiser() : m_frequencyMin(0), m_frequencyMax(0), m_timerId(-1), m_playingEnabled(false) {}

CSampleRandomiser::~CSampleRandomiser()
{
    if (m_timerId != -1)
        CGameTimerManager::StopTimer(m_timerId);
}

bool CSampleRandomiser::LoadSettings()
{
    if (!CMediaBounds::CheckDuration(SECTION, MIN_KEY) || !CMediaBounds::CheckDuration(SECTION, MAX_KEY))
        return false;
    CPackages packages;
    if (IPackages* settings = packages.GetInterface())
    {
        m_frequencyMin = settings->GetInt(SECTION, MIN_KEY, 0);
        m_frequencyMax = settings->GetInt(SECTION, MAX_KEY, 0);
        settings->GetNumberedStringList(SECTION, L"sample", m_samples);
    }
    return true;
}

void CSampleRandomiser::Start()
{
    Stop();
    if (m_samples.GetSize() == 0)
        return;
    // Playing is enabled only after this first call, which so plays nothing
    // and only arms the first pause.
    PlayRandomSample();
    m_playingEnabled = true;
}

void CSampleRandomiser::Stop()
{
    m_playingEnabled = false;
    if (m_timerId != -1)
    {
        CGameTimerManager::StopTimer(m_timerId);
        m_timerId = -1;
    }
    if (!m_currentSample.IsEmpty())
    {
        CSoundHub soundHub;
        if (ISoundHub* sounds = soundHub.GetInterface())
            sounds->Stop(m_currentSample);
        m_currentSample.Empty();
    }
}

void CSampleRandomiser::ClearSamples() { m_samples.RemoveAll(); }

void CSampleRandomiser::PlayRandomSample()
{
    const int pause = std::max<int>(SHORTEST_PAUSE_MS, CRandomNumber(m_frequencyMin, m_frequencyMax));
    const int index = CRandomNumber(0, m_samples.GetSize() - 1);
    if (m_playingEnabled && index >= 0 && index < m_samples.GetSize())
    {
        m_currentSample = m_samples[index];
        CSoundHub soundHub;
        if (ISoundHub* sounds = soundHub.GetInterface())
            sounds->Play(m_currentSample);
    }
    if (m_timerId == -1)
        CGameTimerManager::GetInstance()->StartTimer(&m_timerId, this, pause, PAUSE_INTERVAL_MS, false);
}

void CSampleRandomiser::OnTimerProgress(int, int, int) {}

void CSampleRandomiser::OnTimerComplete(int timerId)
{
    if (timerId != m_timerId)
        return;
    // The id is let go with its timer, whatever happens next.
    m_timerId = -1;
    if (m_playingEnabled)
        PlayRandomSample();
}
