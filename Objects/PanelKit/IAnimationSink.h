#pragma once

struct IAnimation;

// Listens to a frame animation.
struct IAnimationSink
{
    virtual void OnAnimationPlay(IAnimation* animation) = 0;
    // A frame advance, or the wrap of a looping animation to its first frame.
    virtual void OnAnimationFrame(IAnimation* animation) = 0;
    // A non-looping animation reached its end.
    virtual void OnAnimationEnd(IAnimation* animation) = 0;
};
