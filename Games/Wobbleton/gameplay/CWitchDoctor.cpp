/*
 * Drives the instructor pygmy from two game timers. Create reads the chance, the check interval
 * and an optional effect from the pygmy's section. Start queues the opening and resting animations
 * and starts a repeating check timer and a one-shot effect timer. The timer callbacks then play
 * random specials or switch on the effect. Timer ids are reset to -1 whenever a timer is stopped
 * or ends, which lets StopTimers skip them.
 */
#include "Games/Wobbleton/gameplay/CWitchDoctor.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "platform/base/Utils/CRandomNumber.h"

using QuorrelGames::CRandomNumber;

namespace
{
const int OPENING_ANIMATION = 0;
const int RESTING_ANIMATION = 1;
const int FIRST_SPECIAL = 2;
const int SURE_CHANCE = 100;
const wchar_t* const ANIMATION_DELAY_KEY = L"animationdelay";
const wchar_t* const EFFECT_DELAY_KEY = L"effectDelay";
}

CWitchDoctor::CWitchDoctor()
    : m_animationTimerId(-1), m_animationChance(0), m_effectTimerId(-1), m_animationDelay(0), m_effectDelay(0),
      m_checksStarted(false), m_effectStarted(false)
{
}

CWitchDoctor::~CWitchDoctor() { StopTimers(); }

bool CWitchDoctor::Create(const wchar_t* name)
{
    if (!CPygmy::Create(name))
        return false;
    // Both delays are checked before any setting is read; a bad one fails creation.
    if (!CMediaBounds::CheckDuration(m_sectionName, ANIMATION_DELAY_KEY) ||
        !CMediaBounds::CheckDuration(m_sectionName, EFFECT_DELAY_KEY))
        return false;
    CPackages packages;
    m_animationChance = packages.GetInt(m_sectionName, L"animationchance", 0);
    m_animationDelay = packages.GetInt(m_sectionName, ANIMATION_DELAY_KEY, 0);
    QuorrelGames::qeString effect;
    if (packages.GetString(m_sectionName, L"effect", effect) && !effect.IsEmpty())
    {
        // An effect that is named but cannot be created fails the whole Create; without an effect,
        // its delay stays 0.
        if (!CreateLevelObject(effect, m_effect.GetObject(), 0, true, m_sectionName, L"effect"))
            return false;
        m_effectDelay = packages.GetInt(m_sectionName, EFFECT_DELAY_KEY, 0);
    }
    return true;
}

void CWitchDoctor::Start()
{
    CPygmy::SetVisible(true);
    CGameTimerManager* timers = CGameTimerManager::GetInstance();
    if (!m_checksStarted)
    {
        // The flag takes the timer's success, so a failed start lets the next Start retry and
        // queue the opening pair again.
        m_checksStarted = timers->StartTimer(&m_animationTimerId, this, 0, m_animationDelay, true);
        AddAnimation(OPENING_ANIMATION, false, 0);
        AddAnimation(RESTING_ANIMATION, false, 0);
    }
    if (!m_effectStarted)
        m_effectStarted = timers->StartTimer(&m_effectTimerId, this, m_effectDelay, m_effectDelay, false);
}

void CWitchDoctor::Release()
{
    StopTimers();
    CPygmy::Release();
}

void CWitchDoctor::StopTimers()
{
    // An id is let go with its timer: the pool may hand it to another.
    if (m_animationTimerId != -1)
        CGameTimerManager::StopTimer(m_animationTimerId);
    if (m_effectTimerId != -1)
        CGameTimerManager::StopTimer(m_effectTimerId);
    m_animationTimerId = -1;
    m_effectTimerId = -1;
}

void CWitchDoctor::OnTimerProgress(int timerId, int, int)
{
    if (timerId != m_animationTimerId)
        return;
    const int count = GetAnimationCount();
    // With only the opening and resting animations, there is no special to pick.
    if (count <= FIRST_SPECIAL)
        return;
    // A chance of c percent plays a special with odds (c + 1) / 101.
    if (CRandomNumber(0, SURE_CHANCE) > m_animationChance)
        return;
    // With 5 animations, the special is one of 2, 3 or 4, after which the character goes back to
    // resting.
    AddAnimation(CRandomNumber(FIRST_SPECIAL, count - 1), true, 0);
    AddAnimation(RESTING_ANIMATION, false, 0);
}

void CWitchDoctor::OnTimerComplete(int timerId)
{
    if (timerId != m_effectTimerId)
        return;
    // The effect timer has ended, so its id is dropped; m_effectStarted stays true, so the effect
    // is switched on only once.
    m_effectTimerId = -1;
    m_effect.SetVisible(true);
    m_effect.SetActive(true, false);
}
