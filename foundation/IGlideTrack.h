#pragma once

#include "foundation/CGameObjectInstance.h"
#include "foundation/IRenderScene.h"

struct IGlideTrackSink;

// A track (type 3): a line through points that an attached scene node travels
// along at a steady speed. Progress is measured in distance along the track,
// from 0 to GetLength.
struct IGlideTrack : public CGameObjectInstance
{
    using CGameObjectInstance::SetSink;
    virtual void SetSink(IGlideTrackSink* sink) = 0;
    // Distance per second; never below 0.
    virtual void SetSpeed(float speed) = 0;
    virtual float GetSpeed() = 0;
    // The scene node the track moves; null detaches it.
    virtual void AttachNode(HRenderNode node) = 0;
    virtual void DetachNode() = 0;
    virtual HRenderNode GetNode() = 0;
    virtual float GetLength() = 0;
    // true: the node starts over at the end instead of finishing.
    virtual void SetLoop(bool loop) = 0;
    // Starts from the beginning of the track.
    virtual void Start() = 0;
    // Stops where the node is, with no call to the sink.
    virtual void Stop() = 0;
    virtual void Pause(bool paused) = 0;
    virtual bool IsRunning() = 0;
    virtual float GetProgress() = 0;
    // Puts the node at a progress value, clamped to the track.
    virtual void SetProgress(float at) = 0;
    virtual int GetPointCount() = 0;
    // The point of the track at a progress value, clamped to the track.
    virtual void GetPointAt(QuorrelGames::tagPOINT3D* out, float at) = 0;
};
