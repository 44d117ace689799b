/*
 * Checks qeList's order when items are added at either end or before a position, and checks that
 * its nodes come in blocks sized by the constructor's argument. Items walks the list from head to
 * tail using the position protocol.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/qeList.h"

using namespace QuorrelGames;

namespace
{
using IntList = qeList<int, int>;

std::vector<int> Items(IntList& list)
{
    std::vector<int> items;
    // GetNext returns the item at pos and moves pos on. After the tail, pos is null, which ends
    // the loop.
    qePosition pos = list.GetHeadPosition();
    while (pos)
        items.push_back(list.GetNext(pos));
    return items;
}

TEST(qeListTest, EndsAndInsertBefore)
{
    IntList list(10);
    list.AddTail(2);
    list.AddHead(1);
    const qePosition three = list.AddTail(3);
    list.InsertBefore(three, 25);
    // A null position inserts at the head, which is why 0 comes first.
    list.InsertBefore(nullptr, 0);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2, 25, 3}));
    EXPECT_EQ(list.GetAt(three), 3);
    EXPECT_EQ(list.RemoveHead(), 0);
    EXPECT_EQ(list.GetHead(), 1);
    EXPECT_EQ(list.GetCount(), 4);
}

TEST(qeListTest, BlocksAreTakenAndReleasedTogether)
{
    IntList list(10);
    for (int i = 0; i < 10; ++i)
        list.AddTail(i);
    // Ten items fill exactly one block of ten, and the eleventh takes a second block.
    EXPECT_EQ(list.GetBlockCount(), 1);
    list.AddTail(10);
    EXPECT_EQ(list.GetBlockCount(), 2);
    while (list.GetCount() > 1)
        list.RemoveHead();
    // Blocks are not given back one by one. With one item left both blocks stay, and removing the
    // last item frees them all and clears the head.
    EXPECT_EQ(list.GetBlockCount(), 2);
    EXPECT_EQ(list.RemoveHead(), 10);
    EXPECT_EQ(list.GetBlockCount(), 0);
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddHead(5);
    EXPECT_EQ(list.GetBlockCount(), 1);
    EXPECT_EQ(Items(list), (std::vector<int>{5}));
}
}
