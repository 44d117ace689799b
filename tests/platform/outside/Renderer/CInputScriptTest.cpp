/*
 * Tests the input script parser, which turns one command per line into stCommand records holding
 * the kind, the source line number, two numbers, a typed character and a text. Parse accepts the
 * whole script or rejects it. A rejection gives an error naming the file, the line number, what
 * the command expected and the line itself, and leaves no commands. FindKey maps a key name or a
 * decimal scan code to a code and a typed character. Load reads a file as UTF-8 and reports
 * unreadable files.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/outside/Renderer/CInputScript.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;

namespace
{
TEST(InputScriptTest, EveryCommandReadsItsArguments)
{
    CInputScript script;
    ASSERT_TRUE(script.Parse(L"# a comment\n"
                             L"\n"
                             L"  WAIT 3 frames\r\n"
                             L"wait 250 ms\n"
                             L"move 400 -20\n"
                             L"press\n"
                             L"release right\n"
                             L"click Middle\n"
                             L"wheel -120\n"
                             L"key escape\n"
                             L"keydown 30\n"
                             L"keyup W\n"
                             L"type Hello there\n"
                             L"clickwidget mainmenu_play_button\n"
                             L"close\n"
                             L"screenshot shots/menu one.png\n"
                             L"clickobject GoldCoin\n"
                             L"wait FOR mainmenu_play_button\n",
                             L"test"))
        << TestSupport::Narrow(script.GetError());
    const std::vector<CInputScript::stCommand>& commands = script.GetCommands();
    ASSERT_EQ(commands.size(), 16u);
    struct stExpected
    {
        CInputScript::ECommand command;
        int line;
        int first;
        int second;
    };
    // first and second hold each command's numbers. These are a button index for mouse commands
    // (none 0, right 1, middle 2), a scan code for keys (escape 1, W 17), the delta for wheel and
    // both coordinates for move. Commands that take text leave both numbers at 0.
    const stExpected expected[] = {
        {CInputScript::COMMAND_WAIT_FRAMES, 3, 3, 0}, {CInputScript::COMMAND_WAIT_MS, 4, 250, 0},
        {CInputScript::COMMAND_MOVE, 5, 400, -20},    {CInputScript::COMMAND_PRESS, 6, 0, 0},
        {CInputScript::COMMAND_RELEASE, 7, 1, 0},     {CInputScript::COMMAND_CLICK, 8, 2, 0},
        {CInputScript::COMMAND_WHEEL, 9, -120, 0},    {CInputScript::COMMAND_KEY, 10, 1, 0},
        {CInputScript::COMMAND_KEY_DOWN, 11, 30, 0},  {CInputScript::COMMAND_KEY_UP, 12, 17, 0},
        {CInputScript::COMMAND_TYPE, 13, 0, 0},       {CInputScript::COMMAND_CLICK_WIDGET, 14, 0, 0},
        {CInputScript::COMMAND_CLOSE, 15, 0, 0},      {CInputScript::COMMAND_SCREENSHOT, 16, 0, 0},
        {CInputScript::COMMAND_CLICK_OBJECT, 17, 0, 0}, {CInputScript::COMMAND_WAIT_WIDGET, 18, 0, 0},
    };
    for (size_t i = 0; i < commands.size(); ++i)
    {
        EXPECT_EQ(commands[i].command, expected[i].command) << i;
        EXPECT_EQ(commands[i].line, expected[i].line) << i;
        EXPECT_EQ(commands[i].first, expected[i].first) << i;
        EXPECT_EQ(commands[i].second, expected[i].second) << i;
    }
    // "keyup W" stores the typed character as lowercase 'w' and keeps the source line as written.
    EXPECT_EQ(commands[9].character, static_cast<unsigned int>(L'w'));
    EXPECT_EQ(commands[9].source, L"keyup W");
    EXPECT_EQ(commands[10].text, L"Hello there");
    EXPECT_EQ(commands[11].text, L"mainmenu_play_button");
    // A text argument runs to the end of the line, blanks included, so a file name with a space
    // stays whole.
    EXPECT_EQ(commands[13].text, L"shots/menu one.png");
    EXPECT_EQ(commands[14].text, L"GoldCoin");
    EXPECT_EQ(commands[15].text, L"mainmenu_play_button");
}

// A wait of nothing goes on at once: N counts from 0, as the message says.
TEST(InputScriptTest, AWaitOfNoFramesOrNoTimeIsAccepted)
{
    CInputScript script;
    ASSERT_TRUE(script.Parse(L"wait 0 frames\nwait 0 ms\n", L"test")) << TestSupport::Narrow(script.GetError());
    const std::vector<CInputScript::stCommand>& commands = script.GetCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].command, CInputScript::COMMAND_WAIT_FRAMES);
    EXPECT_EQ(commands[0].first, 0);
    EXPECT_EQ(commands[1].command, CInputScript::COMMAND_WAIT_MS);
    EXPECT_EQ(commands[1].first, 0);
}

TEST(InputScriptTest, KeysByNameOrNumber)
{
    struct stCase
    {
        const wchar_t* word;
        int code;
        unsigned int character;
    };
    // Names match in any case. Letters, space and enter carry a typed character, while arrows and
    // the windows keys carry 0. A bare number is taken as a scan code with no character.
    const stCase cases[] = {{L"Escape", 1, 0},  {L"enter", 28, 13}, {L"a", 30, L'a'},  {L"d", 32, L'd'},
                            {L"w", 17, L'w'},   {L"s", 31, L's'},   {L"up", 200, 0},   {L"left", 203, 0},
                            {L"right", 205, 0}, {L"down", 208, 0},  {L"lwin", 219, 0}, {L"rwin", 220, 0},
                            {L"space", 57, L' '}, {L"255", 255, 0}};
    for (const stCase& c : cases)
    {
        int code = 0;
        // The character is preset to 99 so that a key without one must be written back as 0.
        unsigned int character = 99;
        ASSERT_TRUE(CInputScript::FindKey(c.word, code, character)) << TestSupport::Narrow(c.word);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(character, c.character);
    }
    int code = 0;
    unsigned int character = 0;
    // Rejected inputs: an empty word, leading zeros, numbers outside 1 to 255, a sign, a compound
    // name and trailing letters.
    for (const wchar_t* bad : {L"", L"000", L"256", L"-1", L"shift-a", L"12x"})
        EXPECT_FALSE(CInputScript::FindKey(bad, code, character)) << TestSupport::Narrow(bad);
}

// Each malformed line is named in the error with what its command expected.
TEST(InputScriptTest, AMalformedLineIsNamedInTheError)
{
    const std::string wait = "expected \"wait N frames\", \"wait N ms\" with N from 0 up, or \"wait for NAME\"";
    const std::string move = "expected \"move X Y\" with whole numbers";
    const std::string button = "expected an optional button: left, right or middle";
    const std::string key = "expected one key: a scan code from 1 to 255 or a key name";
    const std::string waitFor = "expected \"wait for NAME\" with the name of a widget";
    // A number too large for an int, as in "move 99999999999 1", is reported like any other bad
    // move. "Wait FOR" shows that keywords match in any case while the name is still required.
    const struct
    {
        const wchar_t* line;
        std::string reason;
    } cases[] = {
        {L"wait 5", wait},
        {L"wait 5 seconds", wait},
        {L"wait -1 frames", wait},
        {L"wait x ms", wait},
        {L"move 1", move},
        {L"move 1 2 3", move},
        {L"move a b", move},
        {L"press thumb", button},
        {L"release 1", button},
        {L"click left now", button},
        {L"wheel", "expected \"wheel N\" with a whole number"},
        {L"key", key},
        {L"key nope", key},
        {L"keydown 1 2", key},
        {L"keyup", key},
        {L"type", "expected the text to type"},
        {L"clickwidget", "expected the name of a widget"},
        {L"close now", "\"close\" takes nothing after it"},
        {L"jump 3", "unknown command"},
        {L"move 99999999999 1", move},
        {L"screenshot", "expected the file to save the screenshot in"},
        {L"clickobject", "expected the name of an object"},
        {L"wait for", waitFor},
        {L"wait for a b", waitFor},
        {L"Wait FOR", waitFor},
        {L"wait for a b c", waitFor},
    };
    for (const auto& c : cases)
    {
        CInputScript script;
        const std::wstring text = std::wstring(L"move 1 1\n# fine so far\n") + c.line + L"\nclose\n";
        EXPECT_FALSE(script.Parse(text.c_str(), L"bad.txt")) << TestSupport::Narrow(c.line);
        const std::string error = TestSupport::Narrow(script.GetError());
        EXPECT_EQ(error, "input script bad.txt, line 3: " + c.reason + ": " + TestSupport::Narrow(c.line));
        EXPECT_TRUE(script.GetCommands().empty());
    }
}

TEST(InputScriptTest, FilesAreReadAsUtf8)
{
    TestSupport::CTempDir folder;
    // The bytes C3 A9 are the UTF-8 form of é, so the typed text must come back as the single
    // character U+00E9.
    TestSupport::WriteFile(folder.File("script.txt"), "type caf\xC3\xA9\nclose\n");
    CInputScript script;
    ASSERT_TRUE(script.Load(folder.WideFile("script.txt").c_str()));
    ASSERT_EQ(script.GetCommands().size(), 2u);
    EXPECT_EQ(script.GetCommands()[0].text, L"caf\u00e9");

    EXPECT_FALSE(script.Load(folder.WideFile("missing.txt").c_str()));
    // A missing file fails with "cannot be read" in the error, and a null path fails as well.
    EXPECT_NE(TestSupport::Narrow(script.GetError()).find("cannot be read"), std::string::npos);
    EXPECT_FALSE(script.Load(nullptr));
}
}
