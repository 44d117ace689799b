#pragma once

#include "platform/base/SoundKit/CReferenceCounted.h"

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
    // Length of one play in milliseconds; 0 when the file holds no sound or
    // could not be decoded, or its decode was never asked for (a source
    // without preload before its first play). Waits for a decode that was
    // asked for and is not done yet.
    virtual unsigned int GetPlayLength() const = 0;
};
}
