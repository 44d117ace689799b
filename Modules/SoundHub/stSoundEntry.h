#pragma once

#include "platform/base/SoundKit/ISound.h"
#include "platform/base/SoundKit/ISoundSource.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

// One sound of the sound list: its file's source in the kit and the
// instances started from it.
struct stSoundEntry
{
    // The kit's source, or null when the kit could not use the file.
    SoundKit::ISoundSource* source = nullptr;
    // Tracked instances; each holds one reference that is given back with Drop.
    QuorrelGames::qeArray<SoundKit::ISound*, SoundKit::ISound*> handles;
    QuorrelGames::qeString name;
    QuorrelGames::qeString path;
    // True unless the sound's kind is "sfx".
    bool loop = true;
    // From 0 to 1.
    float volume = 0.6f;
};
