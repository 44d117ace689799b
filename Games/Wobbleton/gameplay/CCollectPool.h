#pragma once

#include "foundation/qeStringMap.h"
#include "Games/Wobbleton/gameplay/CCollect.h"
#include "Games/Wobbleton/gameplay/stCollectNameType.h"
#include "platform/base/Utils/qeArray.h"

class CCollectSystem;
struct ICollisionObjectSet;

// One pooled collect and whether it is free to drop.
struct stCollectCache
{
    CCollect collect;
    bool free;
};

// Every collect a level may drop, made when the level loads: a fixed number
// of each kind ("CollectPool"/"cacheLimit"), handed out and taken back, so
// that nothing is made while the level runs.
class CCollectPool
{
public:
    using CacheArray = QuorrelGames::qeArray<stCollectCache, const stCollectCache&>;

    // Each pooled collect is a mesh, two particle systems and a route made at
    // load, for every kind; the game's levels keep 8 at most.
    static constexpr int MAX_CACHE_LIMIT = 64;

    CCollectPool() : m_cacheLimit(0) {}
    ~CCollectPool();
    CCollectPool(const CCollectPool&) = delete;
    CCollectPool& operator=(const CCollectPool&) = delete;

    // Makes the collects of every kind of the list, in order. A kind whose
    // collects do not all load is left out; the answer is the outcome of the
    // last kind. A cache limit of 0 or less, or above MAX_CACHE_LIMIT, is
    // reported as a level error and fails the load.
    bool Load(CCollectSystem* system, ICollisionObjectSet* ground,
              const QuorrelGames::qeArray<stCollectNameType, const stCollectNameType&>& kinds);
    // The first free collect of the kind, now taken; null when none is free.
    CCollect* Take(const wchar_t* name);
    // Hides and stops the collect and frees it for the next drop.
    void Return(const wchar_t* name, CCollect* collect);
    // Whether some kind's collects are of that type.
    bool HasType(int type) const;
    int GetCacheLimit() const { return m_cacheLimit; }
    // Destroys every collect.
    void Release();

private:
    QuorrelGames::qeStringMap<CacheArray*> m_collects; // owned arrays
    int m_cacheLimit;
};
