/*
 * Checks that CCollectPool makes a fixed number of collects for each listed kind at load time and
 * hands them out by kind name, ignoring case. Collects that are given back are reused, and nothing
 * more is made while the level runs. It also covers how the load ends when a kind is broken, the
 * cache limit is bad, a kind is listed twice or a name is empty. Each test sets the settings
 * through the fixture, loads the pool and then looks at what Take, Return and HasType report.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Games/Wobbleton/gameplay/CCollect.h"
#include "Games/Wobbleton/gameplay/CCollectPool.h"
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"
#include "tests/support/CallLog.h"

namespace
{
using Kinds = QuorrelGames::qeArray<stCollectNameType, const stCollectNameType&>;

// "Coin" and "Gem" have a mesh; "Broken" has none.
const std::string COLLECTS = "<collect.Coin mesh='Coin' value='1'/><collect.Gem mesh='Coin' value='2'/>"
                             "<collect.Broken value='3'/>";

// Keeps the kinds in the order given, because the broken-kind test depends on which kind comes
// last.
Kinds MakeKinds(std::initializer_list<std::pair<const wchar_t*, int>> list)
{
    Kinds kinds;
    for (const auto& entry : list)
    {
        stCollectNameType kind;
        kind.name = entry.first;
        kind.type = entry.second;
        kinds.Add(kind);
    }
    return kinds;
}

class CollectPoolTest : public CGameplayFixture
{
protected:
    // The collects go while the tree's object manager is still in reach.
    void TearDown() override
    {
        // The pool is released before the fixture's own teardown, so its collects are destroyed
        // while the fixture's objects still exist.
        m_pool.Release();
        CGameplayFixture::TearDown();
    }

    int MeshesMade()
    {
        int count = 0;
        // Take empties the call log, so each call counts only the meshes made since the previous
        // drain.
        for (const std::string& call : CallLog().Take())
            count += call == "SceneMarshal.CreateObject(2)";
        return count;
    }

    CCollectPool m_pool;
};

TEST_F(CollectPoolTest, MakesTheCacheLimitOfEveryKindAtOnceAndReusesThem)
{
    Settings(COLLECTS + "<CollectPool cacheLimit='3'/>");
    // Drains the calls made while loading the settings, so MeshesMade counts only what Load makes.
    CallLog().Take();
    ASSERT_TRUE(m_pool.Load(nullptr, nullptr, MakeKinds({{L"Coin", 1}, {L"Gem", 2}})));
    EXPECT_EQ(m_pool.GetCacheLimit(), 3);
    // Two kinds times a cache limit of 3 gives 6 meshes.
    EXPECT_EQ(MeshesMade(), 6);

    std::set<CCollect*> coins;
    for (int i = 0; i < 3; ++i)
    {
        // The lowercase name still finds the "Coin" kind.
        CCollect* coin = m_pool.Take(L"coin");
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->GetValue(), 1);
        // A false insert would mean the same collect was handed out twice.
        EXPECT_TRUE(coins.insert(coin).second);
    }
    EXPECT_EQ(m_pool.Take(L"Coin"), nullptr) << "all three in play";
    EXPECT_NE(m_pool.Take(L"Gem"), nullptr);
    EXPECT_EQ(m_pool.Take(L"Ruby"), nullptr);

    CCollect* back = *coins.begin();
    // Activated first, so the next check shows that Return switches it off.
    back->Activate(true, true);
    m_pool.Return(L"Coin", back);
    EXPECT_FALSE(back->IsActive());
    EXPECT_EQ(m_pool.Take(L"Coin"), back);
    EXPECT_EQ(MeshesMade(), 0) << "nothing is made while the level runs";

    EXPECT_TRUE(m_pool.HasType(1));
    EXPECT_TRUE(m_pool.HasType(2));
    EXPECT_FALSE(m_pool.HasType(0));
    m_pool.Release();
    EXPECT_FALSE(m_pool.HasType(1));
    EXPECT_EQ(m_pool.Take(L"Gem"), nullptr);
}

// A kind whose collects cannot be made is left out; only the last kind's
// outcome decides the load.
TEST_F(CollectPoolTest, ABrokenKindIsLeftOutAndFailsTheLoadOnlyWhenLast)
{
    Settings(COLLECTS + "<CollectPool cacheLimit='3'/>");
    // "Broken" comes first and "Coin" last, so the load succeeds.
    ASSERT_TRUE(m_pool.Load(nullptr, nullptr, MakeKinds({{L"Broken", 1}, {L"Coin", 1}})));
    EXPECT_EQ(m_pool.Take(L"Broken"), nullptr);
    EXPECT_NE(m_pool.Take(L"Coin"), nullptr);

    // The same kinds in reverse order make the last kind the broken one, so the load fails.
    EXPECT_FALSE(m_pool.Load(nullptr, nullptr, MakeKinds({{L"Coin", 1}, {L"Broken", 1}})));
    EXPECT_NE(m_pool.Take(L"Coin"), nullptr) << "the good kind is there all the same";
    EXPECT_EQ(m_pool.Take(L"Broken"), nullptr);
}

TEST_F(CollectPoolTest, ACacheLimitOfZeroOrLessFailsTheLoad)
{
    // A non-numeric limit fails the same way as zero or a negative one.
    for (const char* limit : {"0", "-2", "many"})
    {
        SCOPED_TRACE(limit);
        Settings(COLLECTS + "<CollectPool cacheLimit='" + std::string(limit) + "'/>");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m_pool.Load(nullptr, nullptr, MakeKinds({{L"Coin", 1}})));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(m_pool.Take(L"Coin"), nullptr);
        // The level's author reads which key to mend.
        EXPECT_NE(errors.find("section \"CollectPool\", key \"cacheLimit\": "), std::string::npos) << errors;
    }
}

// A kind listed twice keeps the collects made the first time, and they are
// destroyed once, with the pool.
TEST_F(CollectPoolTest, AKindListedTwiceIsMadeOnce)
{
    Settings(COLLECTS + "<CollectPool cacheLimit='2'/>");
    CallLog().Take();
    // "COIN" matches "Coin" ignoring case, so the second entry is skipped: 2 meshes rather than 4,
    // and the type stays 1.
    ASSERT_TRUE(m_pool.Load(nullptr, nullptr, MakeKinds({{L"Coin", 1}, {L"COIN", 2}})));
    EXPECT_EQ(MeshesMade(), 2);
    CCollect* coin = m_pool.Take(L"Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetType(), 1);
    EXPECT_FALSE(m_pool.HasType(2));
}

// An empty kind name makes collects that load nothing and never drop.
TEST_F(CollectPoolTest, AKindWithoutANameLoadsNothing)
{
    Settings(COLLECTS + "<CollectPool cacheLimit='2'/>");
    // The load still reports success.
    EXPECT_TRUE(m_pool.Load(nullptr, nullptr, MakeKinds({{L"", 1}})));
    EXPECT_FALSE(m_pool.HasType(1)) << "its collects carry no type";
}
}
