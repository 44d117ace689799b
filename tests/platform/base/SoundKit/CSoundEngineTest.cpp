/*
 * Tests the engine through its public interface in three settings. The plain fixture runs an
 * engine on the silent output and checks sources, refusals, tracing and what outlives the engine.
 * CClockedEngineTest paces a silent output with a test clock, moving the clock in device-sized
 * steps and waiting for the output to catch up, so its timing checks do not depend on how fast the
 * machine is. CHeldEngineTest holds the loader's output opening, and every decode with it, so
 * sounds can be played before their decode and the engine dropped while its loader is still busy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "platform/base/SoundKit/CLoader.h"
#include "platform/base/SoundKit/CMixer.h"
#include "platform/base/SoundKit/COggDecoder.h"
#include "platform/base/SoundKit/CSilentOutput.h"
#include "platform/base/SoundKit/CSoundEngine.h"
#include "platform/base/SoundKit/CSoundSource.h"
#include "platform/base/SoundKit/SoundKit.h"
#include "platform/base/Windows/HeadlessTrace.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/platform/base/SoundKit/CHeldOpening.h"
#include "tests/platform/base/SoundKit/SoundKitFiles.h"
#include "tests/support/TestSupport.h"

using namespace SoundKit;

namespace
{
using Clock = std::chrono::steady_clock;

// Polls until the instance has finished or the time is up.
bool WaitUntilFinished(ISound* sound, std::chrono::milliseconds limit)
{
    const Clock::time_point end = Clock::now() + limit;
    // Checked every 2 ms; it returns false only once the limit has passed with the instance still
    // unfinished.
    while (!sound->IsFinished())
    {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class CSoundEngineTest : public testing::Test
{
protected:
    CSoundEngineTest() : m_engine(CreateSoundEngine(eSoundOutput::Silent)) {}
    ~CSoundEngineTest() override
    {
        // A test may drop the engine itself and set the pointer to null, so the fixture drops only
        // what is left.
        if (m_engine)
            m_engine->Drop();
    }

    ISoundEngine* m_engine;
};

TEST_F(CSoundEngineTest, SilentOutputIsChosenWhenAsked)
{
    ASSERT_NE(m_engine, nullptr);
    EXPECT_TRUE(m_engine->IsOutputSilent());
    EXPECT_FLOAT_EQ(m_engine->GetSoundVolume(), 1.0f);
    m_engine->SetSoundVolume(0.6f);
    EXPECT_FLOAT_EQ(m_engine->GetSoundVolume(), 0.6f);
}

TEST(CSoundEngineAutomaticTest, EngineStartsWithOrWithoutAnAudioDevice)
{
    // Without an argument the engine chooses its output, so the test passes whether or not the
    // machine has an audio device, as long as the sound ends within five seconds.
    ISoundEngine* engine = CreateSoundEngine();
    ASSERT_NE(engine, nullptr);
    ISoundSource* source = engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    ASSERT_NE(source, nullptr);
    ISound* sound = engine->Play2D(source, false, false, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(WaitUntilFinished(sound, std::chrono::seconds(5)));
    sound->Drop();
    engine->Drop();
}

TEST_F(CSoundEngineTest, PreloadedSourceKnowsItsLength)
{
    ISoundSource* source = m_engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    ASSERT_NE(source, nullptr);
    // About 2206 frames at 44100 Hz make 50 ms, and the length can be read as soon as the
    // preloading call returns.
    EXPECT_NEAR(source->GetPlayLength(), 50u, 2u);
    EXPECT_EQ(std::string(source->GetFileName()), SoundKitFiles::Beep());
    EXPECT_FLOAT_EQ(source->GetDefaultVolume(), 1.0f);
}

TEST_F(CSoundEngineTest, SourceWithoutPreloadIsDecodedAtItsFirstPlay)
{
    ISoundSource* source = m_engine->AddSoundSourceFromFile(SoundKitFiles::Chord().c_str(), false);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetPlayLength(), 0u);
    // Paused, so nothing is heard. Adding without preload left the length at 0; after this play it
    // is known, so the play is what asked for the decode.
    ISound* sound = m_engine->Play2D(source, false, true, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(source->GetPlayLength(), 100u, 2u);
    sound->Drop();
}

TEST_F(CSoundEngineTest, SamePathGivesTheSameSource)
{
    ISoundSource* first = m_engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    ISoundSource* second = m_engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    EXPECT_EQ(first, second);
    EXPECT_NE(m_engine->AddSoundSourceFromFile(SoundKitFiles::Chord().c_str(), true), first);
}

TEST_F(CSoundEngineTest, UnusableFilesGiveNoSource)
{
    TestSupport::CTempDir dir;
    TestSupport::WriteFile(dir.File("garbage.ogg"), "not a sound");
    // Bad paths are refused whether or not preloading is asked for, so even a source that would be
    // decoded later must be usable when it is added.
    for (bool preload : {true, false})
    {
        EXPECT_EQ(m_engine->AddSoundSourceFromFile(dir.File("missing.ogg").c_str(), preload), nullptr);
        EXPECT_EQ(m_engine->AddSoundSourceFromFile(dir.File("garbage.ogg").c_str(), preload), nullptr);
        EXPECT_EQ(m_engine->AddSoundSourceFromFile("", preload), nullptr);
        EXPECT_EQ(m_engine->AddSoundSourceFromFile(nullptr, preload), nullptr);
    }
}

TEST_F(CSoundEngineTest, SourceWithoutSamplesGivesNoInstance)
{
    ISoundSource* source = m_engine->AddSoundSourceFromFile(SoundKitFiles::Empty().c_str(), true);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetPlayLength(), 0u);
    // Its emptiness is already known from the preload, so the source gives no instance, looped or
    // not.
    EXPECT_EQ(m_engine->Play2D(source, false, false, true), nullptr);
    EXPECT_EQ(m_engine->Play2D(source, true, false, true), nullptr);
    EXPECT_FALSE(m_engine->IsCurrentlyPlaying(source));
}

TEST_F(CSoundEngineTest, SourceOfAnotherEngineIsRefused)
{
    ISoundEngine* other = CreateSoundEngine(eSoundOutput::Silent);
    ISoundSource* foreign = other->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(m_engine->Play2D(foreign, false, false, true), nullptr);
    EXPECT_EQ(m_engine->Play2D(nullptr, false, false, true), nullptr);
    EXPECT_FALSE(m_engine->IsCurrentlyPlaying(foreign));
    EXPECT_FALSE(m_engine->IsCurrentlyPlaying(nullptr));
    other->Drop();
}


TEST_F(CSoundEngineTest, StartedSoundsAreTracedByName)
{
    ISoundSource* beep = m_engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    ISoundSource* empty = m_engine->AddSoundSourceFromFile(SoundKitFiles::Empty().c_str(), true);
    // Once decoded, the empty source is known to hold no sound and is refused.
    ASSERT_EQ(empty->GetPlayLength(), 0u);
    CHeadlessTraceRecorder trace;
    ISound* sound = m_engine->Play2D(beep, false, true, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(m_engine->Play2D(empty, false, false, true), nullptr);
    // Only the started beep is traced; the refused empty source leaves no line.
    EXPECT_EQ(trace.Lines(), std::vector<std::wstring>{L"sound started \"beep\""});
    sound->Drop();
}

TEST_F(CSoundEngineTest, UntrackedInstanceIsPlayedWithoutAHandle)
{
    ISoundSource* source = m_engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    // With tracking off, Play2D returns no handle even though it starts an instance, as
    // IsCurrentlyPlaying shows.
    EXPECT_EQ(m_engine->Play2D(source, true, false, false), nullptr);
    EXPECT_TRUE(m_engine->IsCurrentlyPlaying(source));
}

TEST_F(CSoundEngineTest, RealDecodeThroughTheSilentOutputReachesFinished)
{
    ISoundSource* source = m_engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    ASSERT_NE(source, nullptr);
    // Taken before Play2D, so the elapsed time covers the whole play. 50 ms less the 20 ms the
    // output may lag is 30 ms, and the bound below sits one millisecond under that.
    const Clock::time_point start = Clock::now();
    ISound* sound = m_engine->Play2D(source, false, false, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(m_engine->IsCurrentlyPlaying(source));

    ASSERT_TRUE(WaitUntilFinished(sound, std::chrono::seconds(5)));
    // The output consumes in real time: 50 ms of sound do not end at once
    // (it may lag behind by 20 ms at most after a held-up thread).
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(29));
    EXPECT_FALSE(m_engine->IsCurrentlyPlaying(source));
    sound->Drop();
}


TEST_F(CSoundEngineTest, HeldInstanceOutlivesItsEngineAsFinished)
{
    ISoundSource* source = m_engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    ISound* sound = m_engine->Play2D(source, true, false, true);
    ASSERT_NE(sound, nullptr);
    m_engine->Drop();
    m_engine = nullptr;
    // The engine's going finishes the instance the test still holds; its setters stay usable
    // afterwards, and the volume reads back.
    EXPECT_TRUE(sound->IsFinished());
    sound->SetVolume(0.5f);
    sound->SetIsPaused(true);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 0.5f);
    sound->Drop();
}

// An engine on the silent output, which plays by the tick count: the test
// holds the clock, lets time pass a device's request at a time and waits
// until the output has played it, so a starved machine changes nothing.
class CClockedEngineTest : public testing::Test
{
protected:
    // What a device asks for at a time, well inside what the output plays
    // after a held-up thread.
    static const int STEP_MS = 10;

    CClockedEngineTest() : m_mixer(std::make_shared<CMixer>()), m_output(nullptr), m_passedMs(0)
    {
        // The opener runs on the loader's thread, so the output it starts is handed to Pass
        // through the atomic. m_mixer is already built, because it is declared and initialised
        // before this body runs.
        m_engine = new CSoundEngine(m_mixer, CLoader::Start([this]() -> std::unique_ptr<IAudioOutput> {
            std::unique_ptr<CSilentOutput> output = CSilentOutput::Start(*m_mixer);
            m_output = output.get();
            return output;
        }));
    }
    ~CClockedEngineTest() override { m_engine->Drop(); }

    // A preloaded source whose decode is done, so what the output plays is
    // the sound itself.
    ISoundSource* Decoded(const std::string& file)
    {
        ISoundSource* source = m_engine->AddSoundSourceFromFile(file.c_str(), true);
        // ADD_FAILURE does not stop the test, and the source is returned anyway; a zero length
        // means no decoded sound to play.
        if (source && source->GetPlayLength() == 0)
            ADD_FAILURE() << file << " was not decoded";
        return source;
    }

    // Lets ms pass; false when the output did not keep up within seconds.
    bool Pass(int ms)
    {
        // Steps of 10 ms, so a time that is not a multiple is rounded up: Pass(15) lets 20 ms
        // pass.
        for (int passed = 0; passed < ms; passed += STEP_MS)
        {
            // Time moves only with the test clock, one STEP_MS at a time, so the output is never
            // due more than one device request at once.
            m_clock.Advance(STEP_MS);
            m_passedMs += STEP_MS;
            // Frames the output must have played by now. After 120 ms at 44100 Hz that is 120 x
            // 44100 / 1000 = 5292; the 64-bit type keeps the product from overflowing on long
            // runs.
            const std::uint64_t due = m_passedMs * CMixer::RATE / 1000;
            const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
            // Also waits while the opener has not yet handed over the output, since the loader
            // starts it on its own thread.
            while (!m_output || m_output.load()->GetPlayedFrames() < due)
            {
                if (Clock::now() > end)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return true;
    }

    CTestClock m_clock; // before the output, which starts from its time
    std::shared_ptr<CMixer> m_mixer;
    std::atomic<CSilentOutput*> m_output;
    std::uint64_t m_passedMs;
    ISoundEngine* m_engine;
};

TEST_F(CClockedEngineTest, TrackedInstanceStartsPausedAtTheDefaultVolume)
{
    ISoundSource* source = Decoded(SoundKitFiles::Beep());
    ASSERT_NE(source, nullptr);
    // A new instance starts at the default volume set on its source.
    source->SetDefaultVolume(0.3f);
    ISound* sound = m_engine->Play2D(source, false, true, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->GetIsPaused());
    EXPECT_FLOAT_EQ(sound->GetVolume(), 0.3f);
    EXPECT_TRUE(m_engine->IsCurrentlyPlaying(source));

    // Paused, it does not end in more than twice its length.
    ASSERT_TRUE(Pass(120));
    EXPECT_FALSE(sound->IsFinished());
    EXPECT_TRUE(m_engine->IsCurrentlyPlaying(source));

    // Let go, it plays its 50 ms and ends.
    sound->SetIsPaused(false);
    // After 40 ms, 10 are left; 20 more cover them, with room for the last step.
    ASSERT_TRUE(Pass(40));
    EXPECT_FALSE(sound->IsFinished());
    ASSERT_TRUE(Pass(20));
    EXPECT_TRUE(sound->IsFinished());
    EXPECT_FALSE(m_engine->IsCurrentlyPlaying(source));
    sound->Drop();
}

TEST_F(CClockedEngineTest, LoopKeepsPlayingUntilStopped)
{
    ISoundSource* source = Decoded(SoundKitFiles::Beep());
    ASSERT_NE(source, nullptr);
    ISound* loop = m_engine->Play2D(source, true, false, true);
    ISound* once = m_engine->Play2D(source, false, false, true);
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(once, nullptr);

    // Three times its length: the same sound played once has ended.
    ASSERT_TRUE(Pass(150));
    // The one-shot ended after 50 ms, while the loop from the same source is still going.
    EXPECT_TRUE(once->IsFinished());
    EXPECT_FALSE(loop->IsFinished());
    EXPECT_TRUE(m_engine->IsCurrentlyPlaying(source));

    loop->Stop();
    EXPECT_TRUE(loop->IsFinished());
    // With the loop stopped and the one-shot long over, no instance of the source is left.
    EXPECT_FALSE(m_engine->IsCurrentlyPlaying(source));
    loop->Drop();
    once->Drop();
}

// An engine whose output opening, and with it every decode, the test holds
// up; it mixes by hand.
class CHeldEngineTest : public testing::Test
{
protected:
    CHeldEngineTest() : m_mixer(std::make_shared<CMixer>())
    {
        // The loader's thread stays in the held opening until a test calls Release, so every
        // decode queued before then waits with it.
        m_engine = new CSoundEngine(m_mixer, CLoader::Start(m_opening.Opener()));
    }
    ~CHeldEngineTest() override
    {
        // Release comes before Drop because the engine's going joins the loader thread, which
        // cannot leave the held opening otherwise. Release acts only once, so a test that already
        // released is unaffected.
        m_opening.Release();
        if (m_engine)
            m_engine->Drop();
    }

    std::vector<float> Mix(int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames) * CMixer::CHANNELS);
        m_mixer->Mix(out.data(), frames);
        return out;
    }

    CHeldOpening m_opening;
    std::shared_ptr<CMixer> m_mixer;
    ISoundEngine* m_engine;
};

TEST_F(CHeldEngineTest, SoundPlayedBeforeItsDecodeFinishedPlaysWhole)
{
    ISoundSource* source = m_engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    ASSERT_NE(source, nullptr);
    ISound* sound = m_engine->Play2D(source, false, false, true);
    ASSERT_NE(sound, nullptr);
    // Preloaded but not yet decoded, because the decode waits behind the held opening; Play2D
    // still accepts the source, and it counts as playing.
    EXPECT_FALSE(static_cast<CSoundSource*>(source)->IsDecoded());
    EXPECT_TRUE(m_engine->IsCurrentlyPlaying(source));
    // 4000 frames of silence, more than the sound's own length, without the instance moving from
    // its start.
    for (float sample : Mix(4000))
        ASSERT_FLOAT_EQ(sample, 0.0f);
    EXPECT_FALSE(sound->IsFinished());

    m_opening.Release();
    EXPECT_FALSE(m_engine->IsOutputSilent());
    // Once the release lets the decode run, the length comes back as about 50 ms.
    EXPECT_NEAR(source->GetPlayLength(), 50u, 2u);
    std::vector<float> frames;
    ASSERT_TRUE(COggDecoder::Decode(SoundKitFiles::Beep().c_str(), frames));
    const int count = static_cast<int>(frames.size()) / CMixer::CHANNELS;
    const std::vector<float> out = Mix(count);
    // At the default volume of 1, each mixed sample equals the decoded one from the first frame,
    // and the instance ends after exactly count frames.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], frames[i]) << "sample " << i;
    EXPECT_TRUE(sound->IsFinished());
    EXPECT_FALSE(m_engine->IsCurrentlyPlaying(source));
    sound->Drop();
}

TEST_F(CHeldEngineTest, SoundWithoutPreloadIsDecodedAtItsFirstPlay)
{
    ISoundSource* source = m_engine->AddSoundSourceFromFile(SoundKitFiles::Chord().c_str(), false);
    ASSERT_NE(source, nullptr);
    m_opening.Release();
    // Never asked for, the source is not decoded, and nobody waits for it.
    EXPECT_EQ(source->GetPlayLength(), 0u);
    EXPECT_FALSE(static_cast<CSoundSource*>(source)->IsDecoded());
    // Only this first play asks for the decode; the length read after it shows the decode has been
    // done.
    ISound* sound = m_engine->Play2D(source, true, false, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(source->GetPlayLength(), 100u, 2u);
    float peak = 0.0f;
    for (float sample : Mix(100))
        peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.1f);
    sound->Drop();
}

TEST_F(CHeldEngineTest, EmptySourceIsRefusedOnceItsDecodeHasShownIt)
{
    ISoundSource* source = m_engine->AddSoundSourceFromFile(SoundKitFiles::Empty().c_str(), true);
    ASSERT_NE(source, nullptr);
    // Before: the instance waits, and finishes as soon as the mix finds nothing.
    ISound* early = m_engine->Play2D(source, true, false, true);
    ASSERT_NE(early, nullptr);
    m_opening.Release();
    EXPECT_EQ(source->GetPlayLength(), 0u);
    Mix(10);
    // The waiting instance finishes at the first mix after the decode showed the source empty,
    // even though it loops.
    EXPECT_TRUE(early->IsFinished());
    // After: no instance at all.
    EXPECT_EQ(m_engine->Play2D(source, true, false, true), nullptr);
    EXPECT_FALSE(m_engine->IsCurrentlyPlaying(source));
    early->Drop();
}

TEST_F(CHeldEngineTest, EngineGoingWhileDecodesWaitLeavesHeldObjectsFinished)
{
    ISoundSource* beep = m_engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
    ISoundSource* chord = m_engine->AddSoundSourceFromFile(SoundKitFiles::Chord().c_str(), true);
    ASSERT_NE(beep, nullptr);
    ASSERT_NE(chord, nullptr);
    ISound* sound = m_engine->Play2D(chord, true, false, true);
    ASSERT_NE(sound, nullptr);
    // Keeps beep alive past the engine's Drop, so its length and its last reference can still be
    // checked.
    beep->Grab();
    // The engine goes while its thread is still opening the output.
    std::thread going([this] {
        m_engine->Drop();
        m_engine = nullptr;
    });
    // Given up, the decode is not waited for.
    EXPECT_EQ(beep->GetPlayLength(), 0u);
    m_opening.Release();
    going.join();
    // The looping chord instance was never played from a decode, yet it is finished once its
    // engine is gone.
    EXPECT_TRUE(sound->IsFinished());
    sound->Drop();
    // true: the test's Grab was the last reference, so the engine kept none.
    EXPECT_TRUE(beep->Drop()) << "the engine kept a reference";
}

TEST(CSoundEngineGoingTest, EngineGoingRightAfterPreloadingIsClean)
{
    // However far its thread has come: opening, decoding or done.
    for (int round = 0; round < 20; ++round)
    {
        ISoundEngine* engine = CreateSoundEngine(eSoundOutput::Silent);
        ASSERT_NE(engine, nullptr);
        ISoundSource* chord = engine->AddSoundSourceFromFile(SoundKitFiles::Chord().c_str(), true);
        ISoundSource* beep = engine->AddSoundSourceFromFile(SoundKitFiles::Beep().c_str(), true);
        ASSERT_NE(beep, nullptr);
        ASSERT_NE(engine->AddSoundSourceFromFile(SoundKitFiles::Empty().c_str(), true), nullptr);
        ISound* sound = engine->Play2D(chord, false, false, true);
        ASSERT_NE(sound, nullptr);
        beep->Grab();
        engine->Drop();
        EXPECT_TRUE(sound->IsFinished());
        sound->Drop();
        const unsigned int length = beep->GetPlayLength();
        // The length is 0 when the decode was given up before it ran, and about 50 ms when it
        // finished first; nothing in between is allowed.
        EXPECT_TRUE(length == 0u || (length >= 48u && length <= 52u)) << length;
        EXPECT_TRUE(beep->Drop());
    }
}
}
