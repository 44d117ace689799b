#pragma once

#include "foundation/CGameObject.h"
#include "foundation/IGlideTrack.h"

// A track object that moves a scene node.
class CGlideTrack : public CTypedGameObject<IGlideTrack, OBJECT_GLIDETRACK>
{
public:
    void SetSink(IGlideTrackSink* sink) { m_pTyped->SetSink(sink); }
    void AttachNode(HRenderNode node) { m_pTyped->AttachNode(node); }
    void Start() { m_pTyped->Start(); }
};
