/*
 * Reads the level's spawn settings into one entry per collect kind and drives drops with game
 * timers. A repeating master timer calls OnTimerProgress, which gives each idle, enabled kind a
 * one-shot spawn timer with a random delay. When that timer completes, OnTimerComplete asks the
 * owning CCollectSystem to drop a collect and counts it while the kind is under its maximum.
 * OnCollectGone lowers that count again. StartRain rewrites every entry's delay and cap, then
 * restarts the master timer.
 */
#include "Games/Wobbleton/gameplay/CCollectSpawner.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CCollectSystem.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "platform/base/Utils/CRandomNumber.h"

using QuorrelGames::CRandomNumber;
using QuorrelGames::qeArray;
using QuorrelGames::qeString;

namespace
{
const wchar_t* const SECTION = L"CollectSpawner";
const wchar_t* const RAIN_SECTION = L"RainCollectSpawner";
const wchar_t* const START_DELAY_KEY = L"StartTimeDelay";
const wchar_t* const RAIN_DELAY_KEY = L"CollectSpawnDelay";
const wchar_t* const SPAWN_DELAY_KEY = L"spawndelaytime";
const wchar_t* const COLLECT_KEY = L"collect";
// Same value as the gold-taking type in CCollectSystem.cpp; the two must agree.
const int TYPE_TAKES_GOLD = 2;
}

CCollectSpawner::CCollectSpawner()
    : m_owner(nullptr), m_masterInterval(0), m_rainStartDelay(0), m_rainSpawnDelay(0), m_masterTimerId(-1),
      m_running(false), m_rainEnabled(false), m_raining(false)
{
}

// No timer may call a spawner that is gone.
CCollectSpawner::~CCollectSpawner() { StopAll(); }

bool CCollectSpawner::Load(CCollectSystem* owner)
{
    // Stops old timers and clears old entries first, so a second Load replaces the kinds instead
    // of appending to them.
    Release();
    m_owner = owner;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return false;
    // A duration outside the allowed bounds fails the load before anything is read.
    if (!CMediaBounds::CheckDuration(SECTION, START_DELAY_KEY))
        return false;
    m_masterInterval = settings->GetInt(SECTION, START_DELAY_KEY, 0);
    m_rainEnabled = settings->GetBool(RAIN_SECTION, L"RainEnabled", false);
    // Rain delays are read only when rain is enabled; otherwise they keep the values they already
    // had.
    if (m_rainEnabled)
    {
        if (!CMediaBounds::CheckDuration(RAIN_SECTION, START_DELAY_KEY) ||
            !CMediaBounds::CheckDuration(RAIN_SECTION, RAIN_DELAY_KEY))
            return false;
        m_rainStartDelay = settings->GetInt(RAIN_SECTION, START_DELAY_KEY, 0);
        m_rainSpawnDelay = settings->GetInt(RAIN_SECTION, RAIN_DELAY_KEY, 0);
    }

    qeArray<qeString, const qeString&> names;
    if (!settings->GetNumberedStringList(SECTION, L"collectType", names))
    {
        // The level error is reported against the first numbered key, the one a level must have.
        ReportLevelError(SECTION, L"collectType1", L"missing: a level that drops collects names their kinds");
        return false;
    }
    for (int i = 0; i < names.GetSize(); ++i)
    {
        qeString section;
        // A listed name "Gem" gives the section "collectType.Gem".
        section.Format(L"collectType.%s", static_cast<const wchar_t*>(names[i]));
        stCollectSpawn entry;
        // A kind without a collect drops nothing; one that names a collect
        // needs its description.
        if (settings->GetString(section, COLLECT_KEY, entry.collectName) &&
            !IsNamedSection(section, COLLECT_KEY, L"collect", entry.collectName))
            return false;
        entry.type = settings->GetInt(section, L"type", 0);
        entry.maxActive = settings->GetInt(section, L"maxActive", 0);
        // Each kind starts with nothing in play, no pending drop (-1) and enabled.
        entry.activeCount = 0;
        if (!CMediaBounds::CheckDuration(section, SPAWN_DELAY_KEY))
            return false;
        entry.spawnDelay = settings->GetInt(section, SPAWN_DELAY_KEY, 0);
        entry.spawnTimerId = -1;
        entry.enabled = true;
        m_entries.Add(entry);
    }
    // A list that was read but added no entry still fails the load.
    return m_entries.GetSize() > 0;
}

bool CCollectSpawner::GetCollectTypes(qeArray<stCollectNameType, const stCollectNameType&>& out) const
{
    // Emptied first, so the result holds only this spawner's kinds, in entry order.
    out.RemoveAll();
    for (int i = 0; i < m_entries.GetSize(); ++i)
    {
        stCollectNameType kind;
        kind.name = m_entries[i].collectName;
        kind.type = m_entries[i].type;
        out.Add(kind);
    }
    return out.GetSize() > 0;
}

void CCollectSpawner::Start()
{
    // Does nothing while the master timer runs, so calling Start twice never makes two master
    // timers.
    if (m_masterTimerId != -1)
        return;
    StartMasterTimer();
    m_running = true;
}

void CCollectSpawner::StartMasterTimer()
{
    // The timer's id is kept in m_masterTimerId, which Start, StopAll and OnTimerProgress compare
    // against -1 or the ticking id.
    CGameTimerManager::GetInstance()->StartTimer(&m_masterTimerId, this, 0, m_masterInterval, true);
}

void CCollectSpawner::StopAll()
{
    // Every timer id goes back to -1, so Start can start again and a late completion matches no
    // entry. In-play counts are left as they are.
    if (m_masterTimerId != -1)
        CGameTimerManager::StopTimer(m_masterTimerId);
    m_masterTimerId = -1;
    m_running = false;
    m_raining = false;
    for (int i = 0; i < m_entries.GetSize(); ++i)
    {
        if (m_entries[i].spawnTimerId != -1)
            CGameTimerManager::StopTimer(m_entries[i].spawnTimerId);
        m_entries[i].spawnTimerId = -1;
    }
}

void CCollectSpawner::StartRain()
{
    // Rain overwrites the loaded interval, delays and caps. Only a new Load brings the level's own
    // values back.
    m_masterInterval = m_rainStartDelay;
    m_running = true;
    m_raining = true;
    // The current level's pool; without one, the pool of this spawner's own
    // level, which is the same in a running game.
    int cacheLimit = m_owner ? m_owner->GetPool()->GetCacheLimit() : 0;
    if (CGameLevel* level = GameServices::GetCurrentLevel())
        cacheLimit = level->GetCollectSystem()->GetPool()->GetCacheLimit();
    for (int i = 0; i < m_entries.GetSize(); ++i)
    {
        m_entries[i].spawnDelay = m_rainSpawnDelay;
        // Each kind's cap becomes the pool's collect count per kind. With a cache limit of 8, up
        // to 8 of every kind can be in play at once.
        m_entries[i].maxActive = cacheLimit;
        m_entries[i].enabled = true;
    }
    // The running master timer is stopped before a new one starts, so the rain interval takes
    // effect and only one master timer runs.
    if (m_masterTimerId != -1)
        CGameTimerManager::StopTimer(m_masterTimerId);
    m_masterTimerId = -1;
    StartMasterTimer();
}

// Counted by kind: each kind keeps its own count of collects in play.
void CCollectSpawner::OnCollectGone(const wchar_t* collectName)
{
    if (!collectName)
        return;
    // Only the first entry whose name matches, in any letter case, is lowered. An unknown name
    // changes nothing.
    for (int i = 0; i < m_entries.GetSize(); ++i)
        if (m_entries[i].collectName.CompareNoCase(collectName) == 0)
        {
            --m_entries[i].activeCount;
            return;
        }
}

// Drops are driven by the timers alone; there is nothing to do per frame.
void CCollectSpawner::Update(float) {}

void CCollectSpawner::Release()
{
    StopAll();
    m_entries.RemoveAll();
}

void CCollectSpawner::OnTimerProgress(int timerId, int, int)
{
    // Spawn timers report to this same sink, so only the master timer's ticks schedule drops.
    if (!m_running || timerId != m_masterTimerId)
        return;
    for (int i = 0; i < m_entries.GetSize(); ++i)
    {
        stCollectSpawn& entry = m_entries[i];
        // A kind with a drop already pending is skipped, so each kind has at most one pending
        // drop.
        if (entry.spawnTimerId != -1 || !entry.enabled)
            continue;
        // Collects that take gold drop only while there is gold to take.
        if (entry.type == TYPE_TAKES_GOLD && CCollectSystem::GetGoldCount() <= 0)
            continue;
        // The delay is drawn between 0 and spawnDelay. With spawnDelay 3000, the drop comes up to
        // 3 s after the tick.
        const int delay = CRandomNumber(0, entry.spawnDelay);
        CGameTimerManager::GetInstance()->StartTimer(&entry.spawnTimerId, this, delay, delay, false);
    }
}

void CCollectSpawner::OnTimerComplete(int timerId)
{
    // Once StopAll has run, a completion that still arrives drops nothing.
    if (!m_running)
        return;
    for (int i = 0; i < m_entries.GetSize(); ++i)
    {
        stCollectSpawn& entry = m_entries[i];
        if (entry.spawnTimerId != timerId)
            continue;
        // The id is cleared whether or not the drop happens, so the next master tick can schedule
        // this kind again. For example, at 3 of 3 in play the timer ends without a drop.
        CGameTimerManager::StopTimer(timerId);
        entry.spawnTimerId = -1;
        // Only a collect that really dropped is counted in play.
        if (entry.activeCount < entry.maxActive && m_owner && m_owner->DropCollect(entry.collectName, entry.type))
            ++m_entries[i].activeCount;
        // Spawn timer ids belong to one entry each, so the search ends at the first match.
        return;
    }
}
