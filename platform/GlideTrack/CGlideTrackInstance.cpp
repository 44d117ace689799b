/*
 * Moves an attached render node along a polyline read from the package section "track.<name>".
 * SetPoints sums the segment lengths. Start resets progress, and each Update adds speed times dt,
 * wraps it when looping, places the node by interpolating along the segments, and tells an
 * optional sink of start, progress and finish. Progress is a distance along the track, kept
 * between 0 and the length.
 */
#include "platform/GlideTrack/CGlideTrackInstance.h"

#include <algorithm>
#include <cmath>

#include "foundation/CPackages.h"
#include "foundation/IGlideTrackSink.h"
#include "platform/KitNode/CKitNode.h"
#include "platform/Utils/Geometry.h"

using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

namespace
{
const float DEFAULT_SPEED = 1.0f;
}

CGlideTrackInstance::CGlideTrackInstance()
    : m_fLength(0.0f), m_fSpeed(DEFAULT_SPEED), m_bLoop(false), m_pTrackSink(nullptr), m_hNode(nullptr),
      m_bRunning(false), m_bPaused(false), m_bMoved(false), m_fProgress(0.0f)
{
    m_nType = OBJECT_GLIDETRACK;
}

CGlideTrackInstance::~CGlideTrackInstance() = default;

bool CGlideTrackInstance::Create(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    m_strName = name;
    m_strSection.Format(L"track.%s", name);

    CPackages packages;
    qeArray<tagPOINT3D, const tagPOINT3D&> points;
    // Points come from numbered "point" keys; no points or a single point give a track of length
    // 0.
    packages.GetInterface()->GetNumberedVector3List(m_strSection, L"point", points);
    SetPoints(points);
    m_fSpeed = packages.GetFloat(m_strSection, L"speed", DEFAULT_SPEED);
    if (m_fSpeed < 0.0f)
        m_fSpeed = DEFAULT_SPEED;
    m_bLoop = packages.GetBool(m_strSection, L"loop", false);
    return Build();
}

void CGlideTrackInstance::Release()
{
    m_bRunning = false;
    m_hNode = nullptr;
}

void CGlideTrackInstance::SetPoints(const qeArray<tagPOINT3D, const tagPOINT3D&>& points)
{
    m_points.Copy(points);
    m_fLength = 0.0f;
    // The length is the sum of straight segment lengths, e.g. points (0,0,0), (3,4,0), (3,4,2)
    // give 5 + 2 = 7.
    for (int i = 1; i < m_points.GetSize(); ++i)
        m_fLength += QuorrelGames::Distance(m_points[i - 1], m_points[i]);
    m_fProgress = std::min(m_fProgress, m_fLength);
}

void CGlideTrackInstance::Update(float dt)
{
    if (!m_bRunning || m_bPaused)
        return;
    // OnStarted fires on the first frame that actually moves, not in Start, so a track started
    // while paused reports it only once it is unpaused.
    if (!m_bMoved)
    {
        m_bMoved = true;
        if (m_pTrackSink)
            m_pTrackSink->OnStarted(this);
    }

    m_fProgress += m_fSpeed * dt;
    // A looping track of length 0 is handled like a non-looping one, so fmod never divides by
    // zero.
    if (m_fProgress < m_fLength || (m_bLoop && m_fLength > 0.0f))
    {
        if (m_fProgress >= m_fLength)
            m_fProgress = std::fmod(m_fProgress, m_fLength);
        if (m_fProgress < 0.0f)
            m_fProgress = 0.0f;
        PlaceNode();
        if (m_pTrackSink)
            m_pTrackSink->OnProgress(this);
        return;
    }

    // The last call: the sink may hand the track back at once.
    m_fProgress = m_fLength;
    // Running is cleared before OnFinished, so a sink that calls Start again is not undone
    // afterwards.
    m_bRunning = false;
    PlaceNode();
    if (m_pTrackSink)
        m_pTrackSink->OnFinished(this);
}

void CGlideTrackInstance::SetSink(IGlideTrackSink* sink)
{
    m_pTrackSink = sink;
}

void CGlideTrackInstance::SetSpeed(float speed)
{
    // Negative speeds become 0, so progress never runs backwards.
    m_fSpeed = std::max(speed, 0.0f);
}

float CGlideTrackInstance::GetSpeed()
{
    return m_fSpeed;
}

void CGlideTrackInstance::AttachNode(HRenderNode node)
{
    m_hNode = node;
}

void CGlideTrackInstance::DetachNode()
{
    m_hNode = nullptr;
}

HRenderNode CGlideTrackInstance::GetNode()
{
    return m_hNode;
}

float CGlideTrackInstance::GetLength()
{
    return m_fLength;
}

void CGlideTrackInstance::SetLoop(bool loop)
{
    m_bLoop = loop;
}

void CGlideTrackInstance::Start()
{
    m_bRunning = true;
    m_bPaused = false;
    m_bMoved = false;
    m_fProgress = 0.0f;
    PlaceNode();
}

void CGlideTrackInstance::Stop()
{
    m_bRunning = false;
}

void CGlideTrackInstance::Pause(bool paused)
{
    m_bPaused = paused;
}

bool CGlideTrackInstance::IsRunning()
{
    return m_bRunning;
}

float CGlideTrackInstance::GetProgress()
{
    return m_fProgress;
}

void CGlideTrackInstance::SetProgress(float at)
{
    // Clamped to the track, e.g. length 7 and at 9 give 7, the last point.
    m_fProgress = std::clamp(at, 0.0f, m_fLength);
    PlaceNode();
}

int CGlideTrackInstance::GetPointCount()
{
    return m_points.GetSize();
}

void CGlideTrackInstance::GetPointAt(tagPOINT3D* out, float at)
{
    if (!out)
        return;
    if (m_points.GetSize() == 0)
    {
        *out = tagPOINT3D();
        return;
    }
    // Walks the segments, subtracting each length until the remainder falls within one, then
    // interpolates linearly; e.g. a remainder of 6 on segments of 5 and 2 lands at t = 0.5 of the
    // second.
    float left = std::max(at, 0.0f);
    for (int i = 1; i < m_points.GetSize(); ++i)
    {
        const tagPOINT3D& from = m_points[i - 1];
        const tagPOINT3D& to = m_points[i];
        const float segment = QuorrelGames::Distance(from, to);
        // Zero-length segments are passed over, so t never divides by zero.
        if (left <= segment && segment > 0.0f)
        {
            const float t = left / segment;
            *out = tagPOINT3D(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                              from.z + (to.z - from.z) * t);
            return;
        }
        left -= segment;
    }
    *out = m_points[m_points.GetSize() - 1];
}

void CGlideTrackInstance::PlaceNode()
{
    IRenderScene* scene = m_hNode ? CKitNode::GetScene() : nullptr;
    if (!scene)
        return;
    tagPOINT3D point;
    GetPointAt(&point, m_fProgress);
    scene->SetNodePosition(m_hNode, &point);
}
