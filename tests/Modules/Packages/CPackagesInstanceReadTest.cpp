/*
 * Tests how CPackagesInstance reads typed values: integers, reals, flags, strings with "@"
 * references into the string table, string ids, fixed-size integer tuples, colours, vectors, plain
 * lists and numbered key lists. SetUp writes one strings table and one package whose Values and
 * Numbered sections hold each edge case, then loads them. Each test reads keys from those sections
 * and checks both the return value and what a failed read does to the output it was given.
 */
#include <climits>
#include <string>
#include <vector>

#include "tests/Modules/Packages/PackagesFixture.h"

using namespace QuorrelGames;

namespace
{
class CPackagesReadTest : public PackagesFixture
{
protected:
    void SetUp() override
    {
        // The table mixes plain ids, a written line break, a name with a trailing non-digit, a
        // name without digits (number 0), twins, and a second element whose strings are ignored.
        Write("strings.xml",
              "<Strings><Text id_3='three' id_4='line\\nbreak' id_7x='seven' label='Zero'"
              " id_24='twin' id_25='twin' id_40='same' id_30='same'/><Ignored id_50='x'/></Strings>");
        // The Numbered keys contain gaps on purpose: n3 is empty, s3 names a missing string, p2
        // and p4 have the wrong count, and t2 is absent.
        Write("main.xml",
              "<Settings BasePath='$DIR'>"
              "<General StringsFile='strings.xml'/>"
              "<Values int='42' neg='  -17xyz' plus='+8' empty='' word='abc' huge='99999999999' tiny='-99999999999'"
              " real='2.5' exp='1e2' lead=' .5x' one='1' zeroone='01' two='2' true='true'"
              " ref='@3' twice='@@3' nostring='@9' inner='3@' zero='@0' label='@'"
              " pair='10,20' spaced=' 5 , 6 ' triple='1,2,3' four='1,-2,3,4' gap='1,,2' trailing='7,'"
              " colour='255,128,0' wide='511,-1,256' vec2='0.5,4' vec3='1.5,-2,3'"
              " list='4,5,6' single='9' mixed='1.5,x,-2'/>"
              "<Numbered n1='5' n2='7' n3='' n4='9'"
              " s1='one' s2='@3' s3='@9' s4='four'"
              " p1='1,2' p2='5' p3='3,4' p4='1,2,3' p5='6,7' q1='5' q2='1,2'"
              " v1='1,2,3' v2='1,2' v3='4,5,6' w1='' w2='1,2,3'"
              " t1='a' t3='c'/>"
              "</Settings>");
        ASSERT_TRUE(Load("main.xml"));
    }
};

// Leading spaces and a sign are accepted and reading stops at the first non-digit, so "  -17xyz"
// gives -17, "2.5" gives 2 and "10,20" gives 10. Text without digits gives 0, and out-of-range
// values clamp to INT_MAX or INT_MIN. "@3" is not resolved and reads 0; only a missing key returns
// the default.
TEST_F(CPackagesReadTest, IntegersReadLikeTheRunTime)
{
    const struct
    {
        const wchar_t* key;
        int expected;
    } cases[] = {
        {L"int", 42},  {L"neg", -17},         {L"plus", 8},   {L"empty", 0},  {L"word", 0},
        {L"huge", INT_MAX}, {L"tiny", INT_MIN}, {L"real", 2}, {L"ref", 0},    {L"missing", -5},
        {L"pair", 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_packages.GetInt(L"Values", c.key, -5), c.expected) << TestSupport::Narrow(c.key);
    // A missing section, a null section or an empty key all give the default.
    EXPECT_EQ(m_packages.GetInt(L"NoSection", L"int", -5), -5);
    EXPECT_EQ(m_packages.GetInt(nullptr, L"int", -5), -5);
    EXPECT_EQ(m_packages.GetInt(L"Values", L"", -5), -5);
}

// "1e2" reads as 100, and " .5x" skips the space and stops at x, giving 0.5. Text without a number
// gives 0, while a missing key or an empty section gives the default.
TEST_F(CPackagesReadTest, RealsReadLikeTheRunTime)
{
    const struct
    {
        const wchar_t* key;
        float expected;
    } cases[] = {
        {L"real", 2.5f}, {L"exp", 100.0f}, {L"lead", 0.5f}, {L"neg", -17.0f},
        {L"empty", 0.0f}, {L"word", 0.0f}, {L"missing", -1.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(m_packages.GetFloat(L"Values", c.key, -1.5f), c.expected) << TestSupport::Narrow(c.key);
    EXPECT_FLOAT_EQ(m_packages.GetFloat(L"", L"real", -1.5f), -1.5f);
}

// A flag is true only when its value reads as the integer 1. So "01" counts, while "2", "true" and
// an empty value do not. A missing key gives the default.
TEST_F(CPackagesReadTest, FlagsAreTrueExactlyForOne)
{
    const struct
    {
        const wchar_t* key;
        bool whenDefaultTrue;
        bool whenDefaultFalse;
    } cases[] = {
        {L"one", true, true},     {L"zeroone", true, true}, {L"two", false, false},
        {L"true", false, false},  {L"empty", false, false}, {L"missing", true, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_packages.GetBool(L"Values", c.key, true), c.whenDefaultTrue) << TestSupport::Narrow(c.key);
        EXPECT_EQ(m_packages.GetBool(L"Values", c.key, false), c.whenDefaultFalse) << TestSupport::Narrow(c.key);
    }
    // With a null section the default comes back either way.
    EXPECT_TRUE(m_packages.GetBool(nullptr, L"one", true));
    EXPECT_FALSE(m_packages.GetBool(nullptr, L"one", false));
}

// "@3" and "@@3" both resolve to string 3, "@0" and a bare "@" both give the string numbered 0,
// and "3@" stays literal because the "@" does not lead. A reference that misses empties out,
// whereas an empty or missing value leaves out alone.
TEST_F(CPackagesReadTest, StringsResolveReferences)
{
    const struct
    {
        const wchar_t* key;
        bool found;
        const wchar_t* expected; // what out holds afterwards, starting from "stale"
    } cases[] = {
        {L"word", true, L"abc"},         {L"ref", true, L"three"},  {L"twice", true, L"three"},
        {L"nostring", false, L""},       {L"zero", true, L"Zero"},  {L"label", true, L"Zero"},
        {L"inner", true, L"3@"},         {L"empty", false, L"stale"}, {L"missing", false, L"stale"},
    };
    for (const auto& c : cases)
    {
        qeString out(L"stale");
        EXPECT_EQ(m_packages.GetString(L"Values", c.key, out), c.found) << TestSupport::Narrow(c.key);
        EXPECT_EQ(out, c.expected) << TestSupport::Narrow(c.key);
    }
    qeString out(L"stale");
    // A null key is refused without touching out.
    EXPECT_FALSE(m_packages.GetString(L"Values", nullptr, out));
    EXPECT_EQ(out, L"stale");
}

TEST_F(CPackagesReadTest, StringIdsAreFoundByText)
{
    const struct
    {
        const wchar_t* text;
        bool found;
        const wchar_t* id;
    } cases[] = {
        {L"three", true, L"@3"},
        {L"line\nbreak", true, L"@4"},   // the table keeps line breaks in their written form
        {L"Three", false, L""},          // texts compare case-sensitively
        {L"Zero", false, L""},           // number 0 counts as not found
        {L"seven", true, L"@7"},         // the name's number up to its first other character
        {L"twin", true, L"@25"},         // twins in one bucket: the newest comes first
        {L"same", true, L"@30"},         // twins in two buckets: the lower bucket comes first
        {L"x", false, L""},              // only the first element holds strings
        {L"", false, L""},
    };
    for (const auto& c : cases)
    {
        qeString out(L"stale");
        EXPECT_EQ(m_packages.FindStringId(c.text, out), c.found) << TestSupport::Narrow(c.text);
        EXPECT_EQ(out, c.id) << TestSupport::Narrow(c.text);
    }
    qeString out(L"stale");
    // A null text also empties out, unlike a failed GetString, which keeps what out held.
    EXPECT_FALSE(m_packages.FindStringId(nullptr, out));
    EXPECT_EQ(out, L"");
}

// Pairs need exactly two tokens. " 5 , 6 " reads 5 and 6, and "7," splits into 7 and an empty
// token read as 0. "1,,2" has three tokens and fails.
TEST_F(CPackagesReadTest, IntegerTuplesNeedTheirExactCount)
{
    int pair[2] = {-1, -1};
    EXPECT_TRUE(m_packages.GetIntPair(L"Values", L"pair", pair));
    EXPECT_EQ(pair[0], 10);
    EXPECT_EQ(pair[1], 20);
    EXPECT_TRUE(m_packages.GetIntSize(L"Values", L"spaced", pair));
    EXPECT_EQ(pair[0], 5);
    EXPECT_EQ(pair[1], 6);
    EXPECT_TRUE(m_packages.GetIntSize(L"Values", L"trailing", pair)) << "a trailing comma makes an empty token";
    EXPECT_EQ(pair[0], 7);
    EXPECT_EQ(pair[1], 0);

    for (const wchar_t* key : {L"triple", L"single", L"gap", L"empty", L"missing"})
    {
        // A failed tuple read writes nothing, so kept still holds -1 and -2 afterwards.
        int kept[2] = {-1, -2};
        EXPECT_FALSE(m_packages.GetIntPair(L"Values", key, kept)) << TestSupport::Narrow(key);
        EXPECT_FALSE(m_packages.GetIntSize(L"Values", key, kept)) << TestSupport::Narrow(key);
        EXPECT_EQ(kept[0], -1);
        EXPECT_EQ(kept[1], -2);
    }

    int four[4] = {0, 0, 0, 0};
    EXPECT_TRUE(m_packages.GetInt4(L"Values", L"four", four));
    EXPECT_EQ(std::vector<int>(four, four + 4), (std::vector<int>{1, -2, 3, 4}));
    int keptFour[4] = {9, 9, 9, 9};
    // Three tokens cannot fill four values, and the array keeps its 9s.
    EXPECT_FALSE(m_packages.GetInt4(L"Values", L"triple", keptFour));
    EXPECT_EQ(std::vector<int>(keptFour, keptFour + 4), (std::vector<int>{9, 9, 9, 9}));
    EXPECT_FALSE(m_packages.GetInt4(nullptr, L"four", keptFour));
}

// The three values are masked to their low bytes and packed first-to-lowest. "255,128,0" gives 255
// + 128 × 256 = 33023, and "511,-1,256" masks to 255, 255, 0, giving 0x00FFFF. GetColourBytes
// writes the third value first and sets the last byte to 255.
TEST_F(CPackagesReadTest, ColoursArePackedFromTheLowBytes)
{
    const struct
    {
        const wchar_t* key;
        unsigned int packed;
        std::vector<int> bytes; // b, g, r, 255
    } cases[] = {
        {L"colour", 33023u, {0, 128, 255, 255}},
        {L"wide", 0x00FFFFu, {0, 255, 255, 255}},
        {L"triple", 0x030201u, {3, 2, 1, 255}},
    };
    for (const auto& c : cases)
    {
        unsigned int packed = 0xDEADBEEF;
        unsigned char bytes[4] = {1, 1, 1, 1};
        EXPECT_TRUE(m_packages.GetColour(L"Values", c.key, packed));
        EXPECT_TRUE(m_packages.GetColourBytes(L"Values", c.key, bytes));
        EXPECT_EQ(packed, c.packed) << TestSupport::Narrow(c.key);
        EXPECT_EQ(std::vector<int>(bytes, bytes + 4), c.bytes) << TestSupport::Narrow(c.key);
    }
    unsigned int packed = 7;
    unsigned char bytes[4] = {1, 2, 3, 4};
    // A colour needs exactly three values, but pair has two and four has four, so both outputs
    // keep their earlier contents.
    EXPECT_FALSE(m_packages.GetColour(L"Values", L"pair", packed));
    EXPECT_FALSE(m_packages.GetColourBytes(L"Values", L"four", bytes));
    EXPECT_EQ(packed, 7u);
    EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(CPackagesReadTest, VectorsNeedTheirExactCount)
{
    // The plain and Size readers give the same result here; both need the exact token count.
    float v3[3] = {0, 0, 0};
    float s3[3] = {0, 0, 0};
    EXPECT_TRUE(m_packages.GetVector3(L"Values", L"vec3", v3));
    EXPECT_TRUE(m_packages.GetVector3Size(L"Values", L"vec3", s3));
    EXPECT_EQ(std::vector<float>(v3, v3 + 3), (std::vector<float>{1.5f, -2.0f, 3.0f}));
    EXPECT_EQ(std::vector<float>(s3, s3 + 3), (std::vector<float>{1.5f, -2.0f, 3.0f}));
    EXPECT_TRUE(m_packages.GetVector3(L"Values", L"gap", v3)) << "an empty token reads as 0";
    EXPECT_EQ(std::vector<float>(v3, v3 + 3), (std::vector<float>{1.0f, 0.0f, 2.0f}));

    float v2[2] = {0, 0};
    float s2[2] = {0, 0};
    EXPECT_TRUE(m_packages.GetVector2(L"Values", L"vec2", v2));
    EXPECT_TRUE(m_packages.GetVector2Size(L"Values", L"vec2", s2));
    EXPECT_EQ(std::vector<float>(v2, v2 + 2), (std::vector<float>{0.5f, 4.0f}));
    EXPECT_EQ(std::vector<float>(s2, s2 + 2), (std::vector<float>{0.5f, 4.0f}));

    float kept3[3] = {7, 7, 7};
    float kept2[2] = {7, 7};
    // Each wrong count fails and leaves the arrays at 7.
    EXPECT_FALSE(m_packages.GetVector3(L"Values", L"vec2", kept3));
    EXPECT_FALSE(m_packages.GetVector3Size(L"Values", L"four", kept3));
    EXPECT_FALSE(m_packages.GetVector2(L"Values", L"vec3", kept2));
    EXPECT_FALSE(m_packages.GetVector2Size(L"Values", L"empty", kept2));
    EXPECT_EQ(std::vector<float>(kept3, kept3 + 3), (std::vector<float>{7, 7, 7}));
    EXPECT_EQ(std::vector<float>(kept2, kept2 + 2), (std::vector<float>{7, 7}));
}

// A list read replaces the array's contents, so the 99 added here is gone afterwards.
TEST_F(CPackagesReadTest, ValueListsTakeEveryToken)
{
    qeArray<int, int> ints;
    ints.Add(99);
    EXPECT_TRUE(m_packages.GetIntList(L"Values", L"list", ints));
    ASSERT_EQ(ints.GetSize(), 3);
    EXPECT_EQ(ints[0], 4);
    EXPECT_EQ(ints[2], 6);
    EXPECT_TRUE(m_packages.GetIntList(L"Values", L"gap", ints));
    ASSERT_EQ(ints.GetSize(), 3);
    EXPECT_EQ(ints[1], 0);
    EXPECT_TRUE(m_packages.GetIntList(L"Values", L"single", ints));
    EXPECT_EQ(ints.GetSize(), 1);

    qeArray<float, float> reals;
    // The unreadable "x" reads as 0 and stays in the list, so all three tokens are kept.
    EXPECT_TRUE(m_packages.GetFloatList(L"Values", L"mixed", reals));
    ASSERT_EQ(reals.GetSize(), 3);
    EXPECT_FLOAT_EQ(reals[0], 1.5f);
    EXPECT_FLOAT_EQ(reals[1], 0.0f);
    EXPECT_FLOAT_EQ(reals[2], -2.0f);

    // An empty or missing value returns false and empties the array, so stale items cannot look
    // freshly read.
    for (const wchar_t* key : {L"empty", L"missing"})
    {
        ints.Add(1);
        reals.Add(1.0f);
        EXPECT_FALSE(m_packages.GetIntList(L"Values", key, ints)) << TestSupport::Narrow(key);
        EXPECT_FALSE(m_packages.GetFloatList(L"Values", key, reals)) << TestSupport::Narrow(key);
        EXPECT_EQ(ints.GetSize(), 0);
        EXPECT_EQ(reals.GetSize(), 0);
    }
}

// Reading goes through key1, key2 and so on, and stops at the first key that is missing, empty or
// names a string the table lacks.
TEST_F(CPackagesReadTest, NumberedListsStopAtTheFirstGap)
{
    qeArray<int, int> ints;
    EXPECT_TRUE(m_packages.GetNumberedIntList(L"Numbered", L"n", ints));
    ASSERT_EQ(ints.GetSize(), 2) << "n3 is empty, so n4 is never read";
    EXPECT_EQ(ints[0], 5);
    EXPECT_EQ(ints[1], 7);

    qeArray<qeString, const qeString&> texts;
    EXPECT_TRUE(m_packages.GetNumberedStringList(L"Numbered", L"s", texts));
    ASSERT_EQ(texts.GetSize(), 2) << "s3 names a string the table lacks";
    EXPECT_EQ(texts[0], L"one");
    EXPECT_EQ(texts[1], L"three");
    // The list is replaced again, this time holding t1 alone.
    EXPECT_TRUE(m_packages.GetNumberedStringList(L"Numbered", L"t", texts));
    EXPECT_EQ(texts.GetSize(), 1) << "t2 is missing";

    // When even the first key is missing, the read returns false and empties the array.
    ints.Add(3);
    EXPECT_FALSE(m_packages.GetNumberedIntList(L"Numbered", L"none", ints));
    EXPECT_EQ(ints.GetSize(), 0);
}

// Once a vector list has started, malformed entries are skipped: p2 has one value and p4 has
// three, so p1, p3 and p5 are read. A malformed or empty first entry ends the list at once.
TEST_F(CPackagesReadTest, NumberedPointsSkipMalformedEntriesOnceStarted)
{
    qeArray<tagPOINT2D, const tagPOINT2D&> points;
    EXPECT_TRUE(m_packages.GetNumberedVector2List(L"Numbered", L"p", points));
    ASSERT_EQ(points.GetSize(), 3);
    EXPECT_EQ(points[0].x, 1.0f);
    EXPECT_EQ(points[0].y, 2.0f);
    EXPECT_EQ(points[1].x, 3.0f);
    EXPECT_EQ(points[1].y, 4.0f);
    EXPECT_EQ(points[2].x, 6.0f);
    EXPECT_EQ(points[2].y, 7.0f);

    points.Add(tagPOINT2D(9, 9));
    EXPECT_FALSE(m_packages.GetNumberedVector2List(L"Numbered", L"q", points)) << "a malformed first entry ends it";
    EXPECT_EQ(points.GetSize(), 0);

    qeArray<tagPOINT3D, const tagPOINT3D&> points3;
    EXPECT_TRUE(m_packages.GetNumberedVector3List(L"Numbered", L"v", points3));
    ASSERT_EQ(points3.GetSize(), 2);
    EXPECT_EQ(points3[1].x, 4.0f);
    EXPECT_EQ(points3[1].z, 6.0f);
    EXPECT_FALSE(m_packages.GetNumberedVector3List(L"Numbered", L"w", points3)) << "w1 is empty";
    EXPECT_EQ(points3.GetSize(), 0);
}

TEST_F(CPackagesReadTest, ListReadsWithoutSectionOrKeyReportNothingRead)
{
    // Earlier content must not pass for a successful read.
    qeArray<int, int> ints;
    ints.Add(1);
    qeArray<float, float> reals;
    reals.Add(1.0f);
    qeArray<tagPOINT2D, const tagPOINT2D&> points2;
    points2.Add(tagPOINT2D(1, 1));
    qeArray<tagPOINT3D, const tagPOINT3D&> points3;
    points3.Add(tagPOINT3D(1, 1, 1));
    qeArray<qeString, const qeString&> texts;
    texts.Add(qeString(L"old"));

    // Null and empty sections and an empty key are refused before the array is touched, unlike a
    // missing key, which empties it. Each array therefore keeps its one earlier item.
    const wchar_t* const sections[] = {nullptr, L"", L"Values"};
    const wchar_t* const keys[] = {L"list", L"list", L""};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(m_packages.GetIntList(sections[i], keys[i], ints));
        EXPECT_FALSE(m_packages.GetFloatList(sections[i], keys[i], reals));
        EXPECT_FALSE(m_packages.GetNumberedIntList(sections[i], keys[i], ints));
        EXPECT_FALSE(m_packages.GetNumberedVector2List(sections[i], keys[i], points2));
        EXPECT_FALSE(m_packages.GetNumberedVector3List(sections[i], keys[i], points3));
        EXPECT_FALSE(m_packages.GetNumberedStringList(sections[i], keys[i], texts));
        EXPECT_FALSE(m_packages.GetNumberedStringList(L"Numbered", nullptr, texts));
    }
    EXPECT_EQ(ints.GetSize(), 1);
    EXPECT_EQ(reals.GetSize(), 1);
    EXPECT_EQ(points2.GetSize(), 1);
    EXPECT_EQ(points3.GetSize(), 1);
    EXPECT_EQ(texts.GetSize(), 1);
}
}
