/*
 * Builds a sound engine with an output chosen by the caller's request.
 */
#include "platform/SoundKit/SoundKit.h"

#include <cstdio>

#include "platform/SoundKit/CDeviceOutput.h"
#include "platform/SoundKit/CMixer.h"
#include "platform/SoundKit/CSilentOutput.h"
#include "platform/SoundKit/CSoundEngine.h"

namespace SoundKit
{
ISoundEngine* CreateSoundEngine(eSoundOutput output)
{
    auto mixer = std::make_shared<CMixer>();
    std::unique_ptr<IAudioOutput> sink;
    // Only Automatic tries a device; any other choice goes straight to the silent output.
    if (output == eSoundOutput::Automatic)
    {
        sink = CDeviceOutput::Open(*mixer);
        if (!sink)
            std::fprintf(stderr, "Sound: no audio device; the game plays silently\n");
    }
    // Without a device the game still runs, and its sounds still take their time.
    if (!sink)
        sink = CSilentOutput::Start(*mixer);
    // Null only when neither kind of output could start.
    if (!sink)
        return nullptr;
    return new CSoundEngine(mixer, std::move(sink));
}
}
