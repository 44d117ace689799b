/*
 * Moves a point along a cubic Bézier curve over a duration. Before the first Update after Start,
 * the time comes from the tick count; after it, the time is counted by updates. Create reads the
 * curve, the steps, the duration and the loop flag from the route's package section and passes the
 * points through SetCurve. Update tells the sink when the route starts, progresses and finishes.
 * GetProgress turns the elapsed time into a fraction from 0 to 1, which Evaluate maps to a point.
 */
#include "platform/outside/RouteKit/CRouteKitInstance.h"

#include <cmath>

#include "foundation/CPackages.h"
#include "foundation/IRouteKitSink.h"
#include "platform/base/Windows/Windows.h"

using QuorrelGames::tagPOINT3D;

namespace
{
const int DEFAULT_DURATION = 1000;

// For example, a third of the way from (0,0,0) to (3,0,0) gives (1,0,0).
tagPOINT3D Lerp(const tagPOINT3D& a, const tagPOINT3D& b, float t)
{
    return tagPOINT3D(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

// Answers false and leaves out untouched when GetVector3 fails, so callers can tell a given
// control point from a missing one.
bool ReadPoint(CPackages& packages, const wchar_t* section, const wchar_t* key, tagPOINT3D& out)
{
    float value[3] = {0.0f, 0.0f, 0.0f};
    if (!packages.GetVector3(section, key, value))
        return false;
    out = tagPOINT3D(value[0], value[1], value[2]);
    return true;
}
}

CRouteKitInstance::CRouteKitInstance()
    : m_steps(0), m_duration(DEFAULT_DURATION), m_loop(false), m_routeSink(nullptr), m_running(false),
      m_moved(false), m_finished(false), m_elapsed(0.0f), m_startTick(0)
{
    m_type = OBJECT_ROUTEKIT;
}

CRouteKitInstance::~CRouteKitInstance() = default;

bool CRouteKitInstance::Create(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    m_name = name;
    m_section.Format(L"route.%s", name);

    CPackages packages;
    tagPOINT3D start, end, control1, control2;
    ReadPoint(packages, m_section, L"start", start);
    ReadPoint(packages, m_section, L"end", end);
    const bool hasControl1 = ReadPoint(packages, m_section, L"control1", control1);
    const bool hasControl2 = ReadPoint(packages, m_section, L"control2", control2);
    int steps = packages.GetInt(m_section, L"steps", 0);
    // A negative step count is clamped here because SetCurve refuses negative steps and would
    // leave the curve unset.
    if (steps < 0)
        steps = 0;
    SetCurve(steps, &start, &end, hasControl1 ? &control1 : nullptr, hasControl2 ? &control2 : nullptr);
    const int duration = packages.GetInt(m_section, L"duration", DEFAULT_DURATION);
    m_duration = duration >= 0 ? duration : DEFAULT_DURATION;
    m_loop = packages.GetBool(m_section, L"loop", false);
    return Build();
}

void CRouteKitInstance::Release()
{
    // Release only stops the route; the curve, the sink and the elapsed time stay.
    m_running = false;
}

void CRouteKitInstance::Update(float dt)
{
    if (!m_running)
        return;
    if (!m_moved)
    {
        m_moved = true;
        if (m_routeSink)
            m_routeSink->OnStarted(this);
    }

    // dt is in seconds: 0.016 adds 16 ms.
    m_elapsed += dt * 1000.0f;
    // A looping route with a positive duration never finishes: with a duration of 1000, an elapsed
    // 1016 wraps to 16. A duration of 0 or less finishes on the first update.
    if (m_elapsed < static_cast<float>(m_duration) || (m_loop && m_duration > 0))
    {
        if (m_loop && m_duration > 0)
            m_elapsed = std::fmod(m_elapsed, static_cast<float>(m_duration));
        if (m_routeSink)
            m_routeSink->OnProgress(this, dt);
        return;
    }

    // The last call: the sink may hand the route back at once.
    m_running = false;
    m_finished = true;
    m_elapsed = static_cast<float>(m_duration);
    if (m_routeSink)
        m_routeSink->OnFinished(this);
}

bool CRouteKitInstance::Reset()
{
    m_running = false;
    m_moved = false;
    m_finished = false;
    m_elapsed = 0.0f;
    return true;
}

void CRouteKitInstance::SetOption(bool loop)
{
    m_loop = loop;
}

bool CRouteKitInstance::SetCurve(int steps, const tagPOINT3D* start, const tagPOINT3D* end,
                                 const tagPOINT3D* control1, const tagPOINT3D* control2)
{
    if (!start || !end || steps < 0)
        return false;
    m_steps = steps;
    m_start = *start;
    m_end = *end;
    if (control1 && control2)
    {
        m_control1 = *control1;
        m_control2 = *control2;
    }
    else if (control1 || control2)
    {
        // A quadratic curve raised to the cubic one that draws the same line.
        const tagPOINT3D& control = control1 ? *control1 : *control2;
        m_control1 = Lerp(m_start, control, 2.0f / 3.0f);
        m_control2 = Lerp(m_end, control, 2.0f / 3.0f);
    }
    else
    {
        // With no control point, the two points sit at thirds of the segment, so the curve is the
        // straight line travelled at even speed: (0,0,0) to (3,0,0) gives (1,0,0) and (2,0,0).
        m_control1 = Lerp(m_start, m_end, 1.0f / 3.0f);
        m_control2 = Lerp(m_start, m_end, 2.0f / 3.0f);
    }
    return true;
}

void CRouteKitInstance::SetSink(IRouteKitSink* sink)
{
    m_routeSink = sink;
}

float CRouteKitInstance::GetElapsed() const
{
    // The 32-bit unsigned subtraction stays right across a wrap of the tick count.
    if (m_running && !m_moved)
        return static_cast<float>(static_cast<std::uint32_t>(GetTickCount() - m_startTick));
    return m_elapsed;
}

float CRouteKitInstance::GetProgress()
{
    if (m_finished)
        return 1.0f;
    const bool clockDriven = m_running && !m_moved;
    if (m_duration <= 0)
        return clockDriven ? 1.0f : 0.0f;
    const float duration = static_cast<float>(m_duration);
    float elapsed = GetElapsed();
    if (clockDriven && m_loop)
        elapsed = std::fmod(elapsed, duration);
    const float t = elapsed / duration;
    return t < 1.0f ? t : 1.0f;
}

tagPOINT3D CRouteKitInstance::Evaluate(float t) const
{
    if (m_steps > 0 && t < 1.0f)
        t = std::floor(t * static_cast<float>(m_steps)) / static_cast<float>(m_steps);
    const float u = 1.0f - t;
    // These are the cubic's Bernstein weights, which sum to 1: a t of 0 gives the start and a t of
    // 1 gives the end.
    const float a = u * u * u;
    const float b = 3.0f * u * u * t;
    const float c = 3.0f * u * t * t;
    const float d = t * t * t;
    return tagPOINT3D(a * m_start.x + b * m_control1.x + c * m_control2.x + d * m_end.x,
                      a * m_start.y + b * m_control1.y + c * m_control2.y + d * m_end.y,
                      a * m_start.z + b * m_control1.z + c * m_control2.z + d * m_end.z);
}

tagPOINT3D* CRouteKitInstance::GetCurrentPosition(tagPOINT3D* out)
{
    if (out)
        *out = Evaluate(GetProgress());
    return out;
}

int CRouteKitInstance::GetSteps()
{
    return m_steps;
}

tagPOINT3D* CRouteKitInstance::GetStartPoint(tagPOINT3D* out)
{
    if (out)
        *out = m_start;
    return out;
}

tagPOINT3D* CRouteKitInstance::GetEndPoint(tagPOINT3D* out)
{
    if (out)
        *out = m_end;
    return out;
}

void CRouteKitInstance::GetControlPoints(tagPOINT3D* control1, tagPOINT3D* control2)
{
    if (control1)
        *control1 = m_control1;
    if (control2)
        *control2 = m_control2;
}

void CRouteKitInstance::Start(int durationMs)
{
    // A duration of 0 or less keeps the current one.
    if (durationMs > 0)
        m_duration = durationMs;
    m_running = true;
    m_moved = false;
    m_finished = false;
    m_elapsed = 0.0f;
    m_startTick = GetTickCount();
}

void CRouteKitInstance::Stop()
{
    if (!m_running)
        return;
    // Freezes the time reached, whether read from the clock or counted, and marks it counted so
    // that GetElapsed answers m_elapsed from then on.
    m_elapsed = GetElapsed();
    if (m_loop && m_duration > 0)
        m_elapsed = std::fmod(m_elapsed, static_cast<float>(m_duration));
    m_moved = true;
    m_running = false;
}

bool CRouteKitInstance::IsRunning()
{
    if (!m_running)
        return false;
    if (m_moved || m_loop)
        return true;
    // Only a clock-driven route that does not loop ends by itself, once its duration is up.
    return GetElapsed() < static_cast<float>(m_duration);
}

int CRouteKitInstance::GetDuration()
{
    return m_duration;
}
