#include "platform/base/SoundKit/CDeviceOutput.h"

#include <alsa/asoundlib.h>
#include <SDL2/SDL.h>

#include "platform/base/SoundKit/CMixer.h"

namespace
{
// The sound library's own complaints (a machine without a sound card gets a
// screenful) stay off the terminal: the kit says in one line what it does.
void Quiet(const char*, int, const char*, int, const char*, ...) {}
}

namespace SoundKit
{
std::unique_ptr<CDeviceOutput> CDeviceOutput::Open(CMixer& mixer)
{
    snd_lib_error_set_handler(&Quiet);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    SDL_AudioSpec wanted{};
    wanted.freq = CMixer::RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = CMixer::CHANNELS;
    wanted.samples = 1024;
    wanted.callback = &CDeviceOutput::Fill;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // No format changes allowed: the device layer converts the mix if the
    // hardware wants another one.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<CDeviceOutput>(new CDeviceOutput(device));
}

CDeviceOutput::CDeviceOutput(std::uint32_t device) : m_device(device) {}

CDeviceOutput::~CDeviceOutput()
{
    // Closing waits for a running callback, so the mixer is not used after this.
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void CDeviceOutput::Fill(void* mixer, std::uint8_t* stream, int bytes)
{
    const int frames = bytes / static_cast<int>(sizeof(float) * CMixer::CHANNELS);
    static_cast<CMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}
}
