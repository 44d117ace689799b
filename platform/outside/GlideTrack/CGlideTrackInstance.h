#pragma once

#include "foundation/IGlideTrack.h"
#include "platform/base/Utils/qeArray.h"

// A track: a line through points, travelled at a steady speed by the scene
// node attached to it. It moves in Update.
//
// Description, section "track.<name>": "point1", "point2", ... (three
// numbers each, read until the first missing one), "speed" (distance per
// second, default 1), "loop" (bool). A missing section gives a track without
// points, which finishes as soon as it starts.
class CGlideTrackInstance : public IGlideTrack
{
public:
    CGlideTrackInstance();
    ~CGlideTrackInstance() override;

    bool Create(const wchar_t* name) override;
    void Release() override;
    void Update(float dt) override;

    using IGlideTrack::SetSink;
    void SetSink(IGlideTrackSink* sink) override;
    void SetSpeed(float speed) override;
    float GetSpeed() override;
    void AttachNode(HRenderNode node) override;
    void DetachNode() override;
    HRenderNode GetNode() override;
    float GetLength() override;
    void SetLoop(bool loop) override;
    void Start() override;
    void Stop() override;
    void Pause(bool paused) override;
    bool IsRunning() override;
    float GetProgress() override;
    void SetProgress(float at) override;
    int GetPointCount() override;
    void GetPointAt(QuorrelGames::tagPOINT3D* out, float at) override;

    // Replaces the track's points.
    void SetPoints(const QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&>& points);

private:
    // Puts the attached node at the point of the current progress.
    void PlaceNode();

    QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&> m_points;
    float m_length;
    float m_speed;
    bool m_loop;
    IGlideTrackSink* m_trackSink; // not owned
    HRenderNode m_node;           // not owned

    bool m_running;
    bool m_paused;
    bool m_moved; // the first step since the start was made
    float m_progress;
};
