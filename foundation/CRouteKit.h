/*
 * Forwards route operations to the object's route interface without a check. SetCurve takes a step
 * count and four points: start, end and two control points. Start takes a duration in
 * milliseconds, which GetDuration reads back.
 */
#pragma once

#include "foundation/CGameObject.h"
#include "foundation/IRouteKit.h"

// A route object.
class CRouteKit : public CTypedGameObject<IRouteKit, OBJECT_ROUTEKIT>
{
public:
    bool Reset() { return m_typed->Reset(); }
    void SetOption(bool option) { m_typed->SetOption(option); }
    bool SetCurve(int steps, const QuorrelGames::tagPOINT3D* start, const QuorrelGames::tagPOINT3D* end,
                  const QuorrelGames::tagPOINT3D* control1, const QuorrelGames::tagPOINT3D* control2)
    {
        // The points are passed as pointers in the order start, end, first control point, second
        // control point.
        return m_typed->SetCurve(steps, start, end, control1, control2);
    }
    void SetSink(IRouteKitSink* sink) { m_typed->SetSink(sink); }
    QuorrelGames::tagPOINT3D* GetCurrentPosition(QuorrelGames::tagPOINT3D* out)
    {
        return m_typed->GetCurrentPosition(out);
    }
    int GetSteps() { return m_typed->GetSteps(); }
    QuorrelGames::tagPOINT3D* GetStartPoint(QuorrelGames::tagPOINT3D* out) { return m_typed->GetStartPoint(out); }
    QuorrelGames::tagPOINT3D* GetEndPoint(QuorrelGames::tagPOINT3D* out) { return m_typed->GetEndPoint(out); }
    // Fills one output per control point, in the order SetCurve takes them.
    void GetControlPoints(QuorrelGames::tagPOINT3D* control1, QuorrelGames::tagPOINT3D* control2)
    {
        m_typed->GetControlPoints(control1, control2);
    }
    // The duration is in milliseconds.
    void Start(int durationMs) { m_typed->Start(durationMs); }
    bool IsRunning() { return m_typed->IsRunning(); }
    int GetDuration() { return m_typed->GetDuration(); }
};
