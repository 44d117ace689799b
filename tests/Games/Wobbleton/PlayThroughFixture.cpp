#include "tests/Games/Wobbleton/PlayThroughFixture.h"

#include <cstdlib>

const std::string PLAY_STORE_HEAD = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n";

int CPlayThroughFixture::Play(const std::vector<stPlayStep>& steps, std::string& trace, std::string& errors,
                              int frameLimit)
{
    std::string script;
    for (const stPlayStep& step : steps)
        script += step.input + "\n";
    TestSupport::WriteFile(m_dir.File("play.txt"), script);
    const std::string command = "cd '" + TestSupport::RunDir() + "' && XDG_DATA_HOME='" + m_dir.File("data") +
                                "' WOBBLETON_FRAME_TIME_MS=20 WOBBLETON_FRAME_LIMIT=" + std::to_string(frameLimit) +
                                " WOBBLETON_TRACE=1 WOBBLETON_INPUT_SCRIPT='" + m_dir.File("play.txt") +
                                "' ./Wobbleton > '" + m_dir.File("trace.txt") + "' 2> '" + m_dir.File("errors.txt") +
                                "'";
    const int status = std::system(command.c_str());
    trace = TestSupport::ReadFile(m_dir.File("trace.txt"));
    errors = TestSupport::ReadFile(m_dir.File("errors.txt"));
    return status;
}

void CPlayThroughFixture::PlayCleanly(const std::vector<stPlayStep>& steps, std::string& trace, int frameLimit)
{
    std::string errors;
    ASSERT_EQ(Play(steps, trace, errors, frameLimit), 0) << errors;
    EXPECT_EQ(errors.find("Renderer:"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Wobbleton:"), std::string::npos) << errors;
    ExpectShownInOrder(steps, trace);
    if (testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(trace.find("[frame " + std::to_string(frameLimit) + "]"), std::string::npos);
}

void CPlayThroughFixture::ExpectShownInOrder(const std::vector<stPlayStep>& steps, const std::string& trace)
{
    size_t at = 0;
    for (const stPlayStep& step : steps)
    {
        if (step.shows.empty())
            continue;
        const size_t found = trace.find(step.shows, at);
        ASSERT_NE(found, std::string::npos) << "after " << step.input << ": " << step.shows << "\n" << trace;
        at = found + step.shows.size();
    }
}
