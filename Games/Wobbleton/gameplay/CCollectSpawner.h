#pragma once

#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/gameplay/stCollectNameType.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

class CCollectSystem;

// One collect kind the spawner drops ("collectType.<name>").
struct stCollectSpawn
{
    QuorrelGames::qeString collectName; // the kind ("collect.<name>")
    int type;
    int maxActive;
    int activeCount;  // its collects in play
    int spawnDelay;   // ms
    int spawnTimerId; // -1: no drop pending
    bool enabled;
};

// Decides when collects drop: a master timer ticks every "StartTimeDelay"
// ms; at each tick every kind without a pending drop gets one after a random
// delay, as long as fewer than its maximum are in play. Rain, started by the
// level-solved screen, runs the same machinery as a quick shower of every
// kind.
class CCollectSpawner : public IGameTimerSink
{
public:
    CCollectSpawner();
    virtual ~CCollectSpawner();
    CCollectSpawner(const CCollectSpawner&) = delete;
    CCollectSpawner& operator=(const CCollectSpawner&) = delete;

    // Reads "CollectSpawner", "RainCollectSpawner" and each listed
    // "collectType.<name>"; false when the list yields no kind.
    bool Load(CCollectSystem* owner);
    // The (kind, type) of every entry, in order; false when there is none.
    bool GetCollectTypes(QuorrelGames::qeArray<stCollectNameType, const stCollectNameType&>& out) const;
    void Start();
    void StopAll();
    void StartRain();
    // One collect of that kind is no longer in play.
    void OnCollectGone(const wchar_t* collectName);
    void Update(float dt);
    void Release();

    bool IsRainEnabled() const { return m_rainEnabled; }
    bool IsRaining() const { return m_raining; }
    void SetRainEnabled(bool enabled) { m_rainEnabled = enabled; }
    bool IsRunning() const { return m_running; }
    int GetEntryCount() const { return m_entries.GetSize(); }
    const stCollectSpawn& GetEntry(int index) const { return m_entries[index]; }

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int timerId) override;

private:
    void StartMasterTimer();

    CCollectSystem* m_owner;
    QuorrelGames::qeArray<stCollectSpawn, const stCollectSpawn&> m_entries;
    int m_masterInterval; // ms, the period in effect
    int m_rainStartDelay; // ms
    int m_rainSpawnDelay; // ms
    int m_masterTimerId;
    bool m_running;
    bool m_rainEnabled;
    bool m_raining;
};
