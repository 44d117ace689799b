/*
 * Decodes a whole Ogg Vorbis file into interleaved float frames at the mixer's channel count and
 * rate. Decode opens the file with libvorbisfile, reads planar float blocks and interleaves them,
 * then feeds them to an SDL audio stream that converts the channel count and the rate. When the
 * file ends, the stream is flushed and everything it holds is read out. stDecodeState owns the
 * file and the converter, so every early return releases both. CanOpen only checks that the file
 * opens as Vorbis.
 */
#include "platform/SoundKit/COggDecoder.h"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include "platform/SoundKit/CMixer.h"

namespace SoundKit
{
namespace
{
// Closes the file and the converter however decoding ends.
struct stDecodeState
{
    // The file is cleared only when fileOpen says ov_fopen succeeded on it.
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
    // A null or empty path fails before the library is called.
    if (!path || !*path)
        return false;
    // ov_fopen returns 0 on success.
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
    // Cleared first, so every failing return leaves frames empty.
    frames.clear();
    stDecodeState state;
    if (!Open(path, state))
        return false;
    const vorbis_info* info = ov_info(&state.file, -1);
    // Link -1 asks for the current link's info. The channel count is capped at 255 because the
    // converter takes it as a Uint8.
    if (!info || info->channels < 1 || info->channels > 255 || info->rate < 1)
        return false;
    const int channels = info->channels;
    const long rate = info->rate;
    // The converter rejects channel layouts it does not know; such a file is unusable.
    state.converter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), static_cast<int>(rate),
                                         AUDIO_F32SYS, CMixer::CHANNELS, CMixer::RATE);
    if (!state.converter)
        return false;

    std::vector<float> interleaved;
    for (;;)
    {
        float** pcm = nullptr;
        int link = 0;
        // Reads at most 4096 frames per call; pcm points into the decoder's own buffers, one array
        // per channel.
        const long count = ov_read_float(&state.file, &pcm, 4096, &link);
        // 0 means the end of the file.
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
        // Resized for each block, e.g. 1024 frames of 2 channels need 2048 floats.
        interleaved.resize(static_cast<size_t>(count) * channels);
        for (long i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                interleaved[static_cast<size_t>(i) * channels + c] = pcm[c][i];
        if (SDL_AudioStreamPut(state.converter, interleaved.data(),
                               static_cast<int>(interleaved.size() * sizeof(float))) != 0)
            return false;
    }
    // Flushing releases the samples the resampler still holds back, which would otherwise be lost
    // from the end.
    if (SDL_AudioStreamFlush(state.converter) != 0)
        return false;
    const int bytes = SDL_AudioStreamAvailable(state.converter);
    const size_t frameBytes = sizeof(float) * CMixer::CHANNELS;
    // Rounds down to whole output frames, so a trailing partial frame is dropped.
    frames.resize(static_cast<size_t>(bytes) / frameBytes * CMixer::CHANNELS);
    const int wanted = static_cast<int>(frames.size() * sizeof(float));
    // When nothing came out, the read is skipped and an empty result counts as success.
    if (wanted > 0 && SDL_AudioStreamGet(state.converter, frames.data(), wanted) != wanted)
    {
        frames.clear();
        return false;
    }
    return true;
}
}
