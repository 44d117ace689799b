/*
 * Checks the action manager singleton. It keeps a list of entries, each carrying an id, and
 * several entries may share one id. An id goes back to the pool for reuse once no entry carries
 * it. Register joins the id it is given when that id is in use, and otherwise takes a fresh one
 * and writes it back. MarkFinished flags an id, and the next Update drops every entry under it.
 * TearDown destroys the singleton, so each test starts empty.
 */
#include <gtest/gtest.h>

#include "Games/Wobbleton/core/CGameActionManager.h"

namespace
{
class CGameActionManagerTest : public testing::Test
{
protected:
    void TearDown() override { CGameActionManager::DestroyInstance(); }

    static CGameActionManager* Actions() { return CGameActionManager::GetInstance(); }
};
}

TEST_F(CGameActionManagerTest, RegisterJoinsAnIdInUseAndOtherwiseTakesANewOne)
{
    int id = -1;
    // -1 is not in use, so a fresh id, 0, is taken and written back into id.
    EXPECT_EQ(Actions()->Register(id), 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Actions()->Register(id), 0) << "queued under the id already in use";
    int other = 0; // 0 is in use, so this joins it as well
    EXPECT_EQ(Actions()->Register(other), 0);
    int fresh = -1;
    EXPECT_EQ(Actions()->Register(fresh), 1);
    // Four entries: three under id 0 and one under id 1.
    EXPECT_EQ(Actions()->GetActionCount(), 4);
    // FindAction gives the index of an entry: the one for id 1 was added fourth, so its index is
    // 3.
    EXPECT_EQ(Actions()->FindAction(1), 3);
    EXPECT_EQ(Actions()->FindAction(7), -1);
}

TEST_F(CGameActionManagerTest, FinishedActionIsForgottenAtTheNextUpdateAndItsIdFreedWhenUnused)
{
    int first = -1;
    int second = -1;
    Actions()->Register(first);
    Actions()->Register(second);
    Actions()->MarkFinished(first);
    Actions()->MarkFinished(12345); // nothing to mark
    Actions()->Update(0.016f);
    // Only the entry of second is left.
    EXPECT_EQ(Actions()->GetActionCount(), 1);
    EXPECT_EQ(Actions()->FindAction(first), -1);
    EXPECT_FALSE(Actions()->IsIdInUse(first));
    EXPECT_TRUE(Actions()->IsIdInUse(second));
}

TEST_F(CGameActionManagerTest, UpdateRemovesFinishedEntriesThatFollowOneAnother)
{
    int ids[3] = {-1, -1, -1};
    for (int& id : ids)
        Actions()->Register(id);
    for (int id : ids)
        Actions()->MarkFinished(id);
    // Three finished entries lie next to each other, so each removal moves the next one into the
    // place just freed.
    Actions()->Update(0);
    EXPECT_EQ(Actions()->GetActionCount(), 0) << "the entry moving into a freed place is looked at too";
}

TEST_F(CGameActionManagerTest, AFinishedIdTakesEveryEntryQueuedUnderItWithIt)
{
    // Two animations queued under one id: the first to end finishes the id,
    // and the second's entry must not keep it from the pool for ever.
    int shared = -1;
    int other = -1;
    Actions()->Register(shared);
    Actions()->Register(other);
    // shared already carries an id in use, so this second entry joins it after other's entry.
    Actions()->Register(shared);
    Actions()->MarkFinished(shared);
    Actions()->Update(0);
    EXPECT_EQ(Actions()->FindAction(shared), -1);
    EXPECT_FALSE(Actions()->IsIdInUse(shared));
    ASSERT_EQ(Actions()->GetActionCount(), 1);
    // Once both entries of shared are gone, other's entry moves to index 0.
    EXPECT_EQ(Actions()->FindAction(other), 0) << "the other id is untouched";
    EXPECT_TRUE(Actions()->IsIdInUse(other));
}

TEST_F(CGameActionManagerTest, PairsOfAnimationsNeverUseUpThePool)
{
    // If a finished id stayed tied to its second entry, ids would never return to the pool, and
    // Register would in time fail with -1.
    for (int round = 0; round < 2500; ++round)
    {
        int id = -1;
        ASSERT_NE(Actions()->Register(id), -1) << "round " << round;
        Actions()->Register(id);
        Actions()->MarkFinished(id);
        Actions()->Update(0);
    }
    EXPECT_EQ(Actions()->GetActionCount(), 0);
}

TEST_F(CGameActionManagerTest, RemoveActionKeepsTheIdWhileAnotherEntryCarriesIt)
{
    int id = -1;
    Actions()->Register(id);
    Actions()->Register(id);
    // RemoveAction takes away one entry of the id, and the id stays in use while the other entry
    // remains.
    EXPECT_TRUE(Actions()->RemoveAction(id));
    EXPECT_TRUE(Actions()->IsIdInUse(id));
    EXPECT_TRUE(Actions()->RemoveAction(id));
    EXPECT_FALSE(Actions()->IsIdInUse(id));
    // With no entry left, there is nothing to remove.
    EXPECT_FALSE(Actions()->RemoveAction(id));
}

TEST_F(CGameActionManagerTest, RemoveActionsDropsEveryEntryOfTheId)
{
    int id = -1;
    int other = -1;
    Actions()->Register(id);
    Actions()->Register(other);
    Actions()->Register(id);
    // -1 names no id.
    EXPECT_FALSE(Actions()->RemoveActions(-1));
    EXPECT_TRUE(Actions()->RemoveActions(id));
    EXPECT_EQ(Actions()->GetActionCount(), 1);
    EXPECT_FALSE(Actions()->IsIdInUse(id));
    EXPECT_FALSE(Actions()->RemoveActions(id));
}
