#include <gtest/gtest.h>

#include "Games/Wobbleton/scripts/CScriptFibers.h"
#include "platform/base/Windows/Fibers.h"

namespace
{
void Nothing(void*) {}
}

// How deep each live coroutine nests stays with its fiber whichever fibers
// leave the list before it, by the resume pass or once they have ended.
TEST(ScriptFibersTest, EachLiveFiberKeepsItsDepth)
{
    CScriptFibers fibers;
    void* made[4];
    for (void*& fiber : made)
    {
        fiber = CreateFiber(0, Nothing, nullptr);
        ASSERT_NE(fiber, nullptr);
    }
    for (int i = 0; i < 4; ++i)
        fibers.AddLive(made[i], i + 1);
    EXPECT_EQ(fibers.GetDepth(made[2]), 3);

    fibers.RemoveLiveAt(0);
    EXPECT_EQ(fibers.GetDepth(made[0]), 0) << "no longer live";
    EXPECT_EQ(fibers.GetDepth(made[1]), 2);
    EXPECT_EQ(fibers.GetDepth(made[3]), 4);

    fibers.AddFinished(made[2]);
    fibers.DeleteFinished();
    EXPECT_EQ(fibers.GetLiveCount(), 2);
    EXPECT_EQ(fibers.GetDepth(made[1]), 2);
    EXPECT_EQ(fibers.GetDepth(made[3]), 4);
    DeleteFiber(made[0]);
}
