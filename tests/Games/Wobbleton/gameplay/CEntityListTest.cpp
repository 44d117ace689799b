/*
 * Checks how CEntityList owns and walks its entities. CLoggingEntity writes each Update and each
 * destructor call into a shared log, so the tests can assert the order in which the list updates
 * and deletes what it holds. They also check that FindEntity ignores letter case and that
 * DeleteEntity deletes only an entity it holds. The fixture empties the list before the world test
 * bed tears down, and a last test covers the section name of a plain CEntity.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Games/Wobbleton/gameplay/CEntity.h"
#include "Games/Wobbleton/gameplay/CEntityList.h"
#include "Games/Wobbleton/gameplay/CPygmy.h"
#include "tests/Games/Wobbleton/gameplay/WorldTestBed.h"

using testing::ElementsAre;

namespace
{
// An entity that writes its updates and its deletion into a log.
class CLoggingEntity : public CEntity
{
public:
    // The log is held by reference, so it must outlive the entity: the destructor still writes
    // into it. m_label keeps a narrow copy of the name for the log lines.
    CLoggingEntity(const wchar_t* name, std::vector<std::string>& log) : m_log(log)
    {
        SetName(name);
        m_label = TestSupport::Narrow(name);
    }
    ~CLoggingEntity() override { m_log.push_back("delete " + m_label); }

    void Update(float) override { m_log.push_back("update " + m_label); }

private:
    std::vector<std::string>& m_log;
    std::string m_label;
};

class CEntityListTest : public CWorldTest
{
protected:
    // The entities' meshes go while the object manager runs.
    void TearDown() override
    {
        // The list is emptied before CWorldTest::TearDown runs, and this also deletes whatever a
        // test left behind, for instance when an ASSERT stopped it early.
        m_list.DeleteAll();
        CWorldTest::TearDown();
    }

    // Returns an owning raw pointer; each test hands it to m_list, which deletes it from then on.
    CLoggingEntity* Make(const wchar_t* name) { return new CLoggingEntity(name, m_log); }

    std::vector<std::string> m_log;
    CEntityList m_list;
};

TEST_F(CEntityListTest, UpdatesAndDeletesInListOrder)
{
    EXPECT_TRUE(m_list.Initialise());
    for (const wchar_t* name : {L"Kofi", L"Ama", L"Yaw"})
        ASSERT_TRUE(m_list.AddEntity(Make(name)));
    // A null entity is refused, not stored.
    EXPECT_FALSE(m_list.AddEntity(nullptr));
    m_list.Update(0.1f);
    EXPECT_THAT(m_log, ElementsAre("update Kofi", "update Ama", "update Yaw"));

    m_log.clear();
    m_list.DeleteAll();
    EXPECT_THAT(m_log, ElementsAre("delete Kofi", "delete Ama", "delete Yaw"));
    EXPECT_EQ(m_list.GetCount(), 0);
    m_list.Update(0.1f);
    EXPECT_THAT(m_log, ElementsAre("delete Kofi", "delete Ama", "delete Yaw")) << "nothing left to update";
}

TEST_F(CEntityListTest, FindsByNameInAnyLetterCase)
{
    EXPECT_EQ(m_list.FindEntity(L"Kofi"), nullptr) << "an empty list finds nothing";
    CLoggingEntity* kofi = Make(L"Kofi");
    // The same name in other letter case; FindEntity must return the one added first, kofi.
    CLoggingEntity* twin = Make(L"KOFI");
    m_list.AddEntity(kofi);
    m_list.AddEntity(twin);
    EXPECT_EQ(m_list.FindEntity(L"kofi"), kofi) << "the first of that name";
    // A prefix does not match, and the empty and null names find nothing even though two entities
    // are held.
    EXPECT_EQ(m_list.FindEntity(L"Kof"), nullptr);
    EXPECT_EQ(m_list.FindEntity(L""), nullptr);
    EXPECT_EQ(m_list.FindEntity(nullptr), nullptr);
}

TEST_F(CEntityListTest, DeletesOneEntityItHolds)
{
    CLoggingEntity* kofi = Make(L"Kofi");
    CLoggingEntity* ama = Make(L"Ama");
    m_list.AddEntity(kofi);
    m_list.AddEntity(ama);

    // An entity the list never held; DeleteEntity returns false for it, as it does for null.
    CPygmy stranger;
    EXPECT_FALSE(m_list.DeleteEntity(&stranger));
    EXPECT_FALSE(m_list.DeleteEntity(nullptr));
    EXPECT_TRUE(m_list.DeleteEntity(kofi));
    EXPECT_THAT(m_log, ElementsAre("delete Kofi"));
    EXPECT_EQ(m_list.GetCount(), 1);
    EXPECT_EQ(m_list.FindEntity(L"Ama"), ama);
    // Only Ama is left, so the update logs just her, after Kofi's deletion.
    m_list.Update(0.0f);
    EXPECT_THAT(m_log, ElementsAre("delete Kofi", "update Ama"));
}

TEST_F(CEntityListTest, ThePlainEntityHasItsOwnSection)
{
    CEntity entity;
    // The section name is the given name with "entity." in front: "Totem" gives "entity.Totem".
    entity.SetSectionName(L"Totem");
    EXPECT_STREQ(entity.GetSectionName(), L"entity.Totem");
    entity.SetSectionName(L"");
    EXPECT_STREQ(entity.GetSectionName(), L"entity.Totem") << "an empty name changes nothing";
}
}
