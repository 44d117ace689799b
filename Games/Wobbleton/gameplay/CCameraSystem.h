#pragma once

#include "foundation/IRenderScene.h"
#include "platform/base/Utils/tagPOINT3D.h"

struct IRenderCamera;
struct IRenderMaths;

// Places a scene's camera and makes it follow a scene node smoothly: the
// camera glides towards a point held at the follow offset from the node and
// faces a look point that glides towards the point at the target offset. Each
// glide closes the tightness's share of the gap per second.
//
// Section "CameraSystem" or the one given: "DefaultTightness", and the
// points "StartPosition", "LookAtPosition", "RoamFollowOffset",
// "RoamTargetOffset", "MinPosition" and "MaxPosition"; a missing key leaves
// its value as it was.
class CCameraSystem
{
public:
    CCameraSystem();
    ~CCameraSystem();
    CCameraSystem(const CCameraSystem&) = delete;
    CCameraSystem& operator=(const CCameraSystem&) = delete;

    // Reads the settings, places the camera and makes the three nodes of
    // scene; a null or empty section reads "CameraSystem". False, with
    // nothing placed or made, for a point past its bounds (CMediaBounds).
    bool Load(const wchar_t* section, int scene);
    // Follows node: the target and follow points hang under it and the look
    // point is placed; with track the camera jumps to the follow point and
    // starts following. Nothing without node or the own nodes.
    void AttachTo(HRenderNode node, bool track);
    // Lets the followed node go.
    void Detach();
    // While on, the camera follows and the renderer keeps it facing the look
    // point.
    void SetTracking(bool tracking);
    // The follow step, while tracking.
    void Update(float dt);
    // Stops tracking, lets go and frees the three nodes.
    void Release();

    void GetStartPosition(QuorrelGames::tagPOINT3D* out) const;
    void GetMinPosition(QuorrelGames::tagPOINT3D* out) const;
    void GetMaxPosition(QuorrelGames::tagPOINT3D* out) const;
    void SetTightness(float tightness);
    // New offsets take effect at the next AttachTo.
    void SetTargetNodeOffset(const QuorrelGames::tagPOINT3D* offset);
    void SetFollowNodeOffset(const QuorrelGames::tagPOINT3D* offset);

    bool IsTracking() const { return m_tracking; }
    float GetTightness() const { return m_tightness; }
    HRenderNode GetTrackedNode() const { return m_trackedNode; }
    HRenderNode GetTargetNode() const { return m_targetNode; }
    HRenderNode GetLookNode() const { return m_lookNode; }
    HRenderNode GetFollowNode() const { return m_followNode; }

private:
    QuorrelGames::tagPOINT3D WorldPosition(HRenderNode node) const;

    HRenderNode m_trackedNode;
    HRenderNode m_targetNode;
    HRenderNode m_lookNode;
    HRenderNode m_followNode;
    float m_tightness; // share of the remaining distance per second
    QuorrelGames::tagPOINT3D m_targetOffset;
    QuorrelGames::tagPOINT3D m_followOffset;
    QuorrelGames::tagPOINT3D m_minPosition;
    QuorrelGames::tagPOINT3D m_maxPosition;
    QuorrelGames::tagPOINT3D m_startPosition;
    bool m_tracking;
    int m_scene;
    // The renderer's, fetched once; null without a renderer.
    IRenderScene* m_renderScene;
    IRenderCamera* m_camera;
    IRenderMaths* m_maths;
};
