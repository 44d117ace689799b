#include "platform/base/SoundKit/COggDecoder.h"

#include <cstdio>
#include <sys/stat.h>

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include "platform/base/SoundKit/CMixer.h"

namespace SoundKit
{
namespace
{
// What a decode may make of a file. A header can claim any rate and a stream
// any length: a rate of 1 Hz would turn a few kilobytes into gigabytes at the
// mixing rate. The game's own sounds make about 16 frames a byte.
const long MIN_RATE = 8000;
const long MAX_RATE = 192000;
const double MAX_FRAMES_PER_BYTE = 1024.0;
const double MAX_SECONDS = 600.0;

void Refuse(const char* path, const char* reason)
{
    std::fprintf(stderr, "Sound kit: %s: %s; the sound is left out\n", path, reason);
}

// Closes the file and the converter however decoding ends.
struct stDecodeState
{
    OggVorbis_File file{};
    bool fileOpen = false;
    SDL_AudioStream* converter = nullptr;

    ~stDecodeState()
    {
        if (converter)
            SDL_FreeAudioStream(converter);
        if (fileOpen)
            ov_clear(&file);
    }
};

bool Open(const char* path, stDecodeState& state)
{
    if (!path || !*path)
        return false;
    state.fileOpen = ov_fopen(path, &state.file) == 0;
    return state.fileOpen;
}
}

bool COggDecoder::CanOpen(const char* path)
{
    stDecodeState state;
    return Open(path, state);
}

bool COggDecoder::Decode(const char* path, std::vector<float>& frames)
{
    frames.clear();
    stDecodeState state;
    if (!Open(path, state))
        return false;
    const vorbis_info* info = ov_info(&state.file, -1);
    if (!info || info->channels < 1 || info->channels > 255)
        return false;
    const int channels = info->channels;
    const long rate = info->rate;
    if (rate < MIN_RATE || rate > MAX_RATE)
    {
        Refuse(path, "the sample rate is outside 8000 to 192000 Hz");
        return false;
    }
    // The frames at the mixing rate that the file's length allows.
    struct stat status;
    if (::stat(path, &status) != 0)
        return false;
    double budget = static_cast<double>(status.st_size) * MAX_FRAMES_PER_BYTE;
    if (budget > MAX_SECONDS * CMixer::RATE)
        budget = MAX_SECONDS * CMixer::RATE;
    const double stretch = static_cast<double>(CMixer::RATE) / static_cast<double>(rate);
    const ogg_int64_t claimed = ov_pcm_total(&state.file, -1);
    if (claimed > 0 && static_cast<double>(claimed) * stretch > budget)
    {
        Refuse(path, "the sound is longer than its file can hold or than 10 minutes");
        return false;
    }
    // The converter rejects channel layouts it does not know; such a file is unusable.
    state.converter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), static_cast<int>(rate),
                                         AUDIO_F32SYS, CMixer::CHANNELS, CMixer::RATE);
    if (!state.converter)
        return false;

    std::vector<float> interleaved;
    double decoded = 0.0;
    for (;;)
    {
        float** pcm = nullptr;
        int link = 0;
        const long count = ov_read_float(&state.file, &pcm, 4096, &link);
        if (count == 0)
            break;
        if (count == OV_HOLE)
            continue; // a gap in the data: decoding goes on after it
        if (count < 0)
            return false;
        // A chained file whose later part changes the format is not supported.
        const vorbis_info* current = ov_info(&state.file, link);
        if (!current || current->channels != channels || current->rate != rate)
            return false;
        decoded += static_cast<double>(count);
        if (decoded * stretch > budget)
        {
            Refuse(path, "the sound is longer than its file can hold or than 10 minutes");
            return false;
        }
        interleaved.resize(static_cast<size_t>(count) * channels);
        for (long i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                interleaved[static_cast<size_t>(i) * channels + c] = pcm[c][i];
        if (SDL_AudioStreamPut(state.converter, interleaved.data(),
                               static_cast<int>(interleaved.size() * sizeof(float))) != 0)
            return false;
    }
    if (SDL_AudioStreamFlush(state.converter) != 0)
        return false;
    const int bytes = SDL_AudioStreamAvailable(state.converter);
    const size_t frameBytes = sizeof(float) * CMixer::CHANNELS;
    frames.resize(static_cast<size_t>(bytes) / frameBytes * CMixer::CHANNELS);
    const int wanted = static_cast<int>(frames.size() * sizeof(float));
    if (wanted > 0 && SDL_AudioStreamGet(state.converter, frames.data(), wanted) != wanted)
    {
        frames.clear();
        return false;
    }
    return true;
}
}
