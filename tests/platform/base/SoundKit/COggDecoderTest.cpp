/*
 * Checks that decoding gives interleaved float frames at the mixer's rate and channel count,
 * whatever rate and channels the file had, and that the output vector is cleared on every result.
 * Fixture files are measured by frame count, peak level and the difference between channels.
 * Broken, missing and odd-rate files are written to a temporary directory. The odd-rate ones are
 * made by rewriting one header field of the beep file with WithRate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/base/SoundKit/CMixer.h"
#include "platform/base/SoundKit/COggDecoder.h"
#include "tests/platform/base/SoundKit/SoundKitFiles.h"
#include "tests/support/TestSupport.h"

using SoundKit::CMixer;
using SoundKit::COggDecoder;

namespace
{
float Peak(const std::vector<float>& samples, int channel)
{
    float peak = 0.0f;
    // Steps by CHANNELS from the given channel, so only that channel's sample of each frame is
    // read.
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
    EXPECT_NEAR(static_cast<double>(count), 2206.0, 30.0);
    EXPECT_GT(Peak(frames, 0), 0.3f);
    // A mono file is copied to both channels, so the two samples of each frame match exactly.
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
    // One frame whose channels differ by more than 0.05 is enough; a single signal copied to both
    // channels would have none.
    for (size_t i = 0; i < frames.size() && !differ; i += CMixer::CHANNELS)
        differ = std::fabs(frames[i] - frames[i + 1]) > 0.05f;
    EXPECT_TRUE(differ) << "the two tones must stay on their own channels";
}

TEST(COggDecoderTest, FileWithoutSamplesDecodesToNothing)
{
    // Filled beforehand, so the empty result shows the decoder clears the vector rather than
    // appending to it.
    std::vector<float> frames(8, 1.0f);
    EXPECT_TRUE(COggDecoder::Decode(SoundKitFiles::Empty().c_str(), frames));
    EXPECT_TRUE(frames.empty());
}

TEST(COggDecoderTest, UnusableFilesFail)
{
    TestSupport::CTempDir dir;
    TestSupport::WriteFile(dir.File("garbage.ogg"), "this is no Ogg Vorbis data at all");
    const std::string beep = TestSupport::ReadFile(SoundKitFiles::Beep());
    TestSupport::WriteFile(dir.File("cut.ogg"), beep.substr(0, 200));
    TestSupport::WriteFile(dir.File("nothing.ogg"), "");

    // Missing, not Ogg, cut to 200 bytes, zero length, and a directory: each must fail, leave the
    // vector empty and be refused by CanOpen too.
    for (const std::string& path :
         {dir.File("missing.ogg"), dir.File("garbage.ogg"), dir.File("cut.ogg"), dir.File("nothing.ogg"), dir.Path()})
    {
        std::vector<float> frames(4, 1.0f);
        EXPECT_FALSE(COggDecoder::Decode(path.c_str(), frames)) << path;
        EXPECT_TRUE(frames.empty()) << path;
        EXPECT_FALSE(COggDecoder::CanOpen(path.c_str())) << path;
    }
    std::vector<float> frames;
    EXPECT_FALSE(COggDecoder::Decode(nullptr, frames));
    EXPECT_FALSE(COggDecoder::Decode("", frames));
    EXPECT_TRUE(COggDecoder::CanOpen(SoundKitFiles::Beep().c_str()));
}

// The file with the sample rate its header claims replaced, the first page's
// checksum made good again so that only the rate is wrong.
std::string WithRate(const std::string& file, uint32_t rate)
{
    std::string page = file;
    // Byte 26 of an Ogg page header counts the page's segments. The page is the 27-byte header,
    // then that many segment lengths, then the segments themselves.
    const size_t segments = static_cast<unsigned char>(page[26]);
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i)
        length += static_cast<unsigned char>(page[27 + i]);
    // The identification header: type, "vorbis", version, channels, rate.
    const size_t at = 27 + segments + 12;
    // Written little-endian, as the header stores it.
    for (int i = 0; i < 4; ++i)
        page[at + i] = static_cast<char>((rate >> (8 * i)) & 0xFF);
    // The checksum is computed over the page with its own four bytes set to zero, then written
    // into them.
    for (int i = 22; i < 26; ++i)
        page[i] = 0;
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i)
    {
        // Ogg's page checksum is a CRC-32 with polynomial 0x04C11DB7, fed most significant bit
        // first from 0, with no final inversion. The unsigned char cast keeps bytes above 127 from
        // spreading sign bits into the sum.
        crc ^= static_cast<uint32_t>(static_cast<unsigned char>(page[i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i)
        page[22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return page;
}

// A header that claims 1 Hz once made a few kilobytes into gigabytes.
TEST(COggDecoderTest, RatesOutsideTheSaneRangeAreRefusedWithAMessage)
{
    TestSupport::CTempDir dir;
    const std::string beep = TestSupport::ReadFile(SoundKitFiles::Beep());
    TestSupport::WriteFile(dir.File("same.ogg"), WithRate(beep, 22050));
    std::vector<float> frames;
    // Writing back the rate the file already had must decode as before, which shows the rebuilt
    // checksum matches.
    ASSERT_TRUE(COggDecoder::Decode(dir.File("same.ogg").c_str(), frames)) << "the rewrite alone breaks nothing";
    EXPECT_NEAR(static_cast<double>(frames.size() / CMixer::CHANNELS), 2206.0, 30.0);

    // Rates just below and just above the range, and far outside it. Each is refused, leaves the
    // vector empty and writes one line naming the file to stderr.
    for (uint32_t rate : {1u, 7999u, 192001u, 0x7FFFFFFFu})
    {
        SCOPED_TRACE(rate);
        const std::string path = dir.File("rate" + std::to_string(rate) + ".ogg");
        TestSupport::WriteFile(path, WithRate(beep, rate));
        testing::internal::CaptureStderr();
        std::vector<float> refused(4, 1.0f);
        EXPECT_FALSE(COggDecoder::Decode(path.c_str(), refused));
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(refused.empty());
        EXPECT_EQ(message, "Sound kit: " + path +
                               ": the sample rate is outside 8000 to 192000 Hz; the sound is left out\n");
    }
    // The ends of the range are fine: the file plays faster or slower.
    for (uint32_t rate : {8000u, 192000u})
    {
        TestSupport::WriteFile(dir.File("edge.ogg"), WithRate(beep, rate));
        EXPECT_TRUE(COggDecoder::Decode(dir.File("edge.ogg").c_str(), frames)) << rate;
        // The header's rate is taken as given, so 1103 samples give 1103 x 44100 / 8000 ≈ 6080
        // frames at 8000 Hz and about 253 at 192000 Hz.
        EXPECT_NEAR(static_cast<double>(frames.size() / CMixer::CHANNELS), 1103.0 * 44100 / rate, 30.0) << rate;
    }
}
}
