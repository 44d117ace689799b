#pragma once

#include "Games/Wobbleton/core/CIdPool.h"
#include "platform/base/Utils/qeArray.h"

class CEffect;

// Owns the live effects, found by id; stops and deletes them one frame after
// they ask for it. Nothing in the game adds an effect yet, so it stays empty
// and every lookup finds nothing. One instance, created on first use and
// destroyed at the game context's shutdown.
class CEffectRegistry
{
public:
    static CEffectRegistry* GetInstance();
    static void DestroyInstance();

    CEffect* FindEffect(int id) const;
    bool StartEffect(int id, bool flag);
    bool StopEffect(int id, bool flag);
    void QueueStop(int id);
    void QueueRemove(int id);
    // Unloads and deletes the effect; false when there is none.
    bool RemoveEffect(int id);
    // Stops, then removes, the effects queued since the last update.
    void Update(float dt);
    // Unloads and deletes every effect and empties the id pool.
    void RemoveAll();

    int GetEffectCount() const { return m_effects.GetSize(); }

private:
    CEffectRegistry() = default;
    ~CEffectRegistry();
    CEffectRegistry(const CEffectRegistry&) = delete;
    CEffectRegistry& operator=(const CEffectRegistry&) = delete;

    QuorrelGames::qeArray<CEffect*, CEffect*> m_effects;
    CIdPool m_ids;
    QuorrelGames::qeArray<int, int> m_stopList;
    QuorrelGames::qeArray<int, int> m_removeList;

    static CEffectRegistry* s_instance;
};
