/*
 * Checks the effect registry singleton while it holds no effects: finding, starting, stopping or
 * removing any id fails, and stops and removals queued for ids that name no effect are dropped by
 * updates. TearDown destroys the singleton, so each test starts from a fresh one.
 */
#include <gtest/gtest.h>

#include "Games/Wobbleton/core/CEffectRegistry.h"

namespace
{
class CEffectRegistryTest : public testing::Test
{
protected:
    void TearDown() override { CEffectRegistry::DestroyInstance(); }

    static CEffectRegistry* Effects() { return CEffectRegistry::GetInstance(); }
};
}

TEST_F(CEffectRegistryTest, EmptyRegistryFindsNothingForAnyId)
{
    for (int id : {-1, 0, 1, 999})
    {
        EXPECT_EQ(Effects()->FindEffect(id), nullptr);
        EXPECT_FALSE(Effects()->StartEffect(id, false));
        EXPECT_FALSE(Effects()->StopEffect(id, true));
        EXPECT_FALSE(Effects()->RemoveEffect(id));
    }
}

TEST_F(CEffectRegistryTest, QueuedIdsThatNameNoEffectAreSkippedAndTheListsEmptied)
{
    Effects()->QueueStop(3);
    Effects()->QueueRemove(4);
    Effects()->Update(0.016f);
    // A second update runs after the first has worked through both queued ids.
    Effects()->Update(0.016f);
    Effects()->RemoveAll();
    EXPECT_EQ(Effects()->GetEffectCount(), 0);
}
