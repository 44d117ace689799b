/*
 * Checks qeString's formatting, searching, editing, comparison and concatenation by their results.
 * Format takes Windows-style wide specifiers: %s is a wide string, %hs a narrow one, and %I64d and
 * %I64u are 64-bit integers. It is expected to grow its buffer for output of any length.
 */
#include <gtest/gtest.h>

#include "platform/base/Utils/qeString.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
TEST(qeStringTest, FormatsTheSystemsFormatStrings)
{
    qeString text;
    text.Format(L"%s/%s", L"Modules", L"Packages");
    EXPECT_EQ(text, L"Modules/Packages");
    text.Format(L"Games/%s/Media/settings/settings.xml", L"Wobbleton");
    EXPECT_EQ(text, L"Games/Wobbleton/Media/settings/settings.xml");
    text.Format(L"%s%d", L"sound", 12);
    EXPECT_EQ(text, L"sound12");
    text.Format(L"%c%d", L'@', 7);
    EXPECT_EQ(text, L"@7");
    text.Format(L"%s='%d,%d' ", L"position", -3, 40);
    EXPECT_EQ(text, L"position='-3,40' ");
    // Both values lie beyond the 32-bit range, so a conversion that truncated them would print
    // other digits.
    text.Format(L"%I64d|%I64u", static_cast<long long>(-5000000000LL), 18000000000ULL);
    EXPECT_EQ(text, L"-5000000000|18000000000");
    text.Format(L"%.2f%%", 12.345);
    EXPECT_EQ(text, L"12.35%");
    text.Format(L"%hs and %s", "narrow", L"wide \u00e9");
    EXPECT_EQ(text, L"narrow and wide \u00e9");
    text.Format(L"%-4d|%04d", 7, 7);
    EXPECT_EQ(text, L"7   |0007");
}

TEST(qeStringTest, FormatHasNoLengthLimit)
{
    const qeString big(L'x', 100000);
    qeString text;
    text.Format(L"<%s>", static_cast<const wchar_t*>(big));
    // The 100000 characters plus '<' and '>' give 100002, with '>' at index 100001.
    ASSERT_EQ(text.GetLength(), 100002);
    EXPECT_EQ(text.GetAt(0), L'<');
    EXPECT_EQ(text.GetAt(100001), L'>');
}

TEST(qeStringTest, SearchesAndEdits)
{
    qeString text(L"menu.button.menu");
    EXPECT_EQ(text.Find(L'.'), 4);
    // Searching from index 1 skips the "menu" at 0 and finds the one at 12.
    EXPECT_EQ(text.Find(L"menu", 1), 12);
    EXPECT_EQ(text.Find(L"none"), -1);
    EXPECT_EQ(text.ReverseFind(L'.'), 11);
    EXPECT_EQ(text.ReverseFind(L'!'), -1);

    // Replace and Remove return how many matches they changed, while Delete returns the new
    // length: 18-6=12 after dropping "button".
    EXPECT_EQ(text.Replace(L"menu", L"screen"), 2);
    EXPECT_EQ(text, L"screen.button.screen");
    EXPECT_EQ(text.Remove(L'.'), 2);
    EXPECT_EQ(text, L"screenbuttonscreen");
    EXPECT_EQ(text.Delete(6, 6), 12);
    EXPECT_EQ(text, L"screenscreen");
    EXPECT_EQ(text.Replace(L's', L'S'), 2);
    EXPECT_EQ(text, L"ScreenScreen");
}

TEST(qeStringTest, ComparesAndCase)
{
    qeString text(L"Window");
    EXPECT_EQ(text.Compare(L"Window"), 0);
    EXPECT_NE(text.Compare(L"window"), 0);
    EXPECT_EQ(text.CompareNoCase(L"WINDOW"), 0);
    EXPECT_LT(text.CompareNoCase(L"x"), 0);
    text.MakeLower();
    EXPECT_EQ(text, L"window");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.Compare(L""), 0);
    EXPECT_EQ(qeString(L'-', 3), L"---");
}

TEST(qeStringTest, ConcatenationAndSelfAssignment)
{
    qeString text(L"a");
    // Appending a string to itself gives "aa".
    text += text;
    text = text + L"b" + qeString(L"c") + L'd';
    EXPECT_EQ(text, L"aabcd");
    // The source points two characters into text's own buffer, so assignment must handle
    // overlapping input.
    text = static_cast<const wchar_t*>(text) + 2;
    EXPECT_EQ(text, L"bcd");
    qeString moved(std::move(text));
    EXPECT_EQ(moved, L"bcd");
    // The moved-from string is left empty.
    EXPECT_TRUE(text.IsEmpty());
}
}
