/*
 * The sea is one mesh whose y position is the surface: Raise shifts it by dy, GetHeight reads it
 * back, and Collide lands items on it or asks the owner's cage.
 */
#include "Games/Wobbleton/screens/CWaterLevel.h"

#include "Games/Wobbleton/screens/CSinkingShip.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::tagPOINT3D;

CWaterLevel::CWaterLevel() : m_owner(nullptr) {}

bool CWaterLevel::Init(CSinkingShip* owner)
{
    m_owner = owner;
    return ScreenParts::CreateObject(L"Water", m_mesh.GetObject(), 0);
}

float CWaterLevel::GetHeight()
{
    tagPOINT3D position(0.0f, 0.0f, 0.0f);
    m_mesh.GetPosition(&position);
    return position.y;
}

void CWaterLevel::Raise(float dy)
{
    const tagPOINT3D delta(0.0f, dy, 0.0f);
    m_mesh.Translate(&delta);
}

void CWaterLevel::SetVisible(bool visible) { m_mesh.SetVisible(visible); }

bool CWaterLevel::Collide(const tagPOINT3D* extent, const tagPOINT3D* position, float* outHeight, CCollect*)
{
    if (!extent || !position || !outHeight)
        return false;
    const float height = GetHeight();
    // Example: with the surface at 2.0, an item at y 1.5 gets outHeight 2.0; an item at y 3.0 goes
    // on to the cage test.
    if (height >= position->y)
    {
        *outHeight = height;
        return true;
    }
    return m_owner && m_owner->CollideCage(position, extent, outHeight);
}
