/*
 * Drives the scene camera. Load reads a settings section for the start and look points, the follow
 * and target offsets, the position bounds and the tightness, then creates three helper nodes.
 * AttachTo hangs the target and follow nodes from a tracked node at their offsets and places the
 * free look node on the target point; with tracking on, the camera auto-tracks the look node.
 * While tracking, each Update steps the camera towards the follow node and the look node towards
 * the target node, both by tightness times dt. Release stops tracking, detaches the helper nodes
 * and destroys them; AttachTo needs Load first, since it does nothing without the nodes.
 */
#include "Games/Wobbleton/gameplay/CCameraSystem.h"

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderCamera.h"
#include "foundation/IRenderMaths.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"

using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const DEFAULT_SECTION = L"CameraSystem";
const int OFFSET_ADDED = 1;
// The section's points: where the camera starts and looks, and how it follows.
const wchar_t* const POINT_KEYS[] = {L"StartPosition",    L"LookAtPosition", L"RoamFollowOffset",
                                     L"RoamTargetOffset", L"MinPosition",    L"MaxPosition"};

// A point of the section into out; false (out untouched) when it has none.
bool ReadPoint(IPackages* settings, const wchar_t* section, const wchar_t* key, tagPOINT3D& out)
{
    float values[3];
    if (!settings || !settings->GetVector3(section, key, values))
        return false;
    out = tagPOINT3D(values[0], values[1], values[2]);
    return true;
}
}

CCameraSystem::CCameraSystem()
    : m_trackedNode(nullptr), m_targetNode(nullptr), m_lookNode(nullptr), m_followNode(nullptr), m_tightness(0.0f),
      m_tracking(false), m_scene(0), m_renderScene(nullptr), m_camera(nullptr), m_maths(nullptr)
{
    // Scene, camera and maths are taken from the renderer once. Any of them may be null; the
    // methods check for it, or for the nodes that only a scene can create.
    CRenderer renderer;
    m_renderScene = renderer.GetScene();
    m_camera = renderer.GetCamera();
    m_maths = renderer.GetMaths();
}

CCameraSystem::~CCameraSystem() = default;

bool CCameraSystem::Load(const wchar_t* section, int scene)
{
    // A null or empty section falls back to the default section.
    if (!section || !*section)
        section = DEFAULT_SECTION;
    m_scene = scene;
    // All six points are checked before any is read, so a failed check leaves everything but the
    // scene number as it was.
    for (const wchar_t* key : POINT_KEYS)
        if (!CMediaBounds::CheckPosition(section, key))
            return false;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (settings)
        m_tightness = settings->GetFloat(section, L"DefaultTightness", 0.0f);
    if (ReadPoint(settings, section, L"StartPosition", m_startPosition) && m_camera)
        m_camera->SetCameraPosition(m_scene, &m_startPosition);
    tagPOINT3D lookAt;
    if (ReadPoint(settings, section, L"LookAtPosition", lookAt) && m_camera)
        m_camera->LookAt(m_scene, &lookAt);
    // Missing offsets and bounds keep their previous values, so a reload only overrides what the
    // section provides.
    ReadPoint(settings, section, L"RoamFollowOffset", m_followOffset);
    ReadPoint(settings, section, L"RoamTargetOffset", m_targetOffset);
    ReadPoint(settings, section, L"MinPosition", m_minPosition);
    ReadPoint(settings, section, L"MaxPosition", m_maxPosition);
    // Without a scene the nodes stay null, and AttachTo and Update then do nothing.
    if (m_renderScene)
    {
        m_targetNode = m_renderScene->CreateNode(m_scene, true, nullptr);
        m_followNode = m_renderScene->CreateNode(m_scene, true, nullptr);
        m_lookNode = m_renderScene->CreateNode(m_scene, true, nullptr);
    }
    return true;
}

void CCameraSystem::AttachTo(HRenderNode node, bool track)
{
    // Detaching first frees the helper nodes from any earlier tracked node, so a failed check
    // below leaves nothing attached.
    Detach();
    if (!node || !m_targetNode || !m_followNode || !m_lookNode || !m_camera || !m_maths)
        return;
    m_trackedNode = node;
    m_renderScene->AttachNode(m_scene, m_targetNode, m_trackedNode);
    m_renderScene->AttachNode(m_scene, m_followNode, m_trackedNode);
    m_renderScene->SetNodePosition(m_followNode, &m_followOffset);
    m_renderScene->SetNodePosition(m_targetNode, &m_targetOffset);

    // The follow and target points are worked out from the tracked node's world position plus each
    // offset.
    const tagPOINT3D position = WorldPosition(m_trackedNode);
    const tagPOINT3D followPoint = m_maths->OffsetPoint(&position, &m_followOffset, OFFSET_ADDED);
    const tagPOINT3D targetPoint = m_maths->OffsetPoint(&position, &m_targetOffset, OFFSET_ADDED);
    // The camera jumps to the follow point only when tracking; otherwise it stays where it is.
    if (track)
        m_camera->SetCameraPosition(m_scene, &followPoint);
    // The look point hangs from nothing: it glides on its own.
    m_renderScene->SetNodePosition(m_lookNode, &targetPoint);
    SetTracking(track);
}

void CCameraSystem::Detach()
{
    if (!m_trackedNode)
        return;
    // The nodes are detached from the tracked node but kept, with their offsets, for the next
    // AttachTo.
    if (m_targetNode && m_followNode)
    {
        m_renderScene->DetachNode(m_scene, m_targetNode, false, false);
        m_renderScene->DetachNode(m_scene, m_followNode, false, false);
    }
    m_trackedNode = nullptr;
}

void CCameraSystem::SetTracking(bool tracking)
{
    m_tracking = tracking;
    // Auto-track is switched on or off with the look node as its aim. The flag is set even when
    // that cannot be done, and Update checks the nodes again.
    if (m_lookNode && m_camera)
        m_camera->SetAutoTrack(m_scene, tracking, m_lookNode);
}

void CCameraSystem::Update(float dt)
{
    // Without its nodes (released) there is nothing to follow.
    if (!m_tracking || !m_targetNode || !m_followNode || !m_lookNode || !m_camera || !m_maths)
        return;
    // This amount is passed to both steps: tightness 2 and dt 0.016 give 0.032, and tightness 0
    // gives 0.
    const float share = m_tightness * dt;

    const HRenderNode cameraNode = m_camera->GetCameraNode(m_scene);
    const tagPOINT3D camera = WorldPosition(cameraNode);
    const tagPOINT3D follow = WorldPosition(m_followNode);
    // The camera node is moved by a world-space step towards the follow node rather than placed on
    // it.
    const tagPOINT3D cameraStep = m_maths->GetStepTowards(&follow, &camera, share);
    m_renderScene->TranslateNode(cameraNode, &cameraStep, RENDER_SPACE_WORLD);

    const tagPOINT3D target = WorldPosition(m_targetNode);
    const tagPOINT3D look = WorldPosition(m_lookNode);
    // The look node follows the target node the same way, which is the point the auto-tracking
    // camera aims at.
    const tagPOINT3D lookStep = m_maths->GetStepTowards(&target, &look, share);
    m_renderScene->TranslateNode(m_lookNode, &lookStep, RENDER_SPACE_WORLD);
}

void CCameraSystem::Release()
{
    // Tracking stops before the look node is destroyed, so the camera no longer aims at it.
    SetTracking(false);
    Detach();
    for (HRenderNode* node : {&m_targetNode, &m_followNode, &m_lookNode})
    {
        // Each node is destroyed only when both it and the scene exist, and every pointer is
        // nulled so Update and AttachTo stop using it.
        if (*node && m_renderScene)
            m_renderScene->DestroyNode(*node, false);
        *node = nullptr;
    }
}

void CCameraSystem::GetStartPosition(tagPOINT3D* out) const
{
    if (out)
        *out = m_startPosition;
}

void CCameraSystem::GetMinPosition(tagPOINT3D* out) const
{
    if (out)
        *out = m_minPosition;
}

void CCameraSystem::GetMaxPosition(tagPOINT3D* out) const
{
    if (out)
        *out = m_maxPosition;
}

void CCameraSystem::SetTightness(float tightness) { m_tightness = tightness; }

void CCameraSystem::SetTargetNodeOffset(const tagPOINT3D* offset)
{
    if (offset)
        m_targetOffset = *offset;
}

void CCameraSystem::SetFollowNodeOffset(const tagPOINT3D* offset)
{
    if (offset)
        m_followOffset = *offset;
}

tagPOINT3D CCameraSystem::WorldPosition(HRenderNode node) const
{
    // Without a scene, the point is returned as tagPOINT3D's default construction leaves it.
    tagPOINT3D position;
    if (m_renderScene)
        m_renderScene->GetNodePosition(node, &position, RENDER_SPACE_WORLD);
    return position;
}
