/*
 * Drives the mixer directly, calling Mix on buffers the fixture owns instead of through an output
 * thread, so each test can count frames exactly. The fixture's source holds 100 frames of constant
 * 0.5, so every expected sample is 0.5 times the instance and master volumes. Instances are made
 * against the shared mixer and added to it, then released with Drop. GetSoundCount and the result
 * of Drop show when the mixer has let go of its own reference. The last tests use a real file to
 * check that an instance waits for its source's decode and then follows it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/SoundKit/CMixer.h"
#include "platform/base/SoundKit/COggDecoder.h"
#include "platform/base/SoundKit/CSound.h"
#include "platform/base/SoundKit/CSoundSource.h"
#include "tests/platform/base/SoundKit/SoundKitFiles.h"
#include "tests/support/TestSupport.h"

using SoundKit::CMixer;
using SoundKit::COggDecoder;
using SoundKit::CSound;
using SoundKit::CSoundSource;

namespace
{
// A mixer with one source of constant samples, mixed by hand instead of by
// an output thread.
class CMixerTest : public testing::Test
{
protected:
    CMixerTest() : m_mixer(std::make_shared<CMixer>())
    {
        // 100 frames of 0.5 in every channel, so an instance at volume 0.5 gives samples of
        // exactly 0.25.
        m_source = new CSoundSource("constant", std::vector<float>(100 * CMixer::CHANNELS, 0.5f));
    }

    ~CMixerTest() override
    {
        m_mixer->StopAll();
        m_source->Drop();
    }

    // A new instance in the mixer; the test holds one reference.
    CSound* Start(bool loop, bool paused, float volume)
    {
        auto* sound = new CSound(m_mixer, m_source, loop, paused, volume);
        m_mixer->Add(sound);
        return sound;
    }

    std::vector<float> Mix(int frames)
    {
        // Filled with 9 so that a sample the mixer did not write shows up as 9, not as the 0 or
        // 0.25 the tests expect. The expected values hold only if Mix overwrites every sample
        // rather than adding to it.
        std::vector<float> out(static_cast<size_t>(frames) * CMixer::CHANNELS, 9.0f);
        m_mixer->Mix(out.data(), frames);
        return out;
    }

    std::shared_ptr<CMixer> m_mixer;
    CSoundSource* m_source;
};

TEST_F(CMixerTest, OneShotPlaysAtItsVolumeAndFinishesAtItsEnd)
{
    CSound* sound = Start(false, false, 0.5f);
    std::vector<float> out = Mix(60);
    EXPECT_FLOAT_EQ(out.front(), 0.25f);
    EXPECT_FLOAT_EQ(out.back(), 0.25f);
    EXPECT_FALSE(sound->IsFinished());
    EXPECT_TRUE(m_mixer->IsPlaying(m_source));

    // 40 frames are left: the rest of the buffer is silence.
    out = Mix(60);
    // 60 of the 100 frames were played, so 40 are left. Frame 39 is the last of them and frame 40
    // the first past the end; multiplying by CHANNELS picks the first channel of each frame.
    EXPECT_FLOAT_EQ(out[39 * CMixer::CHANNELS], 0.25f);
    EXPECT_FLOAT_EQ(out[40 * CMixer::CHANNELS], 0.0f);
    EXPECT_TRUE(sound->IsFinished());
    EXPECT_FALSE(m_mixer->IsPlaying(m_source));
    EXPECT_EQ(m_mixer->GetSoundCount(), 0);
    sound->Drop();
}

TEST_F(CMixerTest, OneShotEndingWithTheBufferIsFinishedAtOnce)
{
    CSound* sound = Start(false, false, 1.0f);
    // 100 frames use the source up exactly, and the instance is finished and out of the mixer
    // after this one call, with no further silent mix.
    Mix(100);
    EXPECT_TRUE(sound->IsFinished());
    EXPECT_EQ(m_mixer->GetSoundCount(), 0);
    sound->Drop();
}

TEST_F(CMixerTest, LoopStartsOverAndNeverFinishes)
{
    CSound* sound = Start(true, false, 1.0f);
    // 250 frames cross the end of the 100-frame source twice; every sample at 0.5 shows there is
    // no silent gap where it starts over.
    const std::vector<float> out = Mix(250);
    for (float sample : out)
        ASSERT_FLOAT_EQ(sample, 0.5f);
    EXPECT_FALSE(sound->IsFinished());
    EXPECT_TRUE(m_mixer->IsPlaying(m_source));
    sound->Drop();
}

TEST_F(CMixerTest, PausedInstanceKeepsItsPlaceAndCountsAsPlaying)
{
    CSound* sound = Start(false, true, 1.0f);
    EXPECT_TRUE(sound->GetIsPaused());
    for (float sample : Mix(500))
        ASSERT_FLOAT_EQ(sample, 0.0f);
    EXPECT_FALSE(sound->IsFinished());
    EXPECT_TRUE(m_mixer->IsPlaying(m_source));

    sound->SetIsPaused(false);
    // 99 frames and then 1 end the instance, so the 500 paused frames did not move its place: all
    // 100 frames were still to play.
    Mix(99);
    EXPECT_FALSE(sound->IsFinished());
    Mix(1);
    EXPECT_TRUE(sound->IsFinished());
    sound->Drop();
}

TEST_F(CMixerTest, VolumesMultiplyAndTheSumIsHeldToFullScale)
{
    CSound* first = Start(true, false, 1.0f);
    CSound* second = Start(true, false, 1.0f);
    m_mixer->SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f); // (0.5 + 0.5) x 0.5

    m_mixer->SetMasterVolume(1.0f);
    CSound* third = Start(true, false, 1.0f);
    EXPECT_FLOAT_EQ(Mix(1)[0], 1.0f); // 1.5 held to 1

    first->SetVolume(0.0f);
    third->SetVolume(0.0f);
    second->SetVolume(0.2f);
    // Only the second is heard: 0.5 x 0.2 x master 1.0 = 0.1.
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.1f);
    for (CSound* sound : {first, second, third})
        sound->Drop();
}

TEST_F(CMixerTest, VolumesAreHeldToTheirRange)
{
    CSound* sound = Start(true, false, 3.0f);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 1.0f);
    // The constructor's 3 was already held to 1. Each case gives a volume and the value kept:
    // within 0 to 1 it stays, below goes to 0, above to 1, and NaN to 0. Instance and master
    // volumes follow the same rule.
    const struct
    {
        float given;
        float kept;
    } cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases)
    {
        sound->SetVolume(c.given);
        EXPECT_FLOAT_EQ(sound->GetVolume(), c.kept) << c.given;
        m_mixer->SetMasterVolume(c.given);
        EXPECT_FLOAT_EQ(m_mixer->GetMasterVolume(), c.kept) << c.given;
    }
    sound->Drop();
}

TEST_F(CMixerTest, StoppedInstanceIsSilentAndLeavesTheMixer)
{
    CSound* sound = Start(true, false, 1.0f);
    sound->Stop();
    EXPECT_TRUE(sound->IsFinished());
    EXPECT_FALSE(m_mixer->IsPlaying(m_source));
    // The mixer let go at once: the caller's reference is the last.
    EXPECT_EQ(m_mixer->GetSoundCount(), 0);
    for (float sample : Mix(10))
        ASSERT_FLOAT_EQ(sample, 0.0f);
    sound->Stop(); // a second stop changes nothing
    // true, because this Drop releases the last reference; the mixer's went at the first stop.
    EXPECT_TRUE(sound->Drop());
}

TEST_F(CMixerTest, UntrackedInstanceIsReleasedByTheMixerWhenItEnds)
{
    CSound* sound = Start(false, false, 1.0f);
    sound->Drop(); // only the mixer holds it now
    EXPECT_EQ(m_mixer->GetSoundCount(), 1);
    Mix(100);
    // The one-shot ended within this mix and the mixer released its reference, which was the last
    // one.
    EXPECT_EQ(m_mixer->GetSoundCount(), 0);
}

TEST_F(CMixerTest, InstanceKeepsItsSourceAlive)
{
    auto* source = new CSoundSource("own", std::vector<float>(10 * CMixer::CHANNELS, 0.25f));
    auto* sound = new CSound(m_mixer, source, true, false, 1.0f);
    m_mixer->Add(sound);
    EXPECT_FALSE(source->Drop()); // the instance still holds it
    // A ten-frame loop mixed for 25 frames has wrapped twice, and it still plays 0.25 from a
    // source the test has already dropped.
    EXPECT_FLOAT_EQ(Mix(25)[48], 0.25f);
    sound->Drop();
}

TEST_F(CMixerTest, InstanceWaitsAtItsStartUntilItsSourceIsDecoded)
{
    auto* source = new CSoundSource(SoundKitFiles::Beep().c_str());
    auto* sound = new CSound(m_mixer, source, false, false, 0.5f);
    m_mixer->Add(sound);
    for (float sample : Mix(3000))
        ASSERT_FLOAT_EQ(sample, 0.0f);
    EXPECT_FALSE(sound->IsFinished());
    EXPECT_TRUE(m_mixer->IsPlaying(source));

    // Decoded, it plays whole, from its first frame to its last.
    ASSERT_TRUE(source->Decode());
    std::vector<float> frames;
    ASSERT_TRUE(COggDecoder::Decode(SoundKitFiles::Beep().c_str(), frames));
    const int count = static_cast<int>(frames.size()) / CMixer::CHANNELS;
    ASSERT_EQ(source->GetFrameCount(), count);
    // count - 1 frames leave exactly one, so the instance is not yet finished. Each sample must
    // equal the decoded one at volume 0.5, which shows the long wait kept its place at frame 0.
    const std::vector<float> out = Mix(count - 1);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], frames[i] * 0.5f) << "sample " << i;
    EXPECT_FALSE(sound->IsFinished());
    EXPECT_FLOAT_EQ(Mix(1)[0], frames[frames.size() - CMixer::CHANNELS] * 0.5f);
    EXPECT_TRUE(sound->IsFinished());
    sound->Drop();
    source->Drop();
}

TEST_F(CMixerTest, InstanceFinishesWhenItsSourceCannotBeDecoded)
{
    TestSupport::CTempDir dir;
    TestSupport::WriteFile(dir.File("garbage.ogg"), "not a sound");
    auto* source = new CSoundSource(dir.File("garbage.ogg").c_str());
    auto* sound = new CSound(m_mixer, source, true, false, 1.0f);
    m_mixer->Add(sound);
    Mix(10);
    EXPECT_FALSE(sound->IsFinished());
    EXPECT_FALSE(source->Decode());
    EXPECT_TRUE(source->IsDecodeFailed());
    // Once the decode has failed, the next mix is silent and finishes the instance, even though it
    // loops.
    for (float sample : Mix(10))
        ASSERT_FLOAT_EQ(sample, 0.0f);
    EXPECT_TRUE(sound->IsFinished());
    EXPECT_FALSE(m_mixer->IsPlaying(source));
    sound->Drop();
    source->Drop();
}
}
