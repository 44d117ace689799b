/*
 * Checks qeMap and qeStringMap. The hash table is allocated on first insertion and dropped when
 * the map empties. Nodes come in blocks of the constructor's size and are reused after removal.
 * Integer keys iterate bucket by bucket, newest first within a bucket, and string keys match
 * regardless of letter case. Keys collects a map's keys in iteration order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qeMap.h"
#include "foundation/qeStringMap.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
using IntMap = qeMap<int, int, int, const int&>;

std::vector<int> Keys(const IntMap& map)
{
    std::vector<int> keys;
    qePosition pos = map.GetStartPosition();
    while (pos)
    {
        int key, value;
        // GetNextAssoc fills key and value from pos and advances it. pos turns null after the last
        // entry.
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

TEST(qeMapTest, LookupOnANewMapAllocatesNothing)
{
    IntMap map(10);
    // Seeded with 7 to show that a failed Lookup leaves its output untouched.
    int out = 7;
    EXPECT_FALSE(map.Lookup(3, out));
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(map.HasHashTable());
    EXPECT_FALSE(map.RemoveKey(3));
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(qeMapTest, FirstInsertionAllocatesSeventeenBuckets)
{
    IntMap map(10);
    map.SetAt(1, 10);
    EXPECT_TRUE(map.HasHashTable());
    // 17 buckets is the size taken when InitHashTable was never called.
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    // Setting an existing key replaces its value instead of adding a second entry.
    map.SetAt(1, 11);
    EXPECT_EQ(map.GetCount(), 1);
    int out = 0;
    EXPECT_TRUE(map.Lookup(1, out));
    EXPECT_EQ(out, 11);
}

TEST(qeMapTest, NodeBlocksComeAndGoTogether)
{
    IntMap map(10);
    map.InitHashTable(255, true);
    for (int i = 0; i < 10; ++i)
        map.SetAt(i * 100, i);
    // Ten entries fill one block of ten nodes, and the eleventh, key 5000, takes a second block.
    EXPECT_EQ(map.GetBlockCount(), 1);
    map.SetAt(5000, 1);
    EXPECT_EQ(map.GetBlockCount(), 2);

    // Freed nodes are reused before a new block is taken.
    EXPECT_TRUE(map.RemoveKey(0));
    map.SetAt(6000, 1);
    EXPECT_EQ(map.GetBlockCount(), 2);

    // The keys are gathered first, so the removals do not disturb the walk that produced them.
    for (int key : Keys(map))
        EXPECT_TRUE(map.RemoveKey(key));
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.GetBlockCount(), 0);
    // Once the map is empty, the bucket array goes along with every node block.
    EXPECT_FALSE(map.HasHashTable());
    EXPECT_EQ(map.GetHashTableSize(), 255u) << "the chosen size stays for the next filling";
    EXPECT_FALSE(map.RemoveKey(5000));
}

TEST(qeMapTest, IntegerKeysIterateByBucketNewestFirst)
{
    IntMap map(10);
    map.InitHashTable(1024, true);
    map.SetAt(-1, 1);       // bucket 0x0FFFFFFF % 1024 = 1023
    map.SetAt(0, 2);        // bucket 0
    map.SetAt(16384, 3);    // bucket 1024 % 1024 = 0, newer than key 0
    map.SetAt(32, 4);       // bucket 2
    map.SetAt(33, 5);       // bucket 2 as well, the sixteen keys from 32 share it
    // Buckets are visited in ascending order and each lists its newest key first. Bucket 0 gives
    // 16384 then 0, bucket 2 gives 33 then 32, and bucket 1023 gives -1 last.
    EXPECT_EQ(Keys(map), (std::vector<int>{16384, 0, 33, 32, -1}));
}

TEST(qeMapTest, RemovingAnAbsentKeyChangesNothing)
{
    IntMap map(10);
    map.SetAt(1, 1);
    EXPECT_FALSE(map.RemoveKey(2));
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(qeStringMapTest, KeysIgnoreLetterCase)
{
    qeStringMap<int> map(10);
    map.InitHashTable(255, true);
    map.SetAt(L"Button", 1);
    map.SetAt(L"BUTTON", 2);
    int out = 0;
    EXPECT_TRUE(map.Lookup(L"button", out));
    EXPECT_EQ(out, 2);
    EXPECT_EQ(map.GetCount(), 1);

    qePosition pos = map.GetStartPosition();
    qeString key;
    map.GetNextAssoc(pos, key, out);
    // The key comes back in lower case, matching neither spelling that was given.
    EXPECT_EQ(key, qeString(L"button"));
    // A single entry means one GetNextAssoc ends the walk.
    EXPECT_EQ(pos, nullptr);

    EXPECT_TRUE(map.RemoveKey(L"bUtToN"));
    EXPECT_EQ(map.GetCount(), 0);
}

TEST(qeStringMapTest, ValuesThatOwnStringsAreReleasedWithTheMap)
{
    qeMap<int, int, qeString, const qeString&> table(10);
    table.InitHashTable(1024, true);
    for (int i = 0; i < 25; ++i)
    {
        qeString text;
        text.Format(L"string number %d", i);
        table.SetAt(i, text);
    }
    qeString out;
    EXPECT_TRUE(table.Lookup(24, out));
    EXPECT_EQ(out, qeString(L"string number 24"));
    // RemoveAll releases the node blocks holding the strings, not just the entries.
    table.RemoveAll();
    EXPECT_EQ(table.GetBlockCount(), 0);
    EXPECT_FALSE(table.Lookup(24, out));
}
}
