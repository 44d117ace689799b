#pragma once

#include "foundation/CAnimationQueue.h"
#include "foundation/CModelKit.h"
#include "foundation/IAnimatedMeshSink.h"
#include "Games/Wobbleton/gameplay/IGameEntity.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

// Where an entity is with its queued animations.
enum
{
    ENTITY_IDLE = 0,
    ENTITY_PLAYING = 1,
    ENTITY_FINISHED = 2,
};

// The base of every entity: one mesh object that plays the queued animations
// one after the other, each starting at the frame after the one before it
// finished. The animations queued while one game action is open share its id;
// the first of them to finish finishes the action. Each kind of entity names
// its settings section after its own pattern.
class CAnimatedEntity : public IGameEntity, public IAnimatedMeshSink
{
public:
    CAnimatedEntity();
    CAnimatedEntity(const CAnimatedEntity&) = delete;
    CAnimatedEntity& operator=(const CAnimatedEntity&) = delete;

    // IGameEntity: the mesh's operations.
    void SetPosition(const QuorrelGames::tagPOINT3D* position) override;
    void Rotate(const QuorrelGames::tagPOINT3D* angles) override;
    void Translate(const QuorrelGames::tagPOINT3D* delta) override;
    void SetRotation(const QuorrelGames::tagPOINT3D* direction) override;
    void GetPosition(QuorrelGames::tagPOINT3D* out) override;
    HRenderNode GetSceneNode() override;
    const wchar_t* GetName() override;
    // Builds the mesh of the section's "mesh" without registering it: it is
    // not updated, so its animations never advance.
    bool Load(const wchar_t* name) override;
    void SetVisible(bool visible) override;
    void SetupPhysics(int physicsType) override;
    // Nothing for a null source.
    void CopyPose(HRenderNode source, bool position, bool orientation) override;
    // With replaceQueue the queue is emptied first, and the new animation
    // starts at the next frame in place of the one playing.
    int AddAnimation(int animationIndex, bool replaceQueue, int sortKey) override;
    void EnableAnimation(int animationIndex) override;
    // Lets the next queued animation start at the next frame; the one playing
    // is not stopped on the mesh.
    void StopAnimation() override;
    // -1 when none was taken or the last one finished.
    int GetCurrentAnimation() override;
    void ClearAnimations() override;
    // Hangs other's node under this entity's node (once), then places it at
    // offset relative to this entity.
    void AttachEntity(IGameEntity* other, bool attach, const QuorrelGames::tagPOINT3D* offset) override;
    // Hangs the effect's node under this entity's node; not remembered.
    void AttachEffect(IEffect* effect, bool attach, const QuorrelGames::tagPOINT3D* position,
                      const QuorrelGames::tagPOINT3D* rotation) override;
    // Stops the animation playing on the mesh.
    void ResetAnimations() override;
    void ApplyImpulse(const QuorrelGames::tagPOINT3D* impulse, const QuorrelGames::tagPOINT3D* position) override;

    // IAnimatedMeshSink: only the end of an animation counts.
    void OnAnimationStarted(IModelKit* mesh) override;
    void OnAnimationProgress(IModelKit* mesh) override;
    void OnAnimationFinished(IModelKit* mesh) override;

    // Destroys the mesh object through the object manager.
    virtual ~CAnimatedEntity();
    // Loads the entity under its name: the section's "mesh" (and "generic")
    // made into a registered, updated mesh that reports its animations here.
    virtual bool Create(const wchar_t* name);
    // Nothing here; kinds with timers stop them.
    virtual void Release();
    virtual IModelKit* GetMesh();
    // Renames the mesh object; a null or empty name changes nothing.
    virtual void SetName(const wchar_t* name);
    // Once per frame, from the owner.
    virtual void Update(float dt);
    virtual const wchar_t* GetSectionName();
    virtual void GetExtent(QuorrelGames::tagPOINT3D* out);
    virtual int GetAnimationCount();
    // The kind's pattern filled with the name; an empty name changes nothing.
    virtual void SetSectionName(const wchar_t* name) = 0;
    // Generic meshes are named by the mesh name and a program-wide counter,
    // so that several entities can share one mesh description.
    virtual bool CreateMesh(const wchar_t* meshName, bool generic);
    // Starts the head of the queue unless an animation plays.
    virtual void PlayNextAnimation();

    int GetPlayState() const { return m_playState; }
    int GetActionId() const { return m_actionId; }
    int GetQueuedCount() const { return m_queue.GetCount(); }

protected:
    // For SetSectionName: the pattern filled with a name that is not empty.
    void FillSectionName(const wchar_t* pattern, const wchar_t* name);

    CModelKit m_mesh;
    QuorrelGames::qeString m_sectionName;
    QuorrelGames::CAnimationQueue m_queue;
    QuorrelGames::qeArray<IGameEntity*, IGameEntity*> m_attached; // not owned
    int m_playState;
    int m_actionId;
    QuorrelGames::stQueuedAnimation m_current;
};
