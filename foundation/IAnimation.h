#pragma once

#include "foundation/CWidget.h"

struct IAnimationSink;

// A frame animation: the frames of an image set shown in turn on the clock.
struct IAnimation : public CWidget
{
    static constexpr const wchar_t* KIND_WORD = L"animation";

    virtual void SetAnimationSink(IAnimationSink* sink) = 0;
    // Plays every frame once over durationMs, from the frame it stands on.
    virtual void Play(unsigned int durationMs) = 0;
    virtual int GetFrameCount() = 0;
    // Frames outside 0 to the frame count minus 1 are ignored.
    virtual void SetFrame(int frame) = 0;
};
