#pragma once

struct IRouteKit;

// Listens to a route as it moves.
struct IRouteKitSink
{
    // The started route makes its first step.
    virtual void OnStarted(IRouteKit* route) = 0;
    // The route moved; t is the time of this step in seconds. The current
    // position is IRouteKit::GetCurrentPosition.
    virtual void OnProgress(IRouteKit* route, float t) = 0;
    // The route reached its end point; sent once per start.
    virtual void OnFinished(IRouteKit* route) = 0;

protected:
    ~IRouteKitSink() = default;
};
