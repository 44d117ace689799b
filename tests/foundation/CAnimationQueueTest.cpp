/*
 * Checks how CAnimationQueue orders and hands out entries: Insert's first flag keeps ascending
 * sortKey order, its second picks tail over head for unsorted entries, and Pop's flag chooses
 * between removing and peeking.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/CAnimationQueue.h"

using namespace QuorrelGames;

namespace
{
// (sortKey, animationIndex) pairs from head to tail, emptying the queue.
std::vector<std::pair<int, int>> Drain(CAnimationQueue& queue)
{
    std::vector<std::pair<int, int>> items;
    stQueuedAnimation item{};
    // Popping with true removes the head each time; the loop stops once Pop reports the queue
    // empty.
    while (queue.Pop(item, true))
        items.emplace_back(item.sortKey, item.animationIndex);
    return items;
}

TEST(CAnimationQueueTest, SortedInsertionIsStable)
{
    CAnimationQueue queue;
    queue.Insert({5, 1}, true, true);
    queue.Insert({3, 2}, true, true);
    queue.Insert({5, 3}, true, true);
    queue.Insert({1, 4}, true, true);
    queue.Insert({9, 5}, true, true);
    // Keys 5,3,5,1,9 come out as 1,3,5,5,9, and the two 5s keep their insertion order, index 1
    // before 3.
    EXPECT_EQ(Drain(queue), (std::vector<std::pair<int, int>>{{1, 4}, {3, 2}, {5, 1}, {5, 3}, {9, 5}}));
    EXPECT_EQ(queue.GetBlockCount(), 0);
}

TEST(CAnimationQueueTest, UnsortedInsertionGoesToTheChosenEnd)
{
    CAnimationQueue queue;
    queue.Insert({1, 1}, true, true);
    // Inserted unsorted with the second flag clear, key 9 goes to the head, ahead of key 1.
    queue.Insert({9, 2}, false, false);
    queue.Insert({0, 3}, false, true);
    EXPECT_EQ(Drain(queue), (std::vector<std::pair<int, int>>{{9, 2}, {1, 1}, {0, 3}}));
}

TEST(CAnimationQueueTest, PopOnEmptyLeavesTheOutputAlone)
{
    CAnimationQueue queue;
    stQueuedAnimation out{7, 8};
    EXPECT_FALSE(queue.Pop(out, true));
    EXPECT_EQ(out.sortKey, 7);
    EXPECT_EQ(out.animationIndex, 8);

    queue.Insert({2, 6}, true, true);
    // Pop with false copies the head but leaves it queued.
    EXPECT_TRUE(queue.Pop(out, false));
    EXPECT_EQ(out.animationIndex, 6);
    EXPECT_EQ(queue.GetCount(), 1) << "a peek leaves the element in place";
}
}
