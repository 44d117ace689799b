#include <gtest/gtest.h>

#include "platform/base/Windows/Windows.h"

namespace
{
TEST(MessageBoxTest, RecorderCollectsInsteadOfPrinting)
{
    CMessageBoxRecorder recorder;
    EXPECT_EQ(MessageBoxW(nullptr, L"Cannot create path to data store", L"Error", MB_ICONERROR), IDOK);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, L"Cannot create path to data store");
    EXPECT_EQ(recorder.Messages()[0].caption, L"Error");
    EXPECT_EQ(recorder.Messages()[0].type, MB_ICONERROR);
}

TEST(MessageBoxTest, WritesCaptionAndTextToStandardError)
{
    testing::internal::CaptureStderr();
    MessageBoxW(nullptr, L"The game cannot be saved.", L"Error", MB_ICONERROR);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: The game cannot be saved.\n");
}
}
