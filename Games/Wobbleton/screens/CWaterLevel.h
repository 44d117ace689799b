#pragma once

#include "foundation/CModelKit.h"
#include "Games/Wobbleton/gameplay/ICollisionObjectSet.h"

class CSinkingShip;

// The sea around the ships: the mesh "Water", raised a step for every item
// that lands, and the surface the dropped items land on (with the parrot's
// cage, which its owner answers for).
class CWaterLevel : public ICollisionObjectSet
{
public:
    CWaterLevel();
    virtual ~CWaterLevel() = default;
    CWaterLevel(const CWaterLevel&) = delete;
    CWaterLevel& operator=(const CWaterLevel&) = delete;

    // Makes the mesh "Water", not updated, registered by name.
    bool Init(CSinkingShip* owner);
    // The water's surface: the mesh's height.
    float GetHeight();
    void Raise(float dy);
    void SetVisible(bool visible);
    void Release() {}

    // An item lands at or below the surface, or on the cage.
    bool Collide(const QuorrelGames::tagPOINT3D* extent, const QuorrelGames::tagPOINT3D* position, float* outHeight,
                 CCollect* collect) override;

    CModelKit& GetMesh() { return m_mesh; }

private:
    CModelKit m_mesh;
    CSinkingShip* m_owner; // null until Init
};
