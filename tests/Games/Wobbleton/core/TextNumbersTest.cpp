/*
 * Checks TextToInt and ReadTextNumber on wide strings: leading spaces and a sign are accepted,
 * text after the digits is ignored, out-of-range values clamp to INT_MAX or INT_MIN, and empty,
 * blank, non-numeric or null text gives 0. AppendTextNumbers splits comma lists onto the end of an
 * existing array.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Games/Wobbleton/core/TextNumbers.h"

TEST(TextNumbersTest, TextsConvertAsTheCLibraryDoesWithinTheRangeOfInt)
{
    const struct
    {
        const wchar_t* text;
        int value;
        bool number;
    } cases[] = {{L"12", 12, true},   {L" -7", -7, true},
                 {L"+3", 3, true},    {L"3x", 3, true},
                 {L"abc", 0, false},  {L"", 0, false},
                 {L" ", 0, false},    {L"99999999999", INT_MAX, true},
                 {L"-99999999999", INT_MIN, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(TextToInt(c.text), c.value);
        // Starts at -1 so that the case values, 0 where nothing was read, show ReadTextNumber
        // writes the value even when it answers false.
        int value = -1;
        EXPECT_EQ(ReadTextNumber(c.text, value), c.number);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(TextToInt(nullptr), 0);
    int value = -1;
    EXPECT_FALSE(ReadTextNumber(nullptr, value));
}

TEST(TextNumbersTest, ListsAreSplitAtCommasAndAppended)
{
    QuorrelGames::qeArray<int, int> list;
    list.Add(9);
    // "1,,-2, 3" adds 1, 0 for the empty field, -2 and 3 after the 9 already held; the empty
    // string that follows adds nothing.
    AppendTextNumbers(L"1,,-2, 3", list);
    AppendTextNumbers(L"", list);
    std::vector<int> values;
    for (int i = 0; i < list.GetSize(); ++i)
        values.push_back(list[i]);
    EXPECT_EQ(values, std::vector<int>({9, 1, 0, -2, 3}));
}
