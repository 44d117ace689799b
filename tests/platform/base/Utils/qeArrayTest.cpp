/*
 * Checks qeArray's growth and element handling through its public calls alone. GrowthTest runs a
 * table of GrowthCase rows: each fills with SetSize, optionally resizes, then calls Add, and
 * compares the resulting size and capacity. The other tests check that the buffer stays put while
 * capacity suffices and that elements are constructed, destroyed and zero-filled as the size
 * moves. They also check that copying, removal, sort and swap keep the right values. stTracked
 * counts lifetimes in static counters that a test must reset first, and int, qeString and
 * tagPOINT3D elements cover plain, owning and aggregate types.
 */
#include <gtest/gtest.h>

#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT3D.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
using IntArray = qeArray<int, int>;

// Counts constructions and destructions. Its constructor leaves value alone,
// so a new element's value shows the zero fill.
struct stTracked
{
    // Shared by every stTracked instance, so ShrinkThenRegrowConstructsAfresh resets both counters
    // before it starts counting.
    static int constructed;
    static int destroyed;
    int value;

    stTracked() { ++constructed; }
    ~stTracked() { ++destroyed; }
    stTracked& operator=(const stTracked& other)
    {
        value = other.value;
        return *this;
    }
};
int stTracked::constructed = 0;
int stTracked::destroyed = 0;

// Adds 0 to count-1 one call at a time, so each Add takes the automatic growth step: from empty,
// six calls grow the capacity to 1, 5 and then 9.
void Fill(IntArray& array, int count)
{
    for (int i = 0; i < count; ++i)
        array.Add(i);
}

struct GrowthCase
{
    const char* name;
    int fillTo;       // elements added one by one first
    int setSizeTo;    // then SetSize (or -1)
    int addAfter;     // then this many Add calls
    int wantSize;
    int wantCapacity;
};

class GrowthTest : public testing::TestWithParam<GrowthCase>
{
};

TEST_P(GrowthTest, FollowsTheGrowthRule)
{
    const GrowthCase& c = GetParam();
    IntArray array;
    // The first buffer is exact; grow one at a time to reach a full array.
    if (c.fillTo > 0)
    {
        // From empty, SetSize allocates exactly fillTo slots, and the assert checks this so the
        // later Add calls start from a full buffer.
        array.SetSize(c.fillTo);
        ASSERT_EQ(array.GetCapacity(), c.fillTo);
    }
    if (c.setSizeTo >= 0)
        array.SetSize(c.setSizeTo);
    for (int i = 0; i < c.addAfter; ++i)
        array.Add(i);
    EXPECT_EQ(array.GetSize(), c.wantSize);
    EXPECT_EQ(array.GetCapacity(), c.wantCapacity);
}

// The rows expect a step of one eighth of the current size, raised to at least 4 and capped at
// 1024, unless the asked size is larger: 5 full plus one Add gives 5+4=9, 100 gives 100+12=112,
// 16000 gives 16000+1024=17024, and 9 full plus one gives 9+4=13.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrowthTest,
    testing::Values(GrowthCase{"empty SetSize is exact", 0, 5, 0, 5, 5},
                    GrowthCase{"small step raised to four", 5, -1, 1, 6, 9},
                    GrowthCase{"an eighth of one hundred", 100, -1, 1, 101, 112},
                    GrowthCase{"step capped at 1024", 16000, -1, 1, 16001, 17024},
                    GrowthCase{"big SetSize takes the asked size", 10, 50, 0, 50, 50},
                    GrowthCase{"shrinking keeps the buffer", 10, 3, 0, 3, 10},
                    GrowthCase{"first Add allocates one slot", 0, -1, 1, 1, 1},
                    GrowthCase{"third Add grows by four", 0, -1, 3, 3, 5},
                    GrowthCase{"Add up to the capacity keeps it", 5, -1, 4, 9, 9},
                    GrowthCase{"SetSize up to the capacity keeps it", 10, 3, 7, 10, 10},
                    GrowthCase{"one past the capacity grows", 5, -1, 5, 10, 13}),
    [](const testing::TestParamInfo<GrowthCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character,
        // spaces included, becomes '_'; the cast to unsigned char keeps isalnum defined for
        // negative char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// An array filled to exactly its capacity keeps its buffer: the elements
// stay where they are.
TEST(qeArrayTest, FillingToTheCapacityKeepsTheBuffer)
{
    IntArray array;
    Fill(array, 6);
    // Six Adds grow the capacity 1, 5, 9, which leaves three free slots for the next Fill.
    ASSERT_EQ(array.GetCapacity(), 9);
    const int* buffer = &array[0];
    Fill(array, 3);
    EXPECT_EQ(array.GetSize(), 9);
    EXPECT_EQ(&array[0], buffer);
    // Shrinking then regrowing within the capacity, and SetAtGrow on an index already inside the
    // size, must also keep the same address.
    array.SetSize(3);
    array.SetSize(9);
    EXPECT_EQ(&array[0], buffer);
    array.SetAtGrow(8, 5);
    EXPECT_EQ(&array[0], buffer);
    EXPECT_EQ(array.GetCapacity(), 9);
}

TEST(qeArrayTest, ExplicitGrowByReplacesTheAutomaticStep)
{
    IntArray array;
    array.SetSize(2, 10);
    array.Add(7);
    // The first buffer holds exactly 2 slots, so the third element grows it by the stored 10
    // instead of the automatic 4.
    EXPECT_EQ(array.GetCapacity(), 12);
    array.SetSize(0);
    EXPECT_EQ(array.GetGrowBy(), 10) << "a stored step survives emptying";
}

TEST(qeArrayTest, ShrinkThenRegrowConstructsAfresh)
{
    stTracked::constructed = stTracked::destroyed = 0;
    {
        qeArray<stTracked, const stTracked&> array;
        array.SetSize(10);
        for (int i = 0; i < 10; ++i)
            array[i].value = 100 + i;
        array.SetSize(3);
        // Going from 10 to 3 destroys the 7 elements past the new end but keeps all 10 slots.
        EXPECT_EQ(stTracked::destroyed, 7);
        EXPECT_EQ(array.GetCapacity(), 10);
        array.SetSize(10);
        // This is 10 from the first SetSize plus 7 rebuilt in the freed slots; their zero values
        // show the slots are cleared before the constructor, which leaves value untouched, runs
        // again.
        EXPECT_EQ(stTracked::constructed, 17);
        EXPECT_EQ(array[2].value, 102);
        for (int i = 3; i < 10; ++i)
            EXPECT_EQ(array[i].value, 0);
    }
    // This is the 7 destroyed by shrinking plus the 10 destroyed when the array leaves scope.
    EXPECT_EQ(stTracked::destroyed, 17);
}

TEST(qeArrayTest, SetAtGrowFillsTheGapWithNewElements)
{
    IntArray array;
    array.SetAtGrow(10, 42);
    EXPECT_EQ(array.GetSize(), 11);
    // An index past the end sets the size to 11, and from empty the buffer is exactly that size.
    EXPECT_EQ(array.GetCapacity(), 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(array[i], 0);
    EXPECT_EQ(array[10], 42);
}

TEST(qeArrayTest, AddReturnsTheNewIndex)
{
    IntArray array;
    EXPECT_EQ(array.Add(5), 0);
    EXPECT_EQ(array.Add(6), 1);
    EXPECT_EQ(array.Add(7), 2);
}

TEST(qeArrayTest, RemoveAtClosesTheGapAndKeepsCapacity)
{
    IntArray array;
    Fill(array, 3);
    const int capacity = array.GetCapacity();
    // Removing index 0 shifts 1 and 2 down one slot without shrinking the buffer.
    array.RemoveAt(0);
    ASSERT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array[0], 1);
    EXPECT_EQ(array[1], 2);
    EXPECT_EQ(array.GetCapacity(), capacity);
    // The last index has nothing after it to move.
    array.RemoveAt(1);
    EXPECT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array[0], 1);
}

TEST(qeArrayTest, RemoveAllWithoutBufferDoesNothing)
{
    IntArray array;
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
}

TEST(qeArrayTest, CopyKeepsTheTargetBufferAndItsOwnStep)
{
    IntArray source;
    Fill(source, 2);
    IntArray target;
    target.SetSize(5, 7);
    // Assignment copies the source's two elements into the target's existing 5-slot buffer.
    target = source;
    EXPECT_EQ(target.GetSize(), 2);
    EXPECT_EQ(target.GetCapacity(), 5);
    EXPECT_EQ(target[1], 1);

    // Self-assignment must leave the contents intact.
    target = target;
    EXPECT_EQ(target.GetSize(), 2);
    EXPECT_EQ(target[0], 0);

    IntArray stepped;
    stepped.SetSize(1, 9);
    IntArray copy(stepped);
    // The copy starts with a growBy of 0 instead of the source's 9.
    EXPECT_EQ(copy.GetGrowBy(), 0);
}

TEST(qeArrayTest, SortAndSwapWithTheDefaultCompareKeepTheOrder)
{
    IntArray array;
    for (int v : {5, 1, 4, 2})
        array.Add(v);
    // With the default compare, Sort over indices 0 to 3 leaves 5, 1, 4, 2 as they were.
    array.Sort(0, 3);
    EXPECT_EQ(array[0], 5);
    EXPECT_EQ(array[1], 1);
    EXPECT_EQ(array[2], 4);
    EXPECT_EQ(array[3], 2);
    array.Swap(2, 2);
    EXPECT_EQ(array[2], 4);
    array.Swap(0, 3);
    EXPECT_EQ(array[0], 2);
    EXPECT_EQ(array[3], 5);
}

TEST(qeArrayTest, StringsSurviveGrowthAndRemoval)
{
    qeArray<qeString, const qeString&> array;
    qeString text;
    for (int i = 0; i < 40; ++i)
    {
        text.Format(L"entry %d", i);
        array.Add(text);
    }
    // Changing text after the loop shows that each Add stored its own copy.
    text = L"changed";
    // This removes 10 elements from index 5, entries 5 to 14, so entry 15 moves to index 5 and
    // 40-10=30 remain.
    array.RemoveAt(5, 10);
    ASSERT_EQ(array.GetSize(), 30);
    EXPECT_EQ(array[0], qeString(L"entry 0"));
    EXPECT_EQ(array[5], qeString(L"entry 15"));
    EXPECT_EQ(array[29], qeString(L"entry 39"));
    // Growing to 100 moves the strings to a larger buffer; the old ones must survive and the new
    // ones start empty.
    array.SetSize(100);
    EXPECT_EQ(array[29], qeString(L"entry 39"));
    EXPECT_TRUE(array[99].IsEmpty());
}

TEST(qeArrayTest, AddedStringIsAnIndependentCopy)
{
    qeArray<qeString, const qeString&> array;
    qeString source(L"first");
    array.Add(source);
    source += L" and more";
    EXPECT_EQ(array[0], qeString(L"first"));
}

TEST(qeArrayTest, NewPointElementsAreZero)
{
    qeArray<tagPOINT3D, const tagPOINT3D&> array;
    array.SetSize(3);
    EXPECT_EQ(array[2].x, 0.0f);
    EXPECT_EQ(array[2].y, 0.0f);
    EXPECT_EQ(array[2].z, 0.0f);
    const tagPOINT3D point(1.5f, -2.0f, 3.0f);
    array[1] = point;
    // Assigning an element to itself keeps its coordinates.
    array[1] = array[1];
    EXPECT_EQ(array[1].x, 1.5f);
    EXPECT_EQ(array[1].y, -2.0f);
    EXPECT_EQ(array[1].z, 3.0f);
}
}
