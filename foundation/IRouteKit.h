#pragma once

#include "foundation/CGameObjectInstance.h"

struct IRouteKitSink;

// A route (type 1): a curve from a start point to an end point, linear or
// bent by control points, travelled over a duration. It moves in Update.
struct IRouteKit : public CGameObjectInstance
{
    // Stops the route and rewinds it to its start point; the curve and the
    // sink stay.
    virtual bool Reset() = 0;
    // true: the route starts over at its end instead of finishing.
    virtual void SetOption(bool loop) = 0;
    // Control points may be null: none gives a straight line, one a quadratic
    // curve, two a cubic one. steps > 0 moves the route in that many equal
    // steps; 0 moves it smoothly. False, and nothing changed, without a start
    // or an end point or with negative steps.
    virtual bool SetCurve(int steps, const QuorrelGames::tagPOINT3D* start, const QuorrelGames::tagPOINT3D* end,
                          const QuorrelGames::tagPOINT3D* control1, const QuorrelGames::tagPOINT3D* control2) = 0;
    using CGameObjectInstance::SetSink;
    virtual void SetSink(IRouteKitSink* sink) = 0;
    // The point on the curve now.
    virtual QuorrelGames::tagPOINT3D* GetCurrentPosition(QuorrelGames::tagPOINT3D* out) = 0;
    // How far the route has come, 0 to 1.
    virtual float GetProgress() = 0;
    virtual int GetSteps() = 0;
    virtual QuorrelGames::tagPOINT3D* GetStartPoint(QuorrelGames::tagPOINT3D* out) = 0;
    virtual QuorrelGames::tagPOINT3D* GetEndPoint(QuorrelGames::tagPOINT3D* out) = 0;
    // The curve's two cubic control points (a straight or quadratic curve
    // gives the equivalent ones); either output may be null.
    virtual void GetControlPoints(QuorrelGames::tagPOINT3D* control1, QuorrelGames::tagPOINT3D* control2) = 0;
    // Starts from the start point; 0 keeps the route's own duration.
    virtual void Start(int durationMs) = 0;
    // Stops where the route is, with no call to the sink.
    virtual void Stop() = 0;
    virtual bool IsRunning() = 0;
    virtual int GetDuration() = 0;
};
