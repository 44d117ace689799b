/*
 * Keeps, for each collect kind's name, a fixed array of preloaded collects, each with a free flag.
 * Load builds one array per listed kind, sized to "cacheLimit"; Take hands out the first free
 * collect of a kind, Return takes it out of play and frees its slot, and Release deletes every
 * array. The collects are held inside arrays that are never resized, so pointers from Take stay
 * valid until Release or the next Load.
 */
#include "Games/Wobbleton/gameplay/CCollectPool.h"

#include <new>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"

using QuorrelGames::qeArray;
using QuorrelGames::qePosition;
using QuorrelGames::qeString;

namespace
{
const unsigned int TABLE_SIZE = 255;
const wchar_t* const SECTION = L"CollectPool";
const wchar_t* const CACHE_LIMIT_KEY = L"cacheLimit";
}

CCollectPool::~CCollectPool() { Release(); }

bool CCollectPool::Load(CCollectSystem* system, ICollisionObjectSet* ground,
                        const qeArray<stCollectNameType, const stCollectNameType&>& kinds)
{
    // Reloading replaces every earlier array.
    Release();
    m_collects.InitHashTable(TABLE_SIZE);
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    // Without the settings interface the limit is 0, which fails the check below.
    m_cacheLimit = settings ? settings->GetInt(SECTION, CACHE_LIMIT_KEY, 0) : 0;
    if (m_cacheLimit <= 0 || m_cacheLimit > MAX_CACHE_LIMIT)
    {
        qeString problem;
        problem.Format(L"%d collects of each kind: a level that drops collects makes 1 to %d of each", m_cacheLimit,
                       MAX_CACHE_LIMIT);
        ReportLevelError(SECTION, CACHE_LIMIT_KEY, problem);
        m_cacheLimit = 0;
        return false;
    }

    bool loaded = false;
    for (int k = 0; k < kinds.GetSize(); ++k)
    {
        const stCollectNameType& kind = kinds[k];
        // A kind listed twice keeps the collects it has.
        CacheArray* existing = nullptr;
        // Counts as loaded, so a duplicate name still succeeds.
        if (m_collects.Lookup(kind.name, existing))
        {
            loaded = true;
            continue;
        }
        CacheArray* cache = new (std::nothrow) CacheArray;
        if (!cache)
            return false;
        // Sized once and never grown: the collects are known by their addresses.
        cache->SetSize(m_cacheLimit);
        loaded = true;
        // Loading stops at the first collect that fails, which discards the whole kind.
        for (int i = 0; i < cache->GetSize() && loaded; ++i)
        {
            loaded = (*cache)[i].collect.Load(system, kind.name, kind.type, ground);
            (*cache)[i].free = true;
        }
        if (!loaded)
        {
            delete cache;
            continue;
        }
        m_collects.SetAt(kind.name, cache);
    }
    // A failed kind is skipped and the next kind starts afresh, so the result follows the last
    // kind listed; an empty list gives false.
    return loaded;
}

CCollect* CCollectPool::Take(const wchar_t* name)
{
    CacheArray* cache = nullptr;
    // Null for an unknown kind, and below for a kind whose collects are all taken.
    if (!name || !m_collects.Lookup(name, cache))
        return nullptr;
    for (int i = 0; i < cache->GetSize(); ++i)
        if ((*cache)[i].free)
        {
            (*cache)[i].free = false;
            return &(*cache)[i].collect;
        }
    return nullptr;
}

void CCollectPool::Return(const wchar_t* name, CCollect* collect)
{
    CacheArray* cache = nullptr;
    // A collect that is not in that kind's array is ignored.
    if (!name || !collect || !m_collects.Lookup(name, cache))
        return;
    for (int i = 0; i < cache->GetSize(); ++i)
        if (&(*cache)[i].collect == collect)
        {
            // Hiding and deactivating it first keeps a returned collect from being drawn or timed.
            collect->Activate(false, false);
            (*cache)[i].free = true;
            return;
        }
}

bool CCollectPool::HasType(int type) const
{
    qePosition position = m_collects.GetStartPosition();
    while (position)
    {
        qeString name;
        CacheArray* cache = nullptr;
        m_collects.GetNextAssoc(position, name, cache);
        // The first collect answers for its whole array, since each of them was loaded with the
        // same kind.type.
        if (cache && cache->GetSize() > 0 && (*cache)[0].collect.IsType(type))
            return true;
    }
    return false;
}

void CCollectPool::Release()
{
    qePosition position = m_collects.GetStartPosition();
    while (position)
    {
        qeString name;
        CacheArray* cache = nullptr;
        m_collects.GetNextAssoc(position, name, cache);
        // Deleting an array destroys the collects it holds.
        delete cache;
    }
    m_collects.RemoveAll();
}
