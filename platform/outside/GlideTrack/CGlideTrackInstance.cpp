/*
 * Moves an attached render node along a polyline read from a track's description section. Create
 * loads the points and sums the total length; Start resets progress to zero and places the node;
 * each Update then adds speed times dt to progress, places the node at that distance along the
 * line through GetPointAt, and reports to the sink. The sink hears OnStarted before the first
 * step, OnProgress after each step that does not end the track, and OnFinished once when a
 * non-looping track reaches its end. Neither the sink nor the node is owned here.
 */
#include "platform/outside/GlideTrack/CGlideTrackInstance.h"

#include <algorithm>
#include <cmath>

#include "foundation/CPackages.h"
#include "foundation/IGlideTrackSink.h"
#include "platform/base/Utils/Geometry.h"
#include "platform/outside/CKitNode.h"

using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

namespace
{
const float DEFAULT_SPEED = 1.0f;
}

CGlideTrackInstance::CGlideTrackInstance()
    : m_length(0.0f), m_speed(DEFAULT_SPEED), m_loop(false), m_trackSink(nullptr), m_node(nullptr),
      m_running(false), m_paused(false), m_moved(false), m_progress(0.0f)
{
    m_type = OBJECT_GLIDETRACK;
}

CGlideTrackInstance::~CGlideTrackInstance() = default;

bool CGlideTrackInstance::Create(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    m_name = name;
    m_section.Format(L"track.%s", name);

    CPackages packages;
    qeArray<tagPOINT3D, const tagPOINT3D&> points;
    packages.GetInterface()->GetNumberedVector3List(m_section, L"point", points);
    SetPoints(points);
    m_speed = packages.GetFloat(m_section, L"speed", DEFAULT_SPEED);
    // Speed must not be negative; SetSpeed keeps the same rule by clamping to zero.
    if (m_speed < 0.0f)
        m_speed = DEFAULT_SPEED;
    m_loop = packages.GetBool(m_section, L"loop", false);
    return Build();
}

// Only stops the track and drops the node handle; the node is not destroyed here, since the track
// does not own it.
void CGlideTrackInstance::Release()
{
    m_running = false;
    m_node = nullptr;
}

void CGlideTrackInstance::SetPoints(const qeArray<tagPOINT3D, const tagPOINT3D&>& points)
{
    m_points.Copy(points);
    m_length = 0.0f;
    // The length is the sum of the segment lengths: points (0,0,0), (3,4,0), (3,4,2) give 5 + 2 =
    // 7. One point or none gives 0.
    for (int i = 1; i < m_points.GetSize(); ++i)
        m_length += QuorrelGames::Distance(m_points[i - 1], m_points[i]);
    // Keeps progress on the new line when it is shorter than the old one.
    m_progress = std::min(m_progress, m_length);
}

void CGlideTrackInstance::Update(float dt)
{
    if (!m_running || m_paused)
        return;
    // OnStarted fires on the first step after Start, not in Start itself, so a track started while
    // paused reports only once it really moves.
    if (!m_moved)
    {
        m_moved = true;
        if (m_trackSink)
            m_trackSink->OnStarted(this);
    }

    // Progress is a distance along the line: speed 2 over a 0.5 s frame adds 1.
    m_progress += m_speed * dt;
    // A looping track goes on past its end, but only with a length above zero, since fmod could
    // not wrap around a length of zero.
    if (m_progress < m_length || (m_loop && m_length > 0.0f))
    {
        // Wraps around: length 7 and progress 8.5 give 1.5.
        if (m_progress >= m_length)
            m_progress = std::fmod(m_progress, m_length);
        // Only a negative dt gets here; progress is kept on the line.
        if (m_progress < 0.0f)
            m_progress = 0.0f;
        PlaceNode();
        if (m_trackSink)
            m_trackSink->OnProgress(this);
        return;
    }

    // The last call: the sink may hand the track back at once.
    m_progress = m_length;
    // Running is cleared before OnFinished, so a sink that calls Start again from inside it is not
    // undone afterwards.
    m_running = false;
    PlaceNode();
    if (m_trackSink)
        m_trackSink->OnFinished(this);
}

void CGlideTrackInstance::SetSink(IGlideTrackSink* sink)
{
    m_trackSink = sink;
}

void CGlideTrackInstance::SetSpeed(float speed)
{
    // Negative speeds become 0, which holds the node still.
    m_speed = std::max(speed, 0.0f);
}

float CGlideTrackInstance::GetSpeed()
{
    return m_speed;
}

void CGlideTrackInstance::AttachNode(HRenderNode node)
{
    m_node = node;
}

void CGlideTrackInstance::DetachNode()
{
    m_node = nullptr;
}

HRenderNode CGlideTrackInstance::GetNode()
{
    return m_node;
}

float CGlideTrackInstance::GetLength()
{
    return m_length;
}

void CGlideTrackInstance::SetLoop(bool loop)
{
    m_loop = loop;
}

void CGlideTrackInstance::Start()
{
    m_running = true;
    m_paused = false;
    m_moved = false;
    m_progress = 0.0f;
    // Puts the node on the first point at once, so it does not sit at its old place until the next
    // Update.
    PlaceNode();
}

void CGlideTrackInstance::Stop()
{
    m_running = false;
}

void CGlideTrackInstance::Pause(bool paused)
{
    m_paused = paused;
}

bool CGlideTrackInstance::IsRunning()
{
    return m_running;
}

float CGlideTrackInstance::GetProgress()
{
    return m_progress;
}

void CGlideTrackInstance::SetProgress(float at)
{
    // Clamped to 0..length; a track without points always lands on 0.
    m_progress = std::clamp(at, 0.0f, m_length);
    PlaceNode();
}

int CGlideTrackInstance::GetPointCount()
{
    return m_points.GetSize();
}

// Walks the segments, taking each one's length off the distance left until that distance falls
// within a segment, then interpolates. With points (0,0,0), (3,4,0), (3,4,2) and at 6: the first
// segment (5) leaves 1, the second (2) gives t = 0.5 and the point (3,4,1). A distance past the
// end gives the last point.
void CGlideTrackInstance::GetPointAt(tagPOINT3D* out, float at)
{
    if (!out)
        return;
    // No points: a default-made point.
    if (m_points.GetSize() == 0)
    {
        *out = tagPOINT3D();
        return;
    }
    float left = std::max(at, 0.0f);
    for (int i = 1; i < m_points.GetSize(); ++i)
    {
        const tagPOINT3D& from = m_points[i - 1];
        const tagPOINT3D& to = m_points[i];
        const float segment = QuorrelGames::Distance(from, to);
        // Zero-length segments from repeated points are passed over, so the division never sees
        // zero.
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
    // Nothing to move without a node or without a rendering module; the scene is looked up on each
    // call, not kept.
    IRenderScene* scene = m_node ? CKitNode::GetScene() : nullptr;
    if (!scene)
        return;
    tagPOINT3D point;
    GetPointAt(&point, m_progress);
    scene->SetNodePosition(m_node, &point);
}
