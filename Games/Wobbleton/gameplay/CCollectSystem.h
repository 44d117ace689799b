#pragma once

#include "foundation/ISoundHub.h"
#include "Games/Wobbleton/core/IGameInputEventsSink.h"
#include "Games/Wobbleton/gameplay/CCollectAnimator.h"
#include "Games/Wobbleton/gameplay/CCollectPool.h"
#include "Games/Wobbleton/gameplay/CCollectSpawner.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/tagPOINT3D.h"

class CCollect;
struct ICollectCounter;
struct ICollisionObjectSet;

// The collects of one level: it reads the level's "CollectSystem" settings
// and, when the level uses collects, keeps the pool, lets the spawner drop
// collects at random places, moves every dropped one each frame, and hands a
// clicked one to the animator, which hops it into a gold pot. What happens is
// told through the event hub's collect events (GAME_EVENTS_COLLECTS). A level that does not
// use collects leaves the system idle: every operation then does nothing.
class CCollectSystem : public IGameInputEventsSink
{
public:
    CCollectSystem();
    virtual ~CCollectSystem();
    CCollectSystem(const CCollectSystem&) = delete;
    CCollectSystem& operator=(const CCollectSystem&) = delete;

    // ground is what collects land on besides the ground plane; may be null.
    bool Load(ICollisionObjectSet* ground);
    void Update(float dt);
    // On: the spawner starts. Off: it stops and every dropped collect expires.
    void SetSpawningEnabled(bool enabled);
    void Stop();
    void Release();

    int GetCollectCount() const { return m_activeCollects.GetSize(); }
    // Null when out of range.
    CCollect* GetCollect(int index) const;
    bool HasCollectType(int type) const { return m_pool.HasType(type); }
    // Drops one collect of the kind; false when it did not drop (no place to
    // drop it, or no free collect of the kind).
    bool DropCollect(const wchar_t* name, int type);
    bool IsUsingCollects() const { return m_usingCollects; }
    CCollectSpawner* GetSpawner() { return &m_spawner; }
    CCollectPool* GetPool() { return &m_pool; }

    // Plays a sound of the collects through the sound module kept from Load.
    void PlaySound(const wchar_t* name);

    // Called back by the collects and by the animator.
    void OnCollectExpired(CCollect* collect);
    void OnCollectCollided(CCollect* collect);
    void OnCollectGathered(CCollect* collect, int potIndex);

    // A click on a collect takes it; the other input events are not ours.
    void OnCollectSelected(void* node) override;
    void OnBlockHighlightSelected(void* node) override;
    void OnBlockSelected(void* node) override;
    void OnSelectedBlockCannotMove(void* node) override;
    void OnSelectionCancelled() override;

    // The HUD's collect counter, which the game's UI hands over once it has
    // bound its widgets, and takes back at its shutdown; null: no counter.
    static void SetCollectCounter(ICollectCounter* counter);
    static ICollectCounter* GetCollectCounter() { return s_collectCounter; }
    // The gold total of the counter; 0 without one.
    static int GetGoldCount();

private:
    bool FindDropPosition(QuorrelGames::tagPOINT3D* position, int* cell) const;
    bool FindGridDropPosition(QuorrelGames::tagPOINT3D* position, int* cell) const;
    bool IsCellTaken(int cell) const;
    // Back to the pool and out of the active list.
    void Retire(CCollect* collect);
    void ExpireAll();

    CCollectPool m_pool;
    QuorrelGames::qeArray<CCollect*, CCollect*> m_activeCollects; // the pool's
    CCollectSpawner m_spawner;
    CCollectAnimator m_animator;
    bool m_usingCollects;
    bool m_dropInGrid;
    QuorrelGames::qeArray<float, float> m_dropArea; // x1, z1, x2, z2
    float m_dropHeight;
    bool m_registered; // the input sink is with the event hub
    // The sound module, looked up once at Load: no frame looks it up.
    ISoundHub* m_sounds;

    static ICollectCounter* s_collectCounter;
};
