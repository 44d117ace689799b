#pragma once

#include "platform/base/SoundKit/CReferenceCounted.h"

namespace SoundKit
{
// One playing instance of a source, as handed to a caller that asked for
// tracking. The caller owns one reference and gives it back with Drop.
class ISound : public CReferenceCounted
{
public:
    // Volume from 0 to 1 (values outside are held to that range); heard
    // from the next mixed buffer on.
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;
    virtual void SetIsPaused(bool paused) = 0;
    virtual bool GetIsPaused() const = 0;
    // Ends the instance for good.
    virtual void Stop() = 0;
    // True once the instance has played to its end (never for a loop) or
    // was stopped, or its engine is gone.
    virtual bool IsFinished() const = 0;
};
}
