/*
 * Tests for the platform helpers: string tokenizing, wide and narrow text, line-ending escapes,
 * timers and a holdable clock read from a tick count the tests set, bounded random numbers with a
 * scripted source, screen geometry, game data paths under XDG_DATA_HOME, and folder holds.
 * CTestClock sets the tick count that CTimer and CHoldableClock read, and CTestRandom answers
 * CRandomNumber, so each expected value is a fixed number. Screen resolution is shared state, and
 * the geometry test leaves it at 800x600. In the folder-hold tests a game runs in a child process
 * through CChildProcess and signals once it holds the folder, and this process then checks what
 * another holder gets.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/base/Utils/CFolderHold.h"
#include "platform/base/Utils/CHoldableClock.h"
#include "platform/base/Utils/Utils.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/support/CChildProcess.h"
#include "tests/support/CScopedVariable.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
TEST(CStringTokenizerTest, KeepsEmptyTokens)
{
    // Each case pairs a text with its expected tokens: empty text gives none, while a doubled
    // separator or one at either end gives an empty token.
    struct Case
    {
        const wchar_t* text;
        std::vector<std::wstring> tokens;
    };
    const Case cases[] = {
        {L"", {}},
        {L"12,13,21", {L"12", L"13", L"21"}},
        {L"1,,2", {L"1", L"", L"2"}},
        {L"1,2,", {L"1", L"2", L""}},
        {L" a , b", {L" a ", L" b"}},
        {L"single", {L"single"}},
    };
    for (const Case& c : cases)
    {
        CStringTokenizer tokenizer;
        // The message prints the text narrowed, so a failing case can be told apart.
        ASSERT_EQ(tokenizer.Tokenize(c.text, L','), static_cast<int>(c.tokens.size())) << TestSupport::Narrow(c.text);
        for (size_t i = 0; i < c.tokens.size(); ++i)
            EXPECT_EQ(std::wstring(tokenizer.GetTokenAt(static_cast<int>(i))), c.tokens[i]);
        // One past the last token gives nullptr, not an empty string.
        EXPECT_EQ(tokenizer.GetTokenAt(static_cast<int>(c.tokens.size())), nullptr);
    }
    // Two spaces give three tokens, the middle one empty, as with "1,,2".
    CStringTokenizer words(L"run  fast", L' ');
    EXPECT_EQ(words.GetCount(), 3);
}

TEST(TextBuffersTest, ConvertBothWays)
{
    // The narrow buffer holds UTF-8, so U+00E9 takes two bytes and U+263A three, the bytes the
    // next check expects.
    const wchar_t* wide = L"Caf\u00e9 \u263a";
    const CAsciiBuffer narrow(wide);
    EXPECT_STREQ(narrow, "Caf\xc3\xa9 \xe2\x98\xba");
    const CWideBuffer back(narrow);
    EXPECT_STREQ(back, wide);
    // A null pointer gives an empty string in either direction.
    EXPECT_STREQ(CAsciiBuffer(nullptr), "");
    EXPECT_STREQ(CWideBuffer(nullptr), L"");
}

TEST(LineEndingsTest, DirectionsAreInverses)
{
    // The text holds backslash-n pairs, not newlines; false turns each pair into a newline, and
    // true turns them back.
    qeString text(L"first\\nsecond\\n");
    ReplaceLineEndings(text, false);
    EXPECT_EQ(text, L"first\nsecond\n");
    ReplaceLineEndings(text, true);
    EXPECT_EQ(text, L"first\\nsecond\\n");
}

TEST(CTimerTest, CompletesOnTheTickCount)
{
    CTestClock clock(5000);
    // A timer made with 0 is complete at once.
    CTimer timer(0);
    EXPECT_TRUE(timer.IsComplete());
    // Started for 250 ms at 5000, it completes at 5250: at 5249 it is not complete, and one more
    // ms completes it.
    timer.Start(250);
    clock.Advance(249);
    EXPECT_FALSE(timer.IsComplete());
    clock.Advance(1);
    EXPECT_TRUE(timer.IsComplete());

    // Started at 0xFFFFFF00 for 0x200 ms, the due time lies past the wrap; at 0x80 the unsigned
    // difference is 0x180, under 0x200, and at 0x100 it reaches 0x200.
    clock.Set(0xFFFFFF00u);
    timer.Start(0x200);
    clock.Set(0x80);
    EXPECT_FALSE(timer.IsComplete()) << "the count wrapped, 0x180 ms passed";
    clock.Set(0x100);
    EXPECT_TRUE(timer.IsComplete());
}

// Held, the clock stands still; let go, it goes on from where it stood, so
// the stretches held are left out. It never gives the tick count's reserved
// values, whatever was held.
TEST(CHoldableClockTest, LeavesOutTheStretchesItWasHeld)
{
    CTestClock ticks(5000);
    CHoldableClock clock;
    EXPECT_EQ(clock.Now(), 5000u);
    EXPECT_FALSE(clock.IsHeld());
    ticks.Advance(100);
    EXPECT_EQ(clock.Now(), 5100u);

    // Holding while held keeps it held; the 700 ms that pass are left out, so after letting go Now
    // still gives 5100 against ticks of 5800.
    clock.Hold(true);
    clock.Hold(true);
    EXPECT_TRUE(clock.IsHeld());
    ticks.Advance(700);
    EXPECT_EQ(clock.Now(), 5100u) << "held";
    clock.Hold(false);
    clock.Hold(false);
    EXPECT_EQ(clock.Now(), 5100u) << "on from where it stood";
    ticks.Advance(50);
    EXPECT_EQ(clock.Now(), 5150u);

    // Ticks go 5850, 6050, 6060; less the 700 and 200 ms held, that gives 5160.
    clock.Hold(true);
    ticks.Advance(200);
    clock.Hold(false);
    ticks.Advance(10);
    EXPECT_EQ(clock.Now(), 5160u) << "both stretches left out";

    // Held for 100 ms, the count then wrapping round past where the hold
    // began: the clock passes 0 and 1, which it never gives, and it never
    // goes back.
    CHoldableClock other;
    ticks.Set(100);
    other.Hold(true);
    ticks.Set(200);
    other.Hold(false);
    ticks.Set(97);
    // Less the 100 ms held, a tick of 97 gives 0xFFFFFFFD, and ticks of 100 and 101 would give 0
    // and 1, so the clock must step over them; unsigned subtraction keeps a step across the wrap
    // small, and each step must stay under 4.
    std::uint32_t last = other.Now();
    for (std::uint32_t at = 98; at <= 104; ++at)
    {
        ticks.Set(at);
        const std::uint32_t now = other.Now();
        EXPECT_GT(now, 1u) << at;
        EXPECT_LT(now - last, 4u) << at << ": " << last << " then " << now;
        last = now;
    }
}

TEST(CRandomNumberTest, StaysWithinBothBounds)
{
    // A fixed seed makes the 400 draws the same on every run.
    CRandomNumber::Seed(1234);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 400; ++i)
    {
        const int up = CRandomNumber(2, 5);
        // Bounds given in either order mean the same range with both ends included, and 400 draws
        // must hit both 2 and 5.
        const int down = CRandomNumber(5, 2);
        EXPECT_GE(up, 2);
        EXPECT_LE(up, 5);
        EXPECT_GE(down, 2);
        EXPECT_LE(down, 5);
        sawLow |= up == 2;
        sawHigh |= up == 5;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds can only give that value.
    EXPECT_EQ(static_cast<int>(CRandomNumber(3, 3)), 3);
}

TEST(CRandomNumberTest, ATestRandomAnswersItsValuesWithinTheBoundsThenDrawsAgain)
{
    {
        // Values are answered in order and kept within the bounds: 7 lies in 0..10, 40 becomes 30
        // in 20..30, and later -3 becomes 0 in 0..5.
        CTestRandom script({7, 40, -3});
        EXPECT_EQ(static_cast<int>(CRandomNumber(0, 10)), 7);
        EXPECT_EQ(static_cast<int>(CRandomNumber(30, 20)), 30) << "kept within the bounds, given in either order";
        // Add appends to what is left, so after two answers -3 and 2 remain.
        script.Add({2});
        EXPECT_EQ(script.GetRemaining(), 2);
        EXPECT_EQ(static_cast<int>(CRandomNumber(0, 5)), 0);
        EXPECT_EQ(static_cast<int>(CRandomNumber(1, 3)), 2);
        // With the script empty, a real draw follows, yet it is written down too: five draws in
        // all.
        const int drawn = CRandomNumber(4, 6);
        EXPECT_GE(drawn, 4) << "the values ran out: a random draw";
        EXPECT_LE(drawn, 6);
        ASSERT_EQ(script.GetDraws().size(), 5u);
        // A draw keeps its bounds in the order given, 30 then 20, not sorted.
        EXPECT_EQ(script.GetDraws()[1].min, 30);
        EXPECT_EQ(script.GetDraws()[1].max, 20);
        EXPECT_EQ(script.GetDraws()[1].value, 30);
    }
    // The script above has gone with its block; a new one starts with no draws and no values.
    CTestRandom fresh;
    EXPECT_TRUE(fresh.GetDraws().empty()) << "a new script starts with nothing written down";
    EXPECT_EQ(fresh.GetRemaining(), 0);
}

TEST(GeometryTest, ScreenConversions)
{
    // At 1600x1200, relative with true divides by half the screen (400/800 is 0.5), and with false
    // by the whole screen (400/1600 is 0.25).
    SetScreenResolution(1600, 1200);
    float x = 400, y = 300;
    GetRelativeCoords(x, y, true);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    GetAbsoluteCoords(x, y, true);
    EXPECT_FLOAT_EQ(x, 400.0f);
    x = 400, y = 300;
    GetRelativeCoords(x, y, false);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.25f);

    // PositionFromCenter adds the centre, so -100+800 is 700 and 50+600 is 650; PositionToCenter
    // with 1 takes it off again.
    x = -100, y = 50;
    PositionFromCenter(x, y);
    EXPECT_FLOAT_EQ(x, 700.0f);
    EXPECT_FLOAT_EQ(y, 650.0f);
    PositionToCenter(x, y, 1);
    EXPECT_FLOAT_EQ(x, -100.0f);
    EXPECT_FLOAT_EQ(y, 50.0f);
    SetScreenResolution(800, 600);
    int width, height;
    GetScreenResolution(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

TEST(GeometryTest, PointInPolygonAndDistance)
{
    // A 10x10 square built from its corners in order.
    qeArray<tagPOINT2D, const tagPOINT2D&> square;
    for (auto [px, py] : {std::pair{0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}, {0.f, 10.f}})
        square.Add(tagPOINT2D(px, py));
    EXPECT_TRUE(PointInPolygon(square, 5, 5));
    EXPECT_FALSE(PointInPolygon(square, 15, 5));
    EXPECT_FALSE(PointInPolygon(square, -1, -1));
    qeArray<tagPOINT2D, const tagPOINT2D&> empty;
    // An empty polygon holds no point.
    EXPECT_FALSE(PointInPolygon(empty, 0, 0));
    // Both are 3-4-5 triangles, one in 3D with z equal and one in 2D, so each distance is 5.
    EXPECT_FLOAT_EQ(Distance(tagPOINT3D(1, 2, 3), tagPOINT3D(4, 6, 3)), 5.0f);
    EXPECT_FLOAT_EQ(Distance(tagPOINT2D(-1, 2), tagPOINT2D(2, -2)), 5.0f);
    EXPECT_FLOAT_EQ(Distance(tagPOINT2D(7, 7), tagPOINT2D(7, 7)), 0.0f);
}

TEST(GamePathsTest, DataStoreFolderUnderXdgDataHome)
{
    TestSupport::CTempDir dir;
    CScopedVariable dataHome("XDG_DATA_HOME", dir.Path() + "/data");

    // The game's folder is made under the data home; CreatePathWithFile only builds the path to a
    // file in it, so the file does not exist until it is written.
    EXPECT_TRUE(CreateGamePath(L"Wobbleton"));
    EXPECT_TRUE(TestSupport::FileExists(dir.Path() + "/data/Wobbleton"));
    qeString path;
    EXPECT_TRUE(CreatePathWithFile(L"Wobbleton", L"store.xml", path));
    EXPECT_EQ(path, TestSupport::Wide(dir.Path() + "/data/Wobbleton/store.xml").c_str());
    EXPECT_FALSE(DoesFileExist(path));
    TestSupport::WriteFile(TestSupport::Narrow(path), "<store/>");
    EXPECT_TRUE(DoesFileExist(path));
    // DoesFileExist is false for a folder.
    EXPECT_FALSE(DoesFileExist(TestSupport::Wide(dir.Path()).c_str())) << "a folder is not a file";
    EXPECT_FALSE(CreatePathWithFile(L"Wobbleton", L"", path)) << "no file is named";
    EXPECT_FALSE(CreatePathWithFile(L"Wobbleton", nullptr, path)) << "no file is named";
    // An empty name, or a name that is a path, is refused.
    EXPECT_FALSE(CreateGamePath(L""));
    EXPECT_FALSE(CreateGamePath(L"../escape"));

    // A data home that cannot hold folders fails the check, with the path
    // and the system's reason.
    TestSupport::WriteFile(dir.Path() + "/file", "x");
    // The data home is now a plain file, so no folder can be made under it.
    dataHome.Set(dir.Path() + "/file");
    EXPECT_FALSE(CreateGamePath(L"Wobbleton"));
    qeString folder;
    qeString reason;
    // Given the outputs, a failure names the folder it tried and the system's text for the error.
    EXPECT_FALSE(CreateGamePath(L"Wobbleton", &folder, &reason));
    EXPECT_EQ(folder, TestSupport::Wide(dir.Path() + "/file/Wobbleton").c_str());
    EXPECT_EQ(reason, L"Not a directory");
    // And a game's name that is a path is refused as one.
    EXPECT_FALSE(CreateGamePath(L"../escape", &folder, &reason));
    EXPECT_EQ(reason, L"a game's name is not a path");
    EXPECT_FALSE(CreateGamePath(L"", &folder, &reason));
    EXPECT_EQ(reason, L"no game is named");
    // Made, the folder is named and no reason given.
    dataHome.Set(dir.Path() + "/data");
    // A stale reason shows that success clears it rather than leaving it.
    reason = L"left from before";
    EXPECT_TRUE(CreateGamePath(L"Wobbleton", &folder, &reason));
    EXPECT_EQ(folder, TestSupport::Wide(dir.Path() + "/data/Wobbleton").c_str());
    EXPECT_EQ(reason, L"");
}

// The names in a folder.
std::vector<std::string> Names(const std::string& folder)
{
    // The names of the entries, in no set order, without . or .. and without the folder's path.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// One game per data folder: the kernel holds the folder for the game that
// took it until that game ends, however it ends, and taking it writes
// nothing.
TEST(CFolderHoldTest, AFolderHeldByAGameIsFreeOnceTheGameIsKilled)
{
    TestSupport::CTempDir dir;
    const std::wstring folder = TestSupport::Wide(dir.Path());
    // The child signals only once it holds the folder, then waits in pause until it is killed.
    CChildProcess game;
    ASSERT_TRUE(game.Start([&] {
        CFolderHold hold;
        qeString reason;
        // A failed hold returns without signalling, so the wait below fails.
        if (hold.Take(folder.c_str(), reason) != CFolderHold::HELD)
            return;
        game.Signal();
        ::pause();
    }));
    ASSERT_TRUE(game.WaitForSignal(std::chrono::seconds(60))) << game.Errors();

    CFolderHold second;
    qeString reason;
    // Being held elsewhere is not a failure, so no reason is given.
    EXPECT_EQ(second.Take(folder.c_str(), reason), CFolderHold::HELD_ELSEWHERE);
    EXPECT_EQ(reason, L"");
    // A bound already past: the game is killed at once.
    EXPECT_EQ(game.Wait(std::chrono::milliseconds(0)), -1);
    // The game never let go itself, so the hold must end with its process.
    EXPECT_EQ(second.Take(folder.c_str(), reason), CFolderHold::HELD);
    EXPECT_TRUE(Names(dir.Path()).empty()) << "nothing is left behind";
}

// A game started with its standard input closed gets the folder as its
// first file: it is held and let go all the same.
TEST(CFolderHoldTest, AFolderOpenedAsTheFirstFileIsHeld)
{
    TestSupport::CTempDir dir;
    const std::wstring folder = TestSupport::Wide(dir.Path());
    CChildProcess game;
    // Closing standard input frees descriptor 0, so the next file opened can take it.
    ASSERT_TRUE(game.Start([&] {
        ::close(STDIN_FILENO);
        qeString reason;
        {
            CFolderHold first;
            // The fcntl check fails if descriptor 0 is not open while the folder is held; each
            // failure exits with its own code, and the signal never comes.
            if (first.Take(folder.c_str(), reason) != CFolderHold::HELD || ::fcntl(STDIN_FILENO, F_GETFD) < 0)
                _exit(1);
        }
        // Let go, it is free for the next.
        CFolderHold hold;
        // This hold in the same process succeeds only if the first let go when its block ended.
        if (hold.Take(folder.c_str(), reason) != CFolderHold::HELD)
            _exit(2);
        game.Signal();
        ::pause();
    }));
    ASSERT_TRUE(game.WaitForSignal(std::chrono::seconds(60))) << game.Errors();
    CFolderHold second;
    qeString reason;
    EXPECT_EQ(second.Take(folder.c_str(), reason), CFolderHold::HELD_ELSEWHERE);
}

// A hold ends with the object that took it, and a program the game starts
// (its dialogs) does not keep it after the game.
TEST(CFolderHoldTest, AHoldEndsWithItsHolderAndIsNotPassedToAProgramItStarts)
{
    TestSupport::CTempDir dir;
    const std::wstring folder = TestSupport::Wide(dir.Path());
    qeString reason;
    pid_t program = -1;
    {
        CFolderHold first;
        ASSERT_EQ(first.Take(folder.c_str(), reason), CFolderHold::HELD);
        char sleep[] = "sleep";
        char forever[] = "600";
        char* argv[] = {sleep, forever, nullptr};
        // sleep runs for 600 seconds, so it is still alive below; if the hold passed to it, the
        // hold taken below would be refused.
        ASSERT_EQ(::posix_spawnp(&program, "sleep", nullptr, nullptr, argv, environ), 0);
        CFolderHold second;
        // A second object in the same process is refused, so a hold belongs to the object, not the
        // process.
        EXPECT_EQ(second.Take(folder.c_str(), reason), CFolderHold::HELD_ELSEWHERE);
        // Taken again, a hold lets go of what it held.
        EXPECT_EQ(first.Take(folder.c_str(), reason), CFolderHold::HELD);
        // Retaken by first, the folder is still not free for second.
        EXPECT_EQ(second.Take(folder.c_str(), reason), CFolderHold::HELD_ELSEWHERE);
    }
    CFolderHold next;
    // With both holders gone the folder is free, though sleep still runs.
    EXPECT_EQ(next.Take(folder.c_str(), reason), CFolderHold::HELD);
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
}

// What cannot be held is told with the system's reason.
TEST(CFolderHoldTest, WhatCannotBeHeldGivesTheSystemsReason)
{
    TestSupport::CTempDir dir;
    TestSupport::WriteFile(dir.File("file"), "x");
    // Each case is a path that cannot be held and the system's reason for it; an empty path is
    // reported as missing.
    const struct
    {
        std::string path;
        const wchar_t* reason;
    } cases[] = {
        {dir.File("missing"), L"No such file or directory"},
        {dir.File("file"), L"Not a directory"},
        {"", L"No such file or directory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFolderHold hold;
        qeString reason;
        EXPECT_EQ(hold.Take(TestSupport::Wide(c.path).c_str(), reason), CFolderHold::FAILED);
        EXPECT_EQ(reason, c.reason);
    }
    // A failed hold on a plain file leaves its contents as they were.
    EXPECT_EQ(TestSupport::ReadFile(dir.File("file")), "x");
}
}
