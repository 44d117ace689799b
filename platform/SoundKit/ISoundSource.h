#pragma once

#include "platform/SoundKit/CReferenceCounted.h"

namespace SoundKit
{
// One sound file known to an engine. The engine keeps every source it made
// until the engine goes; a caller that wants one beyond that grabs it.
class ISoundSource : public CReferenceCounted
{
public:
    // The volume, from 0 to 1, that new instances of the source start at.
    virtual void SetDefaultVolume(float volume) = 0;
    virtual float GetDefaultVolume() const = 0;
    // The file the source reads, as it was given to the engine.
    virtual const char* GetFileName() const = 0;
    // Length of one play in milliseconds; 0 while the file is not decoded
    // yet or holds no sound.
    virtual unsigned int GetPlayLength() const = 0;
};
}
