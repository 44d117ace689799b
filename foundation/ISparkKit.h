#pragma once

#include "foundation/CGameObjectInstance.h"
#include "foundation/IRenderScene.h"

// A particle system (type 6) on a scene node of its own.
struct ISparkKit : public CGameObjectInstance
{
    // The emitter's scene node; null before it is built.
    virtual HRenderNode GetNode() = 0;
    // Emission on or off; burst also throws out one burst of particles at once.
    virtual void SetActive(bool active, bool burst) = 0;
};
