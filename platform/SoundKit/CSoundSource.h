#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/SoundKit/ISoundSource.h"

namespace SoundKit
{
// A sound file and, once decoded, its frames in the mixer's format. The
// frames never change after decoding, so the mixer reads them without a lock.
class CSoundSource : public ISoundSource
{
public:
    // A source over a file, decoded by Decode.
    explicit CSoundSource(const char* path);
    // A source over frames decoded already.
    CSoundSource(const char* name, std::vector<float> frames);

    void SetDefaultVolume(float volume) override;
    float GetDefaultVolume() const override;
    const char* GetFileName() const override;
    unsigned int GetPlayLength() const override;

    // Decodes the file the first time; true when the frames are ready. A
    // failed decode is not tried again.
    bool Decode();
    bool IsDecoded() const { return m_decoded.load(std::memory_order_acquire); }
    const float* GetSamples() const { return m_frames.data(); }
    int GetFrameCount() const;

private:
    ~CSoundSource() override = default;

    std::string m_path;
    std::atomic<float> m_defaultVolume;
    std::mutex m_decodeLock;
    std::atomic<bool> m_decoded;
    bool m_decodeFailed; // guarded by m_decodeLock
    std::vector<float> m_frames;
};
}
