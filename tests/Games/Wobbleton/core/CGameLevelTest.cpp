#include <gtest/gtest.h>

#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/CSampleRandomiser.h"

namespace
{
// Without a rendering module or settings store (as in a test of the game's
// rules), a level's world loads, runs and goes without touching them.
TEST(CGameLevelTest, TheWorldOfALevelNeedsNoModules)
{
    {
        CGameLevel level;
        CCameraSystem* camera = level.GetCameraSystem();
        EXPECT_TRUE(camera->Load(nullptr, 0));
        EXPECT_EQ(camera->GetTargetNode(), nullptr);
        int node = 0;
        camera->AttachTo(reinterpret_cast<HRenderNode>(&node), true);
        EXPECT_EQ(camera->GetTrackedNode(), nullptr);
        camera->SetTracking(true);
        camera->Update(0.1f);
        camera->Release();

        CEnvironment* environment = level.GetEnvironment();
        EXPECT_TRUE(environment->Load());
        EXPECT_EQ(environment->GetSectionCount(), 0);
        environment->Show(true);
        environment->Release();

        CSampleRandomiser samples;
        EXPECT_TRUE(samples.LoadSettings());
        samples.Start();
        samples.Stop();
    }
    CGameTimerManager::DestroyInstance();
}
}
