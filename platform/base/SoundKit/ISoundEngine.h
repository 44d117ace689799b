#pragma once

#include "platform/base/SoundKit/CReferenceCounted.h"
#include "platform/base/SoundKit/ISound.h"
#include "platform/base/SoundKit/ISoundSource.h"

namespace SoundKit
{
// The sound output of the program: it owns the sources and mixes every
// playing instance on a thread of its own. Every operation may be called from
// any thread; the engine serialises them with its mixer. Drop releases the
// output and every source; instances still held by callers stay valid
// objects and report finished.
class ISoundEngine : public CReferenceCounted
{
public:
    // The source for an Ogg Vorbis file (8-bit path). With preload the file
    // is decoded on the engine's own thread from now on, else from its first
    // play; the caller does not wait. Null when the file cannot be read or is
    // not Ogg Vorbis, and, with preload, when its decode has failed already.
    // Asking again for the same path returns the same source.
    virtual ISoundSource* AddSoundSourceFromFile(const char* path, bool preload) = 0;

    // Starts an instance of the source, at the source's default volume, once
    // or in a loop, optionally paused. With track, the instance is returned
    // with one reference for the caller; without, the engine keeps it alone
    // and the result is null. Null too when the source is not this engine's,
    // or is known to hold no sound: its decode failed or found no samples. An
    // instance of a source still being decoded (which then goes before the
    // others) waits at its start and plays whole once the frames are there;
    // should the decode fail, it finishes.
    virtual ISound* Play2D(ISoundSource* source, bool loop, bool startPaused, bool track) = 0;

    // Whether an instance of the source is playing, paused ones included.
    virtual bool IsCurrentlyPlaying(ISoundSource* source) = 0;

    // The master volume of all output, from 0 to 1; 1 at creation.
    virtual void SetSoundVolume(float volume) = 0;
    virtual float GetSoundVolume() const = 0;

    // True when no audio device could be opened and the engine plays into a
    // silent output that consumes the samples in real time instead. Waits
    // for the output to open.
    virtual bool IsOutputSilent() const = 0;
};
}
