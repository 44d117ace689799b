/*
 * Loads the built sound hub library through the CSoundHub wrapper. It checks that two wrappers
 * share one interface and that, before Initialise, play requests fail and the input handlers
 * report nothing handled.
 */
#include <gtest/gtest.h>

#include "foundation/CSoundHub.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "tests/support/TestSupport.h"

namespace
{
// The built module library, reached as every client reaches it.
class SoundHubLibraryTest : public testing::Test
{
protected:
    SoundHubLibraryTest()
    {
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
    }
    ~SoundHubLibraryTest() override { QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr); }
};

TEST_F(SoundHubLibraryTest, EveryWrapperReachesTheOneInstance)
{
    CSoundHub first;
    CSoundHub second;
    ASSERT_NE(first.GetInterface(), nullptr) << "Modules/SoundHub must be built";
    EXPECT_EQ(first.GetInterface(), second.GetInterface());

    // Not initialised: every request fails quietly, and input is not handled.
    EXPECT_FALSE(first.Play(L"General_ButtonClick"));
    EXPECT_FALSE(first.IsPlaying(L"General_ButtonClick"));
    first.SetMute(true);
    first.SetApplicationActive(false);
    ISoundHub* hub = first.GetInterface();
    hub->Update(FRAME_PHASE_SOUND, 0.016f);
    EXPECT_FALSE(hub->OnKeyDown(1));
    EXPECT_FALSE(hub->OnLeftButtonDown(1, 2, 0));
    EXPECT_FALSE(hub->OnMouseWheel(1, 0));

    // The instance is shut down before the wrapper unloads the library it lives in.
    hub->Shutdown();
    first.Unload();
}
}
