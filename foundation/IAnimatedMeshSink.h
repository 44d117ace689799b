#pragma once

struct IModelKit;

// The listener of a mesh's animations; each call carries the mesh itself.
struct IAnimatedMeshSink
{
    // A play request was taken.
    virtual void OnAnimationStarted(IModelKit* mesh) = 0;
    // The animation moved on by one update.
    virtual void OnAnimationProgress(IModelKit* mesh) = 0;
    // A non-looping animation has ended; sent once.
    virtual void OnAnimationFinished(IModelKit* mesh) = 0;
};
