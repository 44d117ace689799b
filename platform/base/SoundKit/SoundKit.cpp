#include "platform/base/SoundKit/SoundKit.h"

#include <cstdio>

#include "platform/base/SoundKit/CDeviceOutput.h"
#include "platform/base/SoundKit/CLoader.h"
#include "platform/base/SoundKit/CMixer.h"
#include "platform/base/SoundKit/CSilentOutput.h"
#include "platform/base/SoundKit/CSoundEngine.h"

namespace SoundKit
{
ISoundEngine* CreateSoundEngine(eSoundOutput output)
{
    auto mixer = std::make_shared<CMixer>();
    // The audio library takes a while to find the device, and longer to give
    // up when there is none: the output opens on the loader's thread, and
    // sounds played meanwhile wait in the mixer at their start.
    auto loader = CLoader::Start([mixer, output]() -> std::unique_ptr<IAudioOutput> {
        std::unique_ptr<IAudioOutput> sink;
        if (output == eSoundOutput::Automatic)
        {
            sink = CDeviceOutput::Open(*mixer);
            if (!sink)
                std::fprintf(stderr, "Sound: no audio device; the game plays silently\n");
        }
        // Without a device the game still runs, and its sounds still take their time.
        if (!sink)
            sink = CSilentOutput::Start(*mixer);
        return sink;
    });
    if (!loader)
        return nullptr;
    return new CSoundEngine(mixer, std::move(loader));
}
}
