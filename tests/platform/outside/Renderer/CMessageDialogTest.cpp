/*
 * Tests CMessageDialog::LayIntoLines, the static wrapper that breaks dialog text into lines of at
 * most LINE_LENGTH characters, case by case.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/outside/Renderer/CMessageDialog.h"

namespace
{
// A dialog's text laid into lines that fit it: broken at blanks, no line
// past the bound but a word longer than it, the text's own line breaks and
// blanks kept.
TEST(CMessageDialogTest, AMessageIsLaidIntoLinesThatFitTheDialog)
{
    // Stops the expected strings from silently going wrong if the bound changes.
    static_assert(CMessageDialog::LINE_LENGTH == 72, "the cases below are laid out for 72");
    // 35 a's, a blank and 36 b's make exactly 72 characters. One more b forces a break at the
    // blank, leaving 37 b's on the second line.
    const std::wstring seventyTwo = std::wstring(35, L'a') + L' ' + std::wstring(36, L'b');
    // The path has no blanks and is longer than 72 characters, so it goes whole onto a line of its
    // own and the comma after it stays attached.
    const std::wstring path = L"/home/player/.local/share/Wobbleton/store.xml.damaged-2031-01-01-" +
                              std::wstring(30, L'7');
    const struct
    {
        const char* name;
        std::wstring text;
        std::wstring lines;
    } cases[] = {
        {"empty", L"", L""},
        {"short", L"The game cannot be saved.", L"The game cannot be saved."},
        {"exactly as wide as a line", seventyTwo, seventyTwo},
        {"one character wider", seventyTwo + L"b", std::wstring(35, L'a') + L'\n' + std::wstring(37, L'b')},
        {"a word longer than a line", L"kept as " + path + L", and on", L"kept as\n" + path + L",\nand on"},
        {"its own line breaks", L"first\nsecond\n", L"first\nsecond\n"},
        {"words on each side of a line break", L"one two\nthree four", L"one two\nthree four"},
        {"blanks kept", L"a  b ", L"a  b "},
        {"many lines", std::wstring(3, L' ') + seventyTwo + L' ' + seventyTwo,
         L"   " + std::wstring(35, L'a') + L'\n' + std::wstring(36, L'b') + L' ' + std::wstring(35, L'a') + L'\n' +
             std::wstring(36, L'b')},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CMessageDialog::LayIntoLines(c.text), c.lines);
    }
}
}
