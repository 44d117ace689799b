/*
 * Checks that COggDecoder::Decode turns Ogg Vorbis files into interleaved float frames at the
 * mixer's rate and channel count. It also checks that Decode and CanOpen refuse missing,
 * malformed, truncated, empty and folder paths, and that a failed Decode leaves its output empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/SoundKit/CMixer.h"
#include "platform/SoundKit/COggDecoder.h"
#include "tests/platform/SoundKit/SoundKitFiles.h"
#include "tests/support/TestSupport.h"

using SoundKit::CMixer;
using SoundKit::COggDecoder;

namespace
{
// Largest absolute sample on one channel of interleaved data, stepping by CMixer::CHANNELS from
// the channel's index; 0 for an empty vector.
float Peak(const std::vector<float>& samples, int channel)
{
    float peak = 0.0f;
    for (size_t i = channel; i < samples.size(); i += CMixer::CHANNELS)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(COggDecoderTest, MonoFileBecomesStereoAtTheMixingRate)
{
    std::vector<float> frames;
    ASSERT_TRUE(COggDecoder::Decode(SoundKitFiles::Beep().c_str(), frames));
    // 1103 samples at 22050 Hz are 0.05 s: about 2205 frames at 44100 Hz.
    const size_t count = frames.size() / CMixer::CHANNELS;
    EXPECT_EQ(frames.size() % CMixer::CHANNELS, 0u);
    // Doubling the 1103 source samples gives 2206 frames; ±30 allows for frames the resampler adds
    // or drops at the edges.
    EXPECT_NEAR(static_cast<double>(count), 2206.0, 30.0);
    EXPECT_GT(Peak(frames, 0), 0.3f);
    for (size_t i = 0; i < frames.size(); i += CMixer::CHANNELS)
        ASSERT_FLOAT_EQ(frames[i], frames[i + 1]) << "frame " << i / 2;
}

TEST(COggDecoderTest, StereoFileIsResampledWithItsChannelsKept)
{
    std::vector<float> frames;
    ASSERT_TRUE(COggDecoder::Decode(SoundKitFiles::Chord().c_str(), frames));
    // 4800 samples at 48000 Hz are 0.1 s: 4410 frames at 44100 Hz.
    EXPECT_NEAR(static_cast<double>(frames.size() / CMixer::CHANNELS), 4410.0, 40.0);
    EXPECT_GT(Peak(frames, 0), 0.3f);
    EXPECT_GT(Peak(frames, 1), 0.3f);
    bool differ = false;
    for (size_t i = 0; i < frames.size() && !differ; i += CMixer::CHANNELS)
        differ = std::fabs(frames[i] - frames[i + 1]) > 0.05f;
    EXPECT_TRUE(differ) << "the two tones must stay on their own channels";
}

TEST(COggDecoderTest, FileWithoutSamplesDecodesToNothing)
{
    // Pre-filled so the test shows that Decode clears the output, not just that it adds nothing.
    std::vector<float> frames(8, 1.0f);
    EXPECT_TRUE(COggDecoder::Decode(SoundKitFiles::Empty().c_str(), frames));
    EXPECT_TRUE(frames.empty());
}

TEST(COggDecoderTest, UnusableFilesFail)
{
    TestSupport::CTempDir dir;
    TestSupport::WriteFile(dir.File("garbage.ogg"), "this is no Ogg Vorbis data at all");
    const std::string beep = TestSupport::ReadFile(SoundKitFiles::Beep());
    // The first 200 bytes of a real file make a stream that starts validly but cannot be decoded.
    TestSupport::WriteFile(dir.File("cut.ogg"), beep.substr(0, 200));
    TestSupport::WriteFile(dir.File("nothing.ogg"), "");

    for (const std::string& path :
         {dir.File("missing.ogg"), dir.File("garbage.ogg"), dir.File("cut.ogg"), dir.File("nothing.ogg"), dir.Path()})
    {
        std::vector<float> frames(4, 1.0f);
        EXPECT_FALSE(COggDecoder::Decode(path.c_str(), frames)) << path;
        EXPECT_TRUE(frames.empty()) << path;
        EXPECT_FALSE(COggDecoder::CanOpen(path.c_str())) << path;
    }
    std::vector<float> frames;
    // Null and empty paths must fail too.
    EXPECT_FALSE(COggDecoder::Decode(nullptr, frames));
    EXPECT_FALSE(COggDecoder::Decode("", frames));
    EXPECT_TRUE(COggDecoder::CanOpen(SoundKitFiles::Beep().c_str()));
}
}
