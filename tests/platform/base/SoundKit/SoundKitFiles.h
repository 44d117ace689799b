#pragma once
// The small Ogg Vorbis files the sound kit's tests decode.

#include <string>

namespace SoundKitFiles
{
// 0.05 s of a 660 Hz tone, mono, 22050 Hz.
inline std::string Beep()
{
    return WOBBLETON_SOURCE_DIR "/tests/platform/base/SoundKit/data/beep.ogg";
}
// 0.1 s of two tones, one per channel, 48000 Hz.
inline std::string Chord()
{
    return WOBBLETON_SOURCE_DIR "/tests/platform/base/SoundKit/data/chord.ogg";
}
// A valid Ogg Vorbis file that holds no samples.
inline std::string Empty()
{
    return WOBBLETON_SOURCE_DIR "/tests/platform/base/SoundKit/data/empty.ogg";
}
}
