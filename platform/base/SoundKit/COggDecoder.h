#pragma once

#include <vector>

#pragma GCC visibility push(default)

namespace SoundKit
{
// Reads Ogg Vorbis files into the mixer's format: interleaved stereo floats
// at the mixing rate, whatever the file's own rate and channels.
class COggDecoder
{
public:
    // Decodes the whole file into frames (replacing their contents). False
    // when the file is missing, is not Ogg Vorbis or breaks off with an error;
    // false too, with a line on standard error, for a sample rate outside
    // 8000 to 192000 Hz or a sound longer than 10 minutes or than its file's
    // length can hold (1024 frames a byte), which would take memory without
    // bound.
    static bool Decode(const char* path, std::vector<float>& frames);
    // Whether the file opens as Ogg Vorbis, without decoding it.
    static bool CanOpen(const char* path);
};
}
#pragma GCC visibility pop
