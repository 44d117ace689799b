#pragma once

#include <cstdint>

#include "foundation/IRouteKit.h"

// A route: a cubic curve (straight and quadratic curves are raised to cubic
// ones) from a start point to an end point, travelled over a duration. It
// moves in Update; a route that nobody updates still answers its position
// from the time since its start.
//
// Description, section "route.<name>": "start", "end", "control1",
// "control2" (three numbers each; no control point gives a straight line),
// "steps" (int, default 0: smooth), "duration" (ms, default 1000), "loop"
// (bool). A missing section or key takes the default.
class CRouteKitInstance : public IRouteKit
{
public:
    CRouteKitInstance();
    ~CRouteKitInstance() override;

    bool Create(const wchar_t* name) override;
    void Release() override;
    void Update(float dt) override;

    bool Reset() override;
    void SetOption(bool loop) override;
    bool SetCurve(int steps, const QuorrelGames::tagPOINT3D* start, const QuorrelGames::tagPOINT3D* end,
                  const QuorrelGames::tagPOINT3D* control1, const QuorrelGames::tagPOINT3D* control2) override;
    using IRouteKit::SetSink;
    void SetSink(IRouteKitSink* sink) override;
    QuorrelGames::tagPOINT3D* GetCurrentPosition(QuorrelGames::tagPOINT3D* out) override;
    float GetProgress() override;
    int GetSteps() override;
    QuorrelGames::tagPOINT3D* GetStartPoint(QuorrelGames::tagPOINT3D* out) override;
    QuorrelGames::tagPOINT3D* GetEndPoint(QuorrelGames::tagPOINT3D* out) override;
    void GetControlPoints(QuorrelGames::tagPOINT3D* control1, QuorrelGames::tagPOINT3D* control2) override;
    void Start(int durationMs) override;
    void Stop() override;
    bool IsRunning() override;
    int GetDuration() override;

private:
    // Milliseconds travelled: counted by updates once the route has made its
    // first step, read from the clock before that.
    float GetElapsed() const;
    QuorrelGames::tagPOINT3D Evaluate(float t) const;

    QuorrelGames::tagPOINT3D m_start;
    QuorrelGames::tagPOINT3D m_control1;
    QuorrelGames::tagPOINT3D m_control2;
    QuorrelGames::tagPOINT3D m_end;
    int m_steps;
    int m_duration; // ms
    bool m_loop;
    IRouteKitSink* m_routeSink; // not owned

    bool m_running;
    bool m_moved;    // the first step since the start was made
    bool m_finished; // the end was reached
    float m_elapsed; // ms counted by updates
    std::uint32_t m_startTick;
};
