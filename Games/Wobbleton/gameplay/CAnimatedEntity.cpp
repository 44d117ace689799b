/*
 * The entity drives one CModelKit mesh through a queue of animations. AddAnimation inserts into
 * the queue and registers the entity's action id with the action manager. Update pops and plays
 * the head whenever nothing is playing, and the mesh's finish report closes the action and leaves
 * the playing state. Create builds, registers and hooks up the mesh, while Load only builds it.
 * Attached entities are kept in a list so none is attached twice; effects are hung on the node
 * without being tracked.
 */
#include "Games/Wobbleton/gameplay/CAnimatedEntity.h"

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/CGameActionManager.h"
#include "Games/Wobbleton/core/IEffect.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"

using QuorrelGames::qeString;
using QuorrelGames::stQueuedAnimation;
using QuorrelGames::tagPOINT3D;

namespace
{
// Numbers the generic meshes of every entity, for the whole run.
int g_genericMeshCount = 0;
// One key string serves Create's lookup, its error report and CreateLevelObject's report key.
const wchar_t* const MESH_KEY = L"mesh";

// A fresh CRenderer is asked on each call; without an interface the attach and detach code below
// skips the scene but still updates the entity's own list.
IRenderScene* Scene()
{
    CRenderer renderer;
    if (!renderer.GetInterface())
        return nullptr;
    return renderer.GetScene();
}
}

// m_actionId starts at -1, the value OnAnimationFinished restores, and m_current starts with
// animation index -1, so GetCurrentAnimation reports none.
CAnimatedEntity::CAnimatedEntity() : m_playState(ENTITY_IDLE), m_actionId(-1), m_current{0, -1} {}

CAnimatedEntity::~CAnimatedEntity() = default;

void CAnimatedEntity::SetPosition(const tagPOINT3D* position) { m_mesh.SetPosition(position); }

void CAnimatedEntity::Rotate(const tagPOINT3D* angles) { m_mesh.Rotate(angles); }

void CAnimatedEntity::Translate(const tagPOINT3D* delta) { m_mesh.Translate(delta); }

void CAnimatedEntity::SetRotation(const tagPOINT3D* direction) { m_mesh.SetDirection(direction); }

void CAnimatedEntity::GetPosition(tagPOINT3D* out) { m_mesh.GetPosition(out); }

HRenderNode CAnimatedEntity::GetSceneNode() { return m_mesh.GetNode(); }

const wchar_t* CAnimatedEntity::GetName() { return m_mesh.GetObject()->GetName(); }

bool CAnimatedEntity::Load(const wchar_t* name)
{
    SetSectionName(name);
    qeString meshName;
    CPackages packages;
    // Unlike Create, this builds the mesh directly, without CreateLevelObject or registration, and
    // reports no error for a missing key.
    if (!packages.GetString(m_sectionName, L"mesh", meshName) || meshName.IsEmpty())
        return false;
    return m_mesh.GetObject()->Create(meshName);
}

void CAnimatedEntity::SetVisible(bool visible) { m_mesh.SetVisible(visible); }

void CAnimatedEntity::SetupPhysics(int physicsType) { m_mesh.CreatePhysicsBody(physicsType); }

void CAnimatedEntity::CopyPose(HRenderNode source, bool position, bool orientation)
{
    if (source)
        m_mesh.CopyPose(source, position, orientation);
}

int CAnimatedEntity::AddAnimation(int animationIndex, bool replaceQueue, int sortKey)
{
    // Stopping before clearing sets the state to idle, so the new head is popped at the next
    // Update even while the old animation still runs on the mesh.
    if (replaceQueue)
    {
        StopAnimation();
        ClearAnimations();
    }
    m_queue.Insert(stQueuedAnimation{sortKey, animationIndex}, true, true);
    return CGameActionManager::GetInstance()->Register(m_actionId);
}

void CAnimatedEntity::EnableAnimation(int animationIndex) { m_mesh.EnableAnimation(animationIndex); }

void CAnimatedEntity::StopAnimation()
{
    m_playState = ENTITY_IDLE;
    // Only the action under the current id is removed; the mesh itself keeps playing, since only
    // ResetAnimations stops it.
    CGameActionManager::GetInstance()->RemoveAction(m_actionId);
}

int CAnimatedEntity::GetCurrentAnimation() { return m_current.animationIndex; }

void CAnimatedEntity::ClearAnimations()
{
    m_queue.RemoveAll();
    CGameActionManager::GetInstance()->RemoveActions(m_actionId);
    m_playState = ENTITY_IDLE;
}

void CAnimatedEntity::AttachEntity(IGameEntity* other, bool attach, const tagPOINT3D* offset)
{
    if (!other)
        return;
    IRenderScene* scene = Scene();
    int index = -1;
    // The search stops at the first match; index -1 means other is not in the list.
    for (int i = 0; i < m_attached.GetSize() && index == -1; ++i)
        if (m_attached[i] == other)
            index = i;
    if (attach)
    {
        // Attaching twice neither hangs the node again nor duplicates the entry, but the offset is
        // still applied.
        if (index == -1)
        {
            if (scene)
                scene->AttachNode(RENDER_SCENE_MAIN, other->GetSceneNode(), GetSceneNode());
            m_attached.Add(other);
        }
        if (offset)
            other->SetPosition(offset);
        return;
    }
    // The scene detach runs even for an entity that was never listed; only the removal from the
    // list depends on the search.
    if (scene)
        scene->DetachNode(RENDER_SCENE_MAIN, other->GetSceneNode(), true, false);
    if (index != -1)
        m_attached.RemoveAt(index);
}

void CAnimatedEntity::AttachEffect(IEffect* effect, bool attach, const tagPOINT3D* position, const tagPOINT3D* rotation)
{
    if (!effect)
        return;
    IRenderScene* scene = Scene();
    const HRenderNode node = static_cast<HRenderNode>(effect->GetSceneNode());
    // Effects are not recorded, so detaching one touches only the scene.
    if (!attach)
    {
        if (scene)
            scene->DetachNode(RENDER_SCENE_MAIN, node, false, false);
        return;
    }
    if (scene)
        scene->AttachNode(RENDER_SCENE_MAIN, node, GetSceneNode());
    if (position)
        effect->Move(position);
    if (rotation)
        effect->SetRotation(rotation);
}

void CAnimatedEntity::ResetAnimations() { m_mesh.StopAnimation(); }

void CAnimatedEntity::ApplyImpulse(const tagPOINT3D* impulse, const tagPOINT3D* position)
{
    m_mesh.ApplyImpulse(impulse, position);
}

void CAnimatedEntity::OnAnimationStarted(IModelKit*) {}

void CAnimatedEntity::OnAnimationProgress(IModelKit*) {}

void CAnimatedEntity::OnAnimationFinished(IModelKit* mesh)
{
    // Reports for any mesh other than this entity's own are ignored.
    if (mesh != m_mesh.GetObject())
        return;
    // The action ends with its first animation; what is queued after it
    // runs under a new id.
    CGameActionManager::GetInstance()->MarkFinished(m_actionId);
    // FINISHED, like IDLE, lets PlayNextAnimation pop at the following Update: with walk then wave
    // queued, walk finishing in frame n lets wave start in frame n+1.
    m_playState = ENTITY_FINISHED;
    m_current.animationIndex = -1;
    m_actionId = -1;
}

bool CAnimatedEntity::Create(const wchar_t* name)
{
    SetSectionName(name);
    qeString meshName;
    CPackages packages;
    if (!packages.GetString(m_sectionName, MESH_KEY, meshName) || meshName.IsEmpty())
    {
        // A section that is not there at all is missing from the file being loaded.
        ReportLevelError(m_sectionName, packages.HasSection(m_sectionName) ? MESH_KEY : nullptr, L"missing");
        return false;
    }
    // generic defaults to false when the section leaves it out.
    const bool generic = packages.GetBool(m_sectionName, L"generic", false);
    return CreateMesh(meshName, generic);
}

void CAnimatedEntity::Release() {}

IModelKit* CAnimatedEntity::GetMesh() { return m_mesh.GetObject(); }

void CAnimatedEntity::SetName(const wchar_t* name)
{
    if (name && *name)
        m_mesh.GetObject()->SetName(name);
}

// dt is unused; the queue advances at most one entry per call.
void CAnimatedEntity::Update(float) { PlayNextAnimation(); }

const wchar_t* CAnimatedEntity::GetSectionName() { return m_sectionName; }

void CAnimatedEntity::GetExtent(tagPOINT3D* out) { m_mesh.GetExtent(out); }

int CAnimatedEntity::GetAnimationCount() { return m_mesh.GetAnimationCount(); }

bool CAnimatedEntity::CreateMesh(const wchar_t* meshName, bool generic)
{
    if (!meshName || !*meshName)
        return false;
    qeString objectName = meshName;
    // Example: with the counter at 3, mesh "crate" becomes object "crate3" and the counter moves
    // to 4; it is never reset.
    if (generic)
        objectName.Format(L"%s%d", meshName, g_genericMeshCount++);

    // Built by its description's name, then registered under its own name:
    // an object registered under the mesh name already keeps a second
    // entity that is not generic from being made.
    if (!CreateLevelObject(meshName, m_mesh.GetObject(), 0, false, m_sectionName, MESH_KEY))
        return false;
    m_mesh.GetObject()->SetName(objectName);
    CSceneMarshal sceneMarshal;
    if (!sceneMarshal.RegisterObject(m_mesh.GetObject(), OBJECT_UPDATE))
        return false;
    // The sink is set only after registration succeeds, so a failed Create leaves no animation
    // reports pointing at this entity.
    m_mesh.SetAnimationSink(this);
    return true;
}

void CAnimatedEntity::PlayNextAnimation()
{
    // Only OnAnimationFinished, StopAnimation and ClearAnimations take the state out of PLAYING.
    if (m_playState == ENTITY_PLAYING)
        return;
    // An empty queue leaves m_current and the play state as they were.
    if (!m_queue.Pop(m_current, true))
        return;
    // An index outside the mesh's list is used up without effect.
    if (m_mesh.PlayAnimationIndex(m_current.animationIndex))
        m_playState = ENTITY_PLAYING;
}

void CAnimatedEntity::FillSectionName(const wchar_t* pattern, const wchar_t* name)
{
    // The pattern is used as a format string and is filled with name as its one string argument.
    if (name && *name)
        m_sectionName.Format(pattern, name);
}
