/*
 * Exercises the base game-object class through a minimal subclass: its defaults, its setters and
 * getters, how input handlers consult an optional sink, and deletion through the IGameObject
 * interface.
 */
#include <gtest/gtest.h>

#include "foundation/CGameObjectInstance.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
// The least an object library adds: its type, Create and Release.
class CPlainObject : public CGameObjectInstance
{
public:
    // GetType reads m_type, so setting it here gives the 42 that the first test expects.
    CPlainObject() { m_type = 42; }
    // Create does nothing but Build, which returns true on a fresh object.
    bool Create(const wchar_t*) override { return Build(); }
    void Release() override {}
};

class CKeySink : public IGameObjectSink
{
public:
    // Records the key and returns whatever the test put in answer, so a test can tell the sink's
    // reply from the object's own.
    bool OnKeyDown(int key) override
    {
        lastKey = key;
        return answer;
    }
    bool OnLeftButtonDown(int, int, int) override { return true; }
    bool OnNotify() override { return true; }

    bool answer = false;
    int lastKey = 0;
};

TEST(CGameObjectInstanceTest, AFreshObjectHoldsTheDefaults)
{
    CPlainObject object;
    EXPECT_EQ(object.GetType(), 42);
    EXPECT_STREQ(object.GetName(), L"");
    EXPECT_STREQ(object.GetSection(), L"");
    // Filled with 9s first, so the zeros read back prove that GetPosition wrote them.
    tagPOINT3D position(9.0f, 9.0f, 9.0f);
    object.GetPosition(&position);
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 0.0f);
    EXPECT_FALSE(object.IsVisible());
    EXPECT_TRUE(object.IsEnabled());
    EXPECT_EQ(object.GetSectionId(), -1);
    EXPECT_TRUE(object.Build());
}

TEST(CGameObjectInstanceTest, StoresWhatItIsGiven)
{
    CPlainObject object;
    const tagPOINT3D where(1.0f, 2.0f, 3.0f);
    object.SetPosition(&where);
    object.SetVisible(true);
    object.SetEnabled(false);
    object.SetSectionId(7);
    object.SetName(L"crate");
    tagPOINT3D position;
    object.GetPosition(&position);
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.y, 2.0f);
    EXPECT_EQ(position.z, 3.0f);
    EXPECT_TRUE(object.IsVisible());
    EXPECT_FALSE(object.IsEnabled());
    EXPECT_EQ(object.GetSectionId(), 7);
    EXPECT_STREQ(object.GetName(), L"crate");

    // A null name is ignored, while an empty string does replace the old name.
    object.SetName(nullptr);
    EXPECT_STREQ(object.GetName(), L"crate") << "a null name keeps the old one";
    object.SetName(L"");
    EXPECT_STREQ(object.GetName(), L"");
}

TEST(CGameObjectInstanceTest, DescribeHasNothingToSay)
{
    CPlainObject object;
    qeString text(L"unchanged");
    EXPECT_FALSE(object.Describe(text));
    EXPECT_EQ(text, qeString(L"unchanged"));
}

TEST(CGameObjectInstanceTest, KeysGoToTheSinkAndItsAnswerComesBack)
{
    CPlainObject object;
    // With no sink set, OnKeyDown answers false.
    EXPECT_FALSE(object.OnKeyDown(5)) << "no sink: not handled";

    CKeySink sink;
    object.SetSink(&sink);
    // With a sink, the sink sees the key and its answer becomes OnKeyDown's result.
    EXPECT_FALSE(object.OnKeyDown(5));
    EXPECT_EQ(sink.lastKey, 5);
    sink.answer = true;
    EXPECT_TRUE(object.OnKeyDown(6));
    EXPECT_EQ(sink.lastKey, 6);

    object.SetSink(nullptr);
    EXPECT_FALSE(object.OnKeyDown(7));
    // lastKey is still 6, which shows that after SetSink(nullptr) key 7 never reached the sink.
    EXPECT_EQ(sink.lastKey, 6);
}

TEST(CGameObjectInstanceTest, EveryOtherHandlerAnswersNotHandled)
{
    CPlainObject object;
    CKeySink sink;
    // The sink would answer true, so each false below comes from the object, not from the sink's
    // answer.
    sink.answer = true;
    object.SetSink(&sink);
    for (int value : {-1, 0, 1, 1000})
    {
        EXPECT_FALSE(object.OnKeyUp(value));
        EXPECT_FALSE(object.OnEvent2(value));
        EXPECT_FALSE(object.OnMouseMove(value, value, value));
        EXPECT_FALSE(object.OnLeftButtonDown(value, value, value)) << "the sink is not asked";
        EXPECT_FALSE(object.OnLeftButtonUp(value, value, value));
        EXPECT_FALSE(object.OnMiddleButtonDown(value, value, value));
        EXPECT_FALSE(object.OnMiddleButtonUp(value, value, value));
        EXPECT_FALSE(object.OnRightButtonDown(value, value, value));
        EXPECT_FALSE(object.OnRightButtonUp(value, value, value));
        EXPECT_FALSE(object.OnEvent10(value, value, value));
        EXPECT_FALSE(object.OnEvent11(value, value, value));
    }
}

TEST(CGameObjectInstanceTest, ObjectsAreDeletedThroughTheirInterface)
{
    // The libraries' kill entry point deletes through IGameObject.
    static int destroyed = 0;
    class CCounted : public CPlainObject
    {
    public:
        ~CCounted() override { ++destroyed; }
    };
    IGameObject* object = new CCounted;
    // The count reaching 1 shows that deleting through IGameObject runs CCounted's destructor.
    delete object;
    EXPECT_EQ(destroyed, 1);
}
}
