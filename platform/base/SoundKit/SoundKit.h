#pragma once
// The sound kit: Ogg Vorbis sounds mixed and sent to the machine's audio
// device.

#include "platform/base/SoundKit/ISound.h"
#include "platform/base/SoundKit/ISoundEngine.h"
#include "platform/base/SoundKit/ISoundSource.h"

#pragma GCC visibility push(default)

namespace SoundKit
{
enum class eSoundOutput
{
    Automatic, // the default audio device, or the silent output without one
    Silent,    // the silent output in any case
};

// A new engine with one reference for the caller; null only when its
// loader's thread cannot start. The engine answers at once: its output opens
// on that thread (then the silent output's thread mixes, when there is no
// device), and sounds played before it is open wait at their start.
ISoundEngine* CreateSoundEngine(eSoundOutput output = eSoundOutput::Automatic);
}
#pragma GCC visibility pop
