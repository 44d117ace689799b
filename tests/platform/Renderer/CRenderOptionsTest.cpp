/*
 * Checks how CRenderOptions::FromEnvironment reads the frame limit, frame time, input script and
 * trace switch from WOBBLETON_ variables. Unset gives zeros, an empty script and no trace. A bad
 * frame limit is reported on stderr and left at zero.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Renderer/CRenderOptions.h"

namespace
{
// Sets the renderer's variables for one test and clears them after it.
class RenderOptionsTest : public testing::Test
{
protected:
    // Unsets all four so values from one test never reach the next; the first test needs none of
    // them set at all.
    void TearDown() override
    {
        for (const char* name : {"WOBBLETON_FRAME_LIMIT", "WOBBLETON_FRAME_TIME_MS", "WOBBLETON_INPUT_SCRIPT",
                                 "WOBBLETON_TRACE"})
            unsetenv(name);
    }
};

TEST_F(RenderOptionsTest, NothingSetMeansAnOpenEndedRunTimedByTheClock)
{
    const CRenderOptions options = CRenderOptions::FromEnvironment();
    EXPECT_EQ(options.frameLimit, 0);
    EXPECT_EQ(options.frameTimeMs, 0);
    EXPECT_TRUE(options.inputScript.IsEmpty());
    EXPECT_FALSE(options.trace);
}

TEST_F(RenderOptionsTest, TheVariablesAreRead)
{
    setenv("WOBBLETON_FRAME_LIMIT", "120", 1);
    setenv("WOBBLETON_FRAME_TIME_MS", "20", 1);
    // The UTF-8 bytes must come back as the single wide character U+00E9, so the value is decoded
    // rather than widened byte by byte.
    setenv("WOBBLETON_INPUT_SCRIPT", "scripts/caf\xC3\xA9.txt", 1);
    setenv("WOBBLETON_TRACE", "1", 1);
    const CRenderOptions options = CRenderOptions::FromEnvironment();
    EXPECT_EQ(options.frameLimit, 120);
    EXPECT_EQ(options.frameTimeMs, 20);
    EXPECT_EQ(options.inputScript, L"scripts/caf\u00e9.txt");
    EXPECT_TRUE(options.trace);
    // "0" must read as off, not merely as set.
    setenv("WOBBLETON_TRACE", "0", 1);
    EXPECT_FALSE(CRenderOptions::FromEnvironment().trace);
}

TEST_F(RenderOptionsTest, BadNumbersAreReportedAndIgnored)
{
    // Negative, non-numeric, trailing-garbage and too-large values each fall back to zero, and the
    // message must quote the variable with its value.
    for (const char* bad : {"-5", "ten", "12abc", "99999999999999"})
    {
        setenv("WOBBLETON_FRAME_LIMIT", bad, 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CRenderOptions::FromEnvironment().frameLimit, 0) << bad;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(std::string("WOBBLETON_FRAME_LIMIT=") + bad), std::string::npos) << errors;
    }
}
}
