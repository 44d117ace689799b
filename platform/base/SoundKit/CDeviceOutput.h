#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/SoundKit/IAudioOutput.h"

namespace SoundKit
{
class CMixer;

// The machine's default audio device, fed from the device's own thread.
class CDeviceOutput : public IAudioOutput
{
public:
    // The open device, playing; null when there is none to open.
    static std::unique_ptr<CDeviceOutput> Open(CMixer& mixer);
    ~CDeviceOutput() override;

    bool IsSilent() const override { return false; }

private:
    explicit CDeviceOutput(std::uint32_t device);
    static void Fill(void* mixer, std::uint8_t* stream, int bytes);

    std::uint32_t m_device;
};
}
