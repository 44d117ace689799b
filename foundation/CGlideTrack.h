#pragma once

#include "foundation/CGameObject.h"
#include "foundation/IGlideTrack.h"

// A track object that moves a scene node.
class CGlideTrack : public CTypedGameObject<IGlideTrack, OBJECT_GLIDETRACK>
{
public:
    void SetSink(IGlideTrackSink* sink) { m_typed->SetSink(sink); }
    void AttachNode(HRenderNode node) { m_typed->AttachNode(node); }
    void Start() { m_typed->Start(); }
};
