/*
 * Passes a script's requests on to the entity it was made with. With no entity, each call does
 * nothing or returns -1 or false. Scripts number animations from 1, so each number is lowered by
 * one before it reaches the entity. Other entities are looked up by name in the game services'
 * entity list, and turns go through the renderer's scene.
 */
#include "Games/Wobbleton/scripts/CScriptMesh.h"

#include "foundation/CRenderer.h"
#include "foundation/IRenderScene.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CEntity.h"
#include "Games/Wobbleton/gameplay/CEntityList.h"
#include "platform/base/Utils/Geometry.h"

using QuorrelGames::tagPOINT3D;

CScriptMesh::CScriptMesh(IGameEntity* entity) : m_entity(entity) {}

CScriptMesh::~CScriptMesh() = default;

IRenderScene* CScriptMesh::Scene()
{
    CRenderer renderer;
    return renderer.GetScene();
}

IGameEntity* CScriptMesh::FindEntity(const wchar_t* name)
{
    CEntityList* entities = GameServices::GetEntityList();
    return entities ? entities->FindEntity(name) : nullptr;
}

int CScriptMesh::PlayAnimation(int number)
{
    if (!m_entity)
        return -1;
    // Clears the queue before adding, so PlayAnimation(3) leaves only the entity's animation 2
    // queued.
    m_entity->ClearAnimations();
    return AddAnimation(number);
}

// The script's animation 1 reaches the entity as 0.
int CScriptMesh::AddAnimation(int number) { return m_entity ? m_entity->AddAnimation(number - 1, false, 0) : -1; }

void CScriptMesh::EnableAnimation(int number)
{
    if (m_entity)
        m_entity->EnableAnimation(number - 1);
}

void CScriptMesh::ClearAnimations()
{
    if (m_entity)
        m_entity->ClearAnimations();
}

void CScriptMesh::ResetAnimations()
{
    if (m_entity)
        m_entity->ResetAnimations();
}

void CScriptMesh::AttachEntity(const wchar_t* name, bool attach, const tagPOINT3D* offset)
{
    // When no entity has that name, FindEntity's null is passed on as it is.
    if (m_entity)
        m_entity->AttachEntity(FindEntity(name), attach, offset);
}

void CScriptMesh::Rotate(const tagPOINT3D* angles)
{
    IRenderScene* scene = Scene();
    if (!m_entity || !scene)
        return;
    const HRenderNode node = m_entity->GetSceneNode();
    const float byAxis[] = {angles->x, angles->y, angles->z};
    const int axes[] = {RENDER_AXIS_X, RENDER_AXIS_Y, RENDER_AXIS_Z};
    // Only angles above 0 turn the node, each in local space: angles (0, 30, -10) turn it about y
    // alone.
    for (int i = 0; i < 3; ++i)
        if (byAxis[i] > 0.0f)
            scene->RotateNode(node, byAxis[i], axes[i], RENDER_SPACE_LOCAL);
}

void CScriptMesh::ApplyImpulse(const tagPOINT3D* impulse, const tagPOINT3D* position)
{
    if (m_entity)
        m_entity->ApplyImpulse(impulse, position);
}

bool CScriptMesh::GetDistanceBetween(const wchar_t* name, float* distance)
{
    IGameEntity* other = FindEntity(name);
    // On false, *distance is left as it was.
    if (!m_entity || !other)
        return false;
    tagPOINT3D here;
    tagPOINT3D there;
    m_entity->GetPosition(&here);
    other->GetPosition(&there);
    *distance = QuorrelGames::Distance(here, there);
    return true;
}
