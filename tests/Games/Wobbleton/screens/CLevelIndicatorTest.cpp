// The level indicator over the live stage, as the HUD shows it when a level
// starts: the text follows the stage's play mode, and is in place before it
// shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/base/Windows/HeadlessTrace.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"
#include "tests/support/TestSupport.h"

namespace
{
class CLevelIndicatorTest : public CScreenFixture
{
protected:
    void SetUp() override
    {
        CScreenFixture::SetUp();
        Settings("AllowFreeplay='1' LevelText='Level %d of %d' MovesText='Best: %d moves'",
                 std::string(LEVELS) + "\n" + OverlayLayouts("") + UIWidgets());
        ASSERT_TRUE(Levels().LoadSettings());
        StartUI();
    }

    CHUD& HUD() { return *m_game->GetGameUI()->GetHUD(); }

    // The lines of the level text that showing the HUD leaves in the trace.
    std::vector<std::string> ShowHUD()
    {
        CHeadlessTraceRecorder trace;
        HUD().ShowStageHUD(true, true);
        std::vector<std::string> lines;
        for (const std::wstring& line : trace.Lines())
            if (line.find(L"\"LevelText\"") != std::wstring::npos)
                lines.push_back(TestSupport::Narrow(line.c_str()));
        return lines;
    }
};

TEST_F(CLevelIndicatorTest, AStoryLevelShowsItsPlaceInTheSector)
{
    // Level 3: the first of the second sector's two.
    Levels().SetStartLevel(3);
    ASSERT_TRUE(Levels().Advance());
    StartStage(PLAY_MODE_STORY);
    EXPECT_EQ(ShowHUD(), std::vector<std::string>({"shown text \"LevelText\": \"Level 1 of 2\""}));
    HUD().ShowStageHUD(false, true);

    // The next level's place is there as soon as its HUD shows.
    ASSERT_TRUE(Levels().Advance());
    StartStage(PLAY_MODE_STORY);
    EXPECT_EQ(ShowHUD(), std::vector<std::string>({"shown text \"LevelText\": \"Level 2 of 2\""}));
}

TEST_F(CLevelIndicatorTest, AFreePlayLevelShowsItsBestMoves)
{
    Store().SetFreeplayRecord(3, L"Ann", 17, false);
    ASSERT_TRUE(Levels().StartFreeplayLevel(3));
    StartStage(PLAY_MODE_FREEPLAY);
    EXPECT_EQ(ShowHUD(), std::vector<std::string>({"shown text \"LevelText\": \"Best: 17 moves\""}));
}

TEST_F(CLevelIndicatorTest, WithoutAStageTheTextIsEmpty)
{
    EXPECT_EQ(ShowHUD(), std::vector<std::string>({"shown text \"LevelText\""}));
}
}
