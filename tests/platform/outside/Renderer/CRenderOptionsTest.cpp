/*
 * Checks how CRenderOptions::FromEnvironment turns the renderer's environment variables into a
 * frame limit, a frame time, an input-script path, a trace flag and a window choice. It also
 * checks that bad numbers are printed to standard error and then ignored. Each test sets variables
 * with setenv, calls FromEnvironment and reads the fields it returns. The fixture removes the four
 * renderer variables afterwards, and the display test restores DISPLAY and WOBBLETON_DISPLAY
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/outside/Renderer/CRenderOptions.h"

namespace
{
// Sets the renderer's variables for one test and clears them after it.
class RenderOptionsTest : public testing::Test
{
protected:
    // Runs after each test even when an expectation fails, so the next test starts without these
    // four variables. DISPLAY and WOBBLETON_DISPLAY are not in this list, so the test that changes
    // them must put them back.
    void TearDown() override
    {
        for (const char* name :
             {"WOBBLETON_FRAME_LIMIT", "WOBBLETON_FRAME_TIME_MS", "WOBBLETON_INPUT_SCRIPT", "WOBBLETON_TRACE"})
            unsetenv(name);
    }
};

TEST_F(RenderOptionsTest, NothingSetMeansAnOpenEndedRunTimedByTheClock)
{
    // With none of the four variables set, both numbers stay 0, the path stays empty and tracing
    // stays off.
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
    // The path is given as UTF-8 bytes and must come back equal to the wide string with one é
    // character. So the reader must decode the multibyte text; widening each byte on its own would
    // give two characters where one is expected.
    setenv("WOBBLETON_INPUT_SCRIPT", "scripts/caf\xC3\xA9.txt", 1);
    setenv("WOBBLETON_TRACE", "1", 1);
    const CRenderOptions options = CRenderOptions::FromEnvironment();
    EXPECT_EQ(options.frameLimit, 120);
    EXPECT_EQ(options.frameTimeMs, 20);
    EXPECT_EQ(options.inputScript, L"scripts/caf\u00e9.txt");
    EXPECT_TRUE(options.trace);
    // Tracing follows the value, not whether the variable exists: "0" turns it off again while the
    // variable is still set.
    setenv("WOBBLETON_TRACE", "0", 1);
    EXPECT_FALSE(CRenderOptions::FromEnvironment().trace);
}

TEST_F(RenderOptionsTest, BadNumbersAreReportedAndIgnored)
{
    // Each value fails in a different way: a minus sign, no digits, digits followed by letters,
    // and a number too large for the limit. Each must leave the limit at 0 and print the variable
    // and its value.
    for (const char* bad : {"-5", "ten", "12abc", "99999999999999"})
    {
        setenv("WOBBLETON_FRAME_LIMIT", bad, 1);
        // Capture has to begin before FromEnvironment so that its message goes into the buffer.
        // GetCapturedStderr ends the capture before the next value is tried.
        testing::internal::CaptureStderr();
        EXPECT_EQ(CRenderOptions::FromEnvironment().frameLimit, 0) << bad;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(std::string("WOBBLETON_FRAME_LIMIT=") + bad), std::string::npos) << errors;
    }
}

TEST_F(RenderOptionsTest, TheWindowOpensWhereThereIsADisplayUnlessToldOtherwise)
{
    // The values are copied into std::string because the pointer getenv returns may stop being
    // valid after the setenv and unsetenv calls in the loop. The copies are used to restore both
    // variables at the end.
    const char* saved = std::getenv("DISPLAY");
    const std::string display = saved ? saved : "";
    const char* savedChoice = std::getenv("WOBBLETON_DISPLAY");
    const std::string choice = savedChoice ? savedChoice : "";
    struct stCase
    {
        const char* choice; // null: unset
        const char* x11;    // null: unset
        bool window;
        bool forced;
    };
    // Read the rows as follows. With no choice or "auto", a window opens only when DISPLAY is set
    // and not empty. "window" always opens one and marks it as forced. "headless" never opens one.
    // An unknown choice acts like no choice, but it is also reported.
    const stCase cases[] = {
        {nullptr, ":5", true, false},     {nullptr, nullptr, false, false}, {nullptr, "", false, false},
        {"auto", ":5", true, false},      {"window", nullptr, true, true},  {"window", ":5", true, true},
        {"headless", ":5", false, false}, {"bogus", ":5", true, false},     {"bogus", nullptr, false, false},
    };
    for (const stCase& c : cases)
    {
        if (c.choice)
            setenv("WOBBLETON_DISPLAY", c.choice, 1);
        else
            unsetenv("WOBBLETON_DISPLAY");
        if (c.x11)
            setenv("DISPLAY", c.x11, 1);
        else
            unsetenv("DISPLAY");
        testing::internal::CaptureStderr();
        const CRenderOptions options = CRenderOptions::FromEnvironment();
        const std::string errors = testing::internal::GetCapturedStderr();
        // Labels each failure with its row, for example "bogus on :5", because all rows run inside
        // one test.
        const std::string which = std::string(c.choice ? c.choice : "(unset)") + " on " + (c.x11 ? c.x11 : "(none)");
        EXPECT_EQ(options.window, c.window) << which;
        EXPECT_EQ(options.windowForced, c.forced) << which;
        // Only the "bogus" rows may print the complaint about WOBBLETON_DISPLAY. Any other row
        // that prints it fails this check.
        EXPECT_EQ(errors.find("WOBBLETON_DISPLAY=bogus") != std::string::npos,
                  std::string(c.choice ? c.choice : "") == "bogus")
            << which << ": " << errors;
    }
    if (savedChoice)
        setenv("WOBBLETON_DISPLAY", choice.c_str(), 1);
    else
        unsetenv("WOBBLETON_DISPLAY");
    if (saved)
        setenv("DISPLAY", display.c_str(), 1);
    else
        unsetenv("DISPLAY");
    // Options made by hand (as the tests make them) draw nothing.
    EXPECT_FALSE(CRenderOptions().window);
}
}
