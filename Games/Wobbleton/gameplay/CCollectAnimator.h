#pragma once

#include "foundation/CRouteKit.h"
#include "foundation/IRouteKitSink.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/tagPOINT2D.h"

class CCollect;
class CCollectSystem;

// One hop route of the animator and the collect it carries.
struct stCollectPath
{
    bool free;
    CRouteKit path;
    CCollect* collect; // not owned
    int spinDirection;
    int potIndex;
};

// Moves a clicked collect along a curved hop into the nearest gold pot of the
// current level, spinning it on the way, with a fixed set of routes made at
// load.
class CCollectAnimator : public IRouteKitSink
{
public:
    // Hops at once, each a route made at load; the game's levels use 6 at most.
    static constexpr int MAX_PATH_COUNT = 64;

    CCollectAnimator();
    virtual ~CCollectAnimator();
    CCollectAnimator(const CCollectAnimator&) = delete;
    CCollectAnimator& operator=(const CCollectAnimator&) = delete;

    // Reads "CollectAnimator" and makes "pathPoolCount" routes; false when
    // not all of them could be made, and for a count above MAX_PATH_COUNT,
    // which is reported as a level error.
    bool Load(CCollectSystem* owner);
    // Starts the collect's hop; nothing when every route is busy.
    void Animate(CCollect* collect);
    void Release();

    int GetPathCount() const { return m_paths.GetSize(); }

    void OnStarted(IRouteKit* route) override;
    void OnProgress(IRouteKit* route, float t) override;
    void OnFinished(IRouteKit* route) override;

private:
    stCollectPath* FindPath(IRouteKit* route) const;

    CCollectSystem* m_owner;
    QuorrelGames::qeArray<stCollectPath*, stCollectPath*> m_paths; // owned
    int m_pathCount;
    int m_hopDuration;                     // ms
    float m_spinSpeed;                     // degrees per second
    QuorrelGames::tagPOINT2D m_hopHeights; // x above the start, y above the end
};
