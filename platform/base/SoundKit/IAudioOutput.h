#pragma once

namespace SoundKit
{
// Where an engine's mix goes. An output pulls from its mixer on a thread of
// its own from creation until it is destroyed.
class IAudioOutput
{
public:
    virtual ~IAudioOutput() = default;
    virtual bool IsSilent() const = 0;
};
}
