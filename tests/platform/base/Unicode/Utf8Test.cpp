/*
 * Tests Unicode's conversions between wide strings and UTF-8, and its check for well-formed UTF-8.
 * Well-formed text must pass IsUtf8 and come back unchanged from ToUtf8 then FromUtf8. Malformed
 * bytes must decode to replacement characters and make IsUtf8 give the offset of the first bad
 * sequence. Characters with no UTF-8 form must encode as the replacement character.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Unicode/Utf8.h"

namespace
{
// U+FFFD, the replacement character the cases expect where bytes form no character.
const wchar_t R = 0xFFFD;

TEST(Utf8Test, WellFormedTextRoundTrips)
{
    // The last text sits on each border where the UTF-8 length grows: 0x7F/0x80 between one and
    // two bytes, 0x7FF/0x800 between two and three, 0xFFFF/0x10000 between three and four.
    const std::wstring texts[] = {L"",
                                  L"plain",
                                  L"Caf\u00e9 cr\u00e8me",
                                  L"\u20ac 5",
                                  L"\U0001F600 \U0010FFFF",
                                  std::wstring(1, wchar_t(0x7F)) + wchar_t(0x80) + wchar_t(0x7FF) + wchar_t(0x800) +
                                      wchar_t(0xFFFF) + wchar_t(0x10000)};
    for (const std::wstring& text : texts)
    {
        const std::string bytes = Unicode::ToUtf8(text.c_str());
        EXPECT_TRUE(Unicode::IsUtf8(bytes.data(), bytes.size()));
        EXPECT_EQ(Unicode::FromUtf8(bytes.c_str()), text);
    }
}

// Each malformed sequence stands for no character but the replacement: an
// overlong NUL no longer cuts a value short, nor does an overlong '/' make a
// path.
TEST(Utf8Test, MalformedSequencesBecomeTheReplacementCharacter)
{
    const struct
    {
        const char* name;
        const char* bytes;
        std::wstring text;
        // The byte index where the first malformed sequence starts, e.g. 1 for "a\xc0\x80z", just
        // after the 'a'.
        size_t offset;
    } cases[] = {
        {"overlong NUL", "a\xc0\x80z", {L'a', R, R, L'z'}, 1},
        {"overlong slash of three bytes", "x\xe0\x80\xafy", {L'x', R, R, R, L'y'}, 1},
        {"overlong of four bytes", "\xf0\x80\x80\x80", {R, R, R, R}, 0},
        {"surrogate", "\xed\xa0\x80", {R, R, R}, 0},
        {"past the last code point", "\xf4\x90\x80\x80", {R, R, R, R}, 0},
        {"lead byte past F4", "\xf5\x80", {R, R}, 0},
        {"continuation byte alone", "ab\x80", {L'a', L'b', R}, 2},
        {"cut before the end", "\xe2\x82z", {R, L'z'}, 0},
        {"cut at the end", "ok\xf0\x9f\x98", {L'o', L'k', R}, 2},
        {"lead byte at the end", "ok\xc3", {L'o', L'k', R}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Unicode::FromUtf8(c.bytes), c.text);
        // FromUtf8 reads up to a NUL, but IsUtf8 takes a length, so the bytes are copied to get
        // their size.
        const std::string bytes = c.bytes;
        // Preset to 99, so a call that never writes the offset fails the comparison below.
        size_t offset = 99;
        EXPECT_FALSE(Unicode::IsUtf8(bytes.data(), bytes.size(), &offset));
        EXPECT_EQ(offset, c.offset);
    }
}

TEST(Utf8Test, CheckStopsAtTheGivenLength)
{
    const std::string euro = "\xe2\x82\xac";
    EXPECT_TRUE(Unicode::IsUtf8(euro.data(), 3));
    // The text given may end inside a character though the bytes after it
    // would complete it.
    size_t offset = 99;
    // Only two of the euro sign's three bytes are given, so the check fails at offset 0 though the
    // third byte follows in memory.
    EXPECT_FALSE(Unicode::IsUtf8(euro.data(), 2, &offset));
    EXPECT_EQ(offset, 0u);
    // A NUL is a character of its own.
    const std::string withNul("a\0b", 3);
    EXPECT_TRUE(Unicode::IsUtf8(withNul.data(), withNul.size()));
}

TEST(Utf8Test, CharactersWithoutAUtf8FormBecomeTheReplacementCharacter)
{
    // 0xD800 and 0xDFFF are surrogates and 0x110000 lies past the last code point; each comes out
    // as EF BF BD, the UTF-8 of U+FFFD.
    const wchar_t text[] = {L'a', wchar_t(0xD800), wchar_t(0xDFFF), static_cast<wchar_t>(0x110000), 0};
    EXPECT_EQ(Unicode::ToUtf8(text), "a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(Unicode::FromUtf8(nullptr), L"");
    EXPECT_EQ(Unicode::ToUtf8(nullptr), "");
}
}
