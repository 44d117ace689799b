#pragma once

#include "foundation/CModelKit.h"
#include "foundation/CRouteKit.h"
#include "foundation/CSparkKit.h"
#include "foundation/IRouteKitSink.h"
#include "platform/base/Utils/qeString.h"

class CCollectSystem;
struct ICollisionObjectSet;

// One item that drops into a level: a mesh that falls and bounces (or slides
// down a straight path), spins, and either expires when its lifespan runs out
// or is clicked and hops into a gold pot. Collects are made once per level by
// the pool and reused; the collect system moves the dropped ones each frame.
class CCollect final : public IRouteKitSink
{
public:
    // Kinds of CCollect::PlayEffect and CCollect::PlaySound.
    enum
    {
        EFFECT_COLLECT = 1,
        EFFECT_EXPIRE = 2,
        SOUND_CLICKED = 1,
        SOUND_COLLIDED = 2,
        SOUND_COLLECTED = 3,
    };

    CCollect();
    ~CCollect();
    CCollect(const CCollect&) = delete;
    CCollect& operator=(const CCollect&) = delete;

    // Reads the kind's section "collect.<name>" and makes its mesh (hidden
    // until dropped) and particle systems. An empty name loads nothing and
    // succeeds; false without a "mesh" or when the mesh cannot be made.
    bool Load(CCollectSystem* owner, const wchar_t* name, int type, ICollisionObjectSet* ground);
    // Shows or hides the mesh; activate starts the lifespan (and the path),
    // unless the lifespan is 0.
    void Activate(bool visible, bool activate);
    // Puts the collect at position, turned a random way, with its fall
    // speeds fresh and, with path movement, a straight path to the ground.
    void Drop(const QuorrelGames::tagPOINT3D* position);
    void Update(float dt);
    // Effective at the next update.
    void Expire();
    bool IsAlive() const;

    void SetPosition(const QuorrelGames::tagPOINT3D* position);
    void GetPosition(QuorrelGames::tagPOINT3D* out);
    // Relative to the mesh's present turn.
    void Rotate(const QuorrelGames::tagPOINT3D* angles);
    void PlayEffect(int kind);
    void StopEffects();
    void PlaySound(int kind);

    bool IsNode(HRenderNode node);
    HRenderNode GetNode();
    bool IsType(int type) const { return m_type == type; }
    int GetType() const { return m_type; }
    int GetValue() const { return m_value; }
    int GetLifespan() const { return m_lifespan; }
    const wchar_t* GetName() const { return m_name; }
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    // The collect can no longer expire by time.
    void StopLifespan() { m_lifespanStart = 0; }
    int GetDropCell() const { return m_dropCell; }
    void SetDropCell(int cell) { m_dropCell = cell; }

    // Its own path.
    void OnStarted(IRouteKit* route) override;
    void OnProgress(IRouteKit* route, float t) override;
    void OnFinished(IRouteKit* route) override;

private:
    void Fall(float dt);
    // The owner hears of a landing; with "expireoncollide" the collect goes.
    void Collided();
    // Makes one particle system by its description name; failures are ignored.
    static void CreateEffect(const wchar_t* name, CSparkKit& effect);

    CCollectSystem* m_owner;
    ICollisionObjectSet* m_ground; // may be null: only the ground plane
    QuorrelGames::qeString m_name;
    QuorrelGames::qeString m_clickedSound;
    QuorrelGames::qeString m_collectedSound;
    QuorrelGames::qeString m_collidedSound;
    int m_dropCell; // -1: not dropped into a grid cell
    int m_value;
    int m_type; // 1 gold, 2 taking gold, others neutral
    int m_spinDirection;
    int m_lifespan;               // ms; 0: never activated
    unsigned int m_lifespanStart; // tick; 0: not counting, 1: expired
    int m_pathDuration;           // ms
    float m_fallSpeed;
    float m_gravity; // change of vertical speed per second
    float m_bounceForce;
    float m_currentBounce;
    float m_currentSpeed; // positive is up
    float m_bounceLossFactor;
    float m_groundOffset;
    float m_spinSpeed; // degrees per second
    float m_stopHeight;
    CModelKit m_mesh;
    CSparkKit m_collectEffect;
    CSparkKit m_expireEffect;
    CRouteKit m_path;
    bool m_active;
    bool m_expireOnCollide;
    bool m_usePathMovement;

    static int s_meshCount;
    static int s_effectCount;
};
