#pragma once

#include "foundation/CGameObject.h"
#include "foundation/IRouteKit.h"

// A route object.
class CRouteKit : public CTypedGameObject<IRouteKit, OBJECT_ROUTEKIT>
{
public:
    bool Reset() { return m_pTyped->Reset(); }
    void SetOption(bool option) { m_pTyped->SetOption(option); }
    bool SetCurve(int steps, const QuorrelGames::tagPOINT3D* start, const QuorrelGames::tagPOINT3D* end,
                  const QuorrelGames::tagPOINT3D* control1, const QuorrelGames::tagPOINT3D* control2)
    {
        return m_pTyped->SetCurve(steps, start, end, control1, control2);
    }
    void SetSink(IRouteKitSink* sink) { m_pTyped->SetSink(sink); }
    QuorrelGames::tagPOINT3D* GetCurrentPosition(QuorrelGames::tagPOINT3D* out)
    {
        return m_pTyped->GetCurrentPosition(out);
    }
    int GetSteps() { return m_pTyped->GetSteps(); }
    QuorrelGames::tagPOINT3D* GetStartPoint(QuorrelGames::tagPOINT3D* out) { return m_pTyped->GetStartPoint(out); }
    QuorrelGames::tagPOINT3D* GetEndPoint(QuorrelGames::tagPOINT3D* out) { return m_pTyped->GetEndPoint(out); }
    void GetControlPoints(QuorrelGames::tagPOINT3D* control1, QuorrelGames::tagPOINT3D* control2)
    {
        m_pTyped->GetControlPoints(control1, control2);
    }
    void Start(int durationMs) { m_pTyped->Start(durationMs); }
    bool IsRunning() { return m_pTyped->IsRunning(); }
    int GetDuration() { return m_pTyped->GetDuration(); }
};
