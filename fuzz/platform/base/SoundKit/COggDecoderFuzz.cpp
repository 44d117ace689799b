// Any bytes as an Ogg Vorbis file: decoded into whole stereo frames within
// what the file's length allows, or refused.

#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "platform/base/SoundKit/CMixer.h"
#include "platform/base/SoundKit/COggDecoder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::RunFolder() + "/input.ogg";
    FuzzSupport::WriteFile(path, FuzzSupport::Text(data, size));
    std::vector<float> frames;
    const bool decoded = SoundKit::COggDecoder::Decode(path.c_str(), frames);
    if (!decoded && !frames.empty())
        FuzzSupport::Fail("a refused file left frames", std::to_string(frames.size()));
    if (frames.size() % SoundKit::CMixer::CHANNELS != 0)
        FuzzSupport::Fail("a frame cut in half", std::to_string(frames.size()));
    // 1024 frames a byte, and a few more that the converter may add.
    if (frames.size() / SoundKit::CMixer::CHANNELS > size * 1024 + 4096)
        FuzzSupport::Fail("more frames than the file's length allows", std::to_string(frames.size()));
    return 0;
}
