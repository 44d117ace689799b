/*
 * Forwards the scene-node lookup and activation of a particle-system object to its typed
 * interface.
 */
#pragma once

#include "foundation/CGameObject.h"
#include "foundation/ISparkKit.h"

// A particle-system object.
class CSparkKit : public CTypedGameObject<ISparkKit, OBJECT_SPARKKIT>
{
public:
    HRenderNode GetNode() { return m_typed->GetNode(); }
    void SetActive(bool active, bool burst) { m_typed->SetActive(active, burst); }
};
