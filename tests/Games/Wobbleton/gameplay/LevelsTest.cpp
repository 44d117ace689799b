// Every level the game ships, loaded through the game's own settings, level
// manager and stage, and proved solvable with the game's own rules: the
// fewest moves from its starting layout (from the shuffled layout for a
// level that shuffles, over several shuffles) are found by a search over its
// layouts. A program of its own: the settings store keeps the media folder of
// the first settings it reads, the game's own here.

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "tests/Games/Wobbleton/gameplay/LevelSolver.h"
#include "tests/Games/Wobbleton/gameplay/StageFixture.h"

namespace
{
// More than the largest level's layouts up to its solution.
const int MAX_LAYOUTS = 250000;
const int SHUFFLES = 8;
// How far a character reaches out from where it stands: half its figure's
// width, and a little more.
const float CHARACTER_REACH = 0.5f;

class LevelsTest : public CStageFixture
{
protected:
    void SetUp() override
    {
        CStageFixture::SetUp();
        CPackages packages;
        ASSERT_TRUE(packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr));
        ASSERT_TRUE(m_game->GetGameData()->LoadGeneralSettings());
        ASSERT_TRUE(Levels().LoadSettings());
        // A player who has seen every mini-game and cut scene: each Advance
        // starts the level asked for.
        ASSERT_TRUE(Store().Load());
        ASSERT_TRUE(Store().ResetProfile());
        for (int i = 0; i < Levels().GetIntervalCount(); ++i)
            Store().AddIntervalCompleted(Levels().GetInterval(i).level, false);
        for (int i = 0; i < Levels().GetCutSceneCount(); ++i)
            Store().AddCutSceneCompleted(Levels().GetCutScene(i).level, false);
    }

    // Runs the frames that replace the stage and end its intro.
    CStage* Play()
    {
        Frame();
        for (int i = 0; i < 500 && !(Stage() && Stage()->IsIntroShown()); ++i)
            Frame();
        return Stage();
    }

    // Whether the level file gives every part of a level.
    static void ExpectSections(const std::string& level)
    {
        CPackages packages;
        for (const wchar_t* section :
             {L"Stage", L"General", L"EnvironmentSections", L"SampleRandomiser", L"CameraSystem", L"PlayerInput",
              L"TargetShapeView", L"TargetShapeViewCamera", L"BlockArrangement", L"TargetBlocks", L"CollectSystem",
              L"CollectSpawner", L"RainCollectSpawner", L"CollectPool", L"CollectAnimator", L"GoldPots"})
            EXPECT_TRUE(packages.GetInterface()->HasSection(section)) << level << ": " << TestSupport::Narrow(section);
    }

    // The level's character stands where it hides none of the board's cells:
    // beside the board, not on it.
    void ExpectCharactersOffTheBoard(const std::string& level)
    {
        const stBlockLayout& layout = Stage()->GetArrangement()->GetBlockLayout();
        const float size = layout.GetBlockSize();
        const QuorrelGames::tagPOINT3D& cells = layout.GetGridSize();
        const QuorrelGames::tagPOINT3D& origin = layout.GetOrigin();
        // Columns go right from the origin, rows back (towards -z) from it.
        const float left = origin.x - size / 2 - CHARACTER_REACH;
        const float right = origin.x + (cells.x - 0.5f) * size + CHARACTER_REACH;
        const float front = origin.z + size / 2 + CHARACTER_REACH;
        const float back = origin.z - (cells.z - 0.5f) * size - CHARACTER_REACH;
        QuorrelGames::tagPOINT3D at;
        Stage()->GetInstructor()->GetPosition(&at);
        EXPECT_FALSE(at.x > left && at.x < right && at.z > back && at.z < front)
            << level << ": the instructor stands at " << at.x << "," << at.z << " on the board from " << left << ","
            << back << " to " << right << "," << front;
    }

    // The fewest moves of the stage's board from its present layout; for a
    // level that shuffles, the most of several shuffles. -1 when unsolvable.
    int Solve(const std::string& level)
    {
        CStage* stage = Stage();
        CArrangement& board = *stage->GetArrangement();
        EXPECT_FALSE(board.IsSolved()) << level << " starts solved";
        const int shuffles = board.GetBlockLayout().IsRandomised() ? SHUFFLES : 1;
        int most = 0;
        for (int i = 0; i < shuffles; ++i)
        {
            if (i > 0)
            {
                QuorrelGames::CRandomNumber::Seed(100 + i);
                board.GetBlockSet().Randomise(&board);
                EXPECT_FALSE(board.IsSolved()) << level << " shuffle " << i;
            }
            const stSolution solution = SolveBoard(board, MAX_LAYOUTS);
            EXPECT_TRUE(solution.solved) << level << (i > 0 ? " shuffle " + std::to_string(i) : std::string()) << ": "
                                         << solution.layouts << " layouts"
                                         << (solution.gaveUp ? ", search gave up" : "");
            if (!solution.solved)
                return -1;
            most = std::max(most, solution.moves);
            m_layouts += solution.layouts;
        }
        std::printf("%-12s %2d moves%s\n", level.c_str(), most, shuffles > 1 ? " (most of its shuffles)" : "");
        return most;
    }

    long m_layouts = 0;
};

TEST_F(LevelsTest, EveryStoryLevelCanBeSolvedAndTheSectorsGrowHarder)
{
    std::vector<double> sectorMoves;
    for (int sector = 0; sector < Levels().GetSectorCount(); ++sector)
    {
        std::vector<int> moves;
        for (int i = 1; i <= Levels().GetLevelsInSector(sector); ++i)
        {
            const int number = Levels().GetGlobalLevel(sector, i);
            const std::string level = "level" + std::to_string(number);
            Levels().SetStartLevel(number);
            ASSERT_TRUE(Levels().Advance()) << level;
            ASSERT_NE(Play(), nullptr) << level << " does not load";
            ASSERT_EQ(Levels().GetCurrentLevel(), number);
            ExpectSections(level);
            ExpectCharactersOffTheBoard(level);
            const int fewest = Solve(level);
            ASSERT_GT(fewest, 0) << level;
            moves.push_back(fewest);
        }
        sectorMoves.push_back(std::accumulate(moves.begin(), moves.end(), 0.0) / moves.size());
        std::printf("sector %d: %.1f moves on average\n", sector + 1, sectorMoves.back());
        if (sector == 0)
            EXPECT_LE(moves.front(), 2) << "the first level takes a move or two";
        else
            EXPECT_GT(sectorMoves[sector], sectorMoves[sector - 1]) << "sector " << sector + 1;
    }
    std::printf("%ld layouts searched\n", m_layouts);
}

TEST_F(LevelsTest, EveryFreePlayLevelCanBeSolvedAndBeatsItsRecord)
{
    CPackages packages;
    QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&> records;
    ASSERT_TRUE(packages.GetInterface()->GetNumberedStringList(L"FreeplayLevels", L"freeplay", records));
    ASSERT_EQ(records.GetSize(), 32) << "one level for each of the eight buttons of the four pages";
    for (int number = 1; number <= records.GetSize(); ++number)
    {
        const std::string level = "freeplay" + std::to_string(number);
        ASSERT_TRUE(Levels().StartFreeplayLevel(number)) << level;
        ASSERT_NE(Play(), nullptr) << level << " does not load";
        ExpectSections(level);
        ExpectCharactersOffTheBoard(level);
        const int fewest = Solve(level);
        ASSERT_GT(fewest, 0) << level;
        // The record the list starts with can be beaten.
        const std::string record = TestSupport::Narrow(records[number - 1]);
        EXPECT_LT(fewest, std::stoi(record.substr(record.find(',') + 1))) << level;
    }
    std::printf("%ld layouts searched\n", m_layouts);
}
}
