#include <gtest/gtest.h>

#include "Games/Wobbleton/core/CIdPool.h"

namespace
{
void AllocateAll(CIdPool& pool, int count)
{
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(pool.Allocate(), i);
}
}

TEST(CIdPoolTest, HandsOutIdsInTurnAndWrapsAfterTheLast)
{
    CIdPool pool;
    pool.Reset(4);
    AllocateAll(pool, 3);
    pool.Release(1);
    // 1 is free again, but 3 comes first: ids are handed out in turn.
    EXPECT_EQ(pool.Allocate(), 3);
    // The cursor wrapped after the last id; the search starts at 0 again.
    EXPECT_EQ(pool.Allocate(), 1);
    EXPECT_TRUE(pool.IsUsed(1));
}

TEST(CIdPoolTest, FullPoolAnswersMinusOne)
{
    CIdPool pool;
    pool.Reset(1000);
    AllocateAll(pool, 1000);
    EXPECT_EQ(pool.Allocate(), -1);
    EXPECT_EQ(pool.Allocate(), -1);
}

TEST(CIdPoolTest, FreeIdBeforeTheCursorWaitsForTheNextCall)
{
    CIdPool pool;
    pool.Reset(1000);
    AllocateAll(pool, 1000);
    pool.Release(10);
    EXPECT_EQ(pool.Allocate(), 10); // the cursor had wrapped to 0; it now stands at 11
    pool.Release(5);
    // From 11 to the end nothing is free: -1, and the cursor goes back to 0...
    EXPECT_EQ(pool.Allocate(), -1);
    // ...so the next call finds 5.
    EXPECT_EQ(pool.Allocate(), 5);
    EXPECT_EQ(pool.Allocate(), -1);
}

TEST(CIdPoolTest, IdsOutsideThePoolAreIgnored)
{
    CIdPool pool;
    pool.Reset(3);
    EXPECT_EQ(pool.Allocate(), 0);
    pool.Release(-1);
    pool.Release(3);
    pool.Release(500);
    EXPECT_FALSE(pool.IsUsed(-1));
    EXPECT_FALSE(pool.IsUsed(3));
    EXPECT_TRUE(pool.IsUsed(0));
}

TEST(CIdPoolTest, ResetFreesEveryIdAndKeepsTheCursor)
{
    CIdPool pool;
    pool.Reset(5);
    AllocateAll(pool, 2);
    pool.Reset(5);
    EXPECT_FALSE(pool.IsUsed(0));
    EXPECT_FALSE(pool.IsUsed(1));
    EXPECT_EQ(pool.Allocate(), 2) << "the cursor stays where it was";
}

TEST(CIdPoolTest, EmptyPoolHasNothingToGive)
{
    CIdPool pool;
    EXPECT_EQ(pool.Allocate(), -1);
    pool.Reset(2);
    pool.Reset(0);
    EXPECT_EQ(pool.Allocate(), -1);
    EXPECT_FALSE(pool.IsUsed(0));
}
