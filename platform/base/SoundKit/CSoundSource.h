#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/SoundKit/ISoundSource.h"

#pragma GCC visibility push(default)

namespace SoundKit
{
// A sound file and, once decoded, its frames in the mixer's format. The
// frames never change after decoding, so the mixer reads them without a lock
// once IsDecoded says they are there.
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
    // Waits while a decode is asked for and not yet done.
    unsigned int GetPlayLength() const override;

    // Marks the source as waiting for its decode; false when it waits
    // already or has been decoded, or its decode has failed.
    bool AskDecode();
    // Decodes the file the first time; true when the frames are ready. A
    // failed decode is not tried again. Lets go of whoever waits.
    bool Decode();
    // The decode asked for will not happen (its engine has gone); lets go of
    // whoever waits.
    void WithdrawDecode();
    bool IsDecoded() const { return m_state.load(std::memory_order_acquire) == DECODE_DONE; }
    bool IsDecodeFailed() const { return m_state.load(std::memory_order_acquire) == DECODE_FAILED; }
    const float* GetSamples() const { return m_frames.data(); }
    int GetFrameCount() const;

private:
    enum eDecodeState
    {
        DECODE_NOT_ASKED,
        DECODE_WAITING,
        DECODE_DONE,
        DECODE_FAILED,
    };

    ~CSoundSource() override = default;
    // Wakes whoever waits for the state to change.
    void LetWaitersGo();

    std::string m_path;
    std::atomic<float> m_defaultVolume;
    std::mutex m_decodeLock; // held while decoding
    std::atomic<int> m_state;
    mutable std::mutex m_waitLock;
    mutable std::condition_variable m_stateChanged;
    std::vector<float> m_frames; // written once, before m_state becomes DECODE_DONE
};
}
#pragma GCC visibility pop
