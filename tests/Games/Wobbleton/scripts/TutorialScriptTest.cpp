// The game's own scripts with the game's own settings, in a game whose stage
// is the test's: the settings store keeps the media folder of the first
// settings it reads, so this runs in a program of its own.

#include <gmock/gmock.h>

#include <lua.hpp>

#include <memory>
#include <vector>

#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameEvents.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IStageControls.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/core/TempDataHome.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"

namespace
{
// The overlay's frames and clips as settings/ui.xml lists them, from 0.
const int FRAME_LEFT = 0;
const int FRAME_BOTTOM = 1;
const int CLIP_PICK = 0;
const int CLIP_SWING = 1;
const int CLIP_TARGET = 2;
const int CLIP_GOLD = 3;
const int CLIP_CLOCK = 4;
const int IDLE = 1;

// The tutorial's lessons in the store.
const int LESSON_MOVES = 1;
const int LESSON_GOLD = 2;
const int LESSON_CLOCK = 3;

class CTestStage : public CGameStateImpl, public CGameLevel, public IStageControls
{
public:
    CTestStage(const wchar_t* stateName, int playMode) : CGameStateImpl(stateName), m_playMode(playMode) {}

    int GetPlayMode() override { return m_playMode; }
    void SetBlockInputEnabled(bool) override {}

private:
    int m_playMode;
};

CGameState* CreateStage(const wchar_t* stateName, int playMode) { return new CTestStage(stateName, playMode); }

const stGameStateClass STAGE_CLASS[] = {
    {GAME_STATE_STAGE, L"state_stage", STATE_CREATE_STAGE, CreateStage, GetGameLevelPart<CTestStage>, nullptr},
};

class TutorialScriptTest : public CGameModulesFixture
{
protected:
    void SetUp() override
    {
        CGameModulesFixture::SetUp();
        CPackages packages;
        ASSERT_TRUE(packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr));
        ASSERT_STREQ(packages.GetBasePath(), L"Games/Wobbleton/Media");
        TestSupport::WriteFile(m_dataHome.StoreFile(), "<store><profile name='player' Active='1'/></store>");
    }

    void TearDown() override
    {
        if (m_game)
            m_game->Shutdown();
        m_game.reset();
        CGameTimerManager::DestroyInstance();
        CGameModulesFixture::TearDown();
    }

    void Start()
    {
        m_game = std::make_unique<CGame>(STAGE_CLASS, 1);
        ASSERT_TRUE(m_game->Initialise());
    }

    // A stage of the play mode becomes the level and is entered, and the
    // level starts.
    void StartLevel(int playMode, int level)
    {
        m_game->GetStateFactory()->QueueState(GAME_STATE_STAGE, playMode);
        m_game->GetStateFactory()->SwitchTo(GAME_STATE_STAGE);
        Frames(1);
        Events().FireLevelStarted(static_cast<unsigned short>(level));
    }

    // Frames of 100 ms.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_clock.Advance(100);
            m_game->Update(FRAME_PHASE_UPDATE, 0.1f);
        }
    }

    CGameEvents& Events() { return *m_game->GetGameContext()->GetEvents(); }
    CImageClips& Clips() { return *m_game->GetGameUI()->GetOverlay()->GetImageClips(); }
    CGameStore& Store() { return *m_game->GetGameData()->GetStore(); }

    // The clip the frame shows, -1 while it is put away.
    int Shown(int frame) { return Clips().GetFrame(frame).state == IDLE ? -1 : Clips().GetFrame(frame).clip; }

    CTestClock m_clock;
    CTempDataHome m_dataHome;
    std::unique_ptr<CGame> m_game;
};
}

TEST_F(TutorialScriptTest, TheGamesScriptsLoadAndRunTheirFirstHandler)
{
    testing::internal::CaptureStderr();
    Start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no script error";
    lua_State* lua = m_game->GetScriptSystem()->GetLuaState();
    for (const char* handler :
         {"QS_OnInitialise", "QS_OnScriptTimerProgress", "QS_OnScriptTimerComplete", "QS_OnLevelStarted",
          "QS_OnBlockHighlightSelected", "QS_OnSelectedBlockCannotMove", "QS_OnCollectCollected"})
    {
        lua_getglobal(lua, handler);
        EXPECT_TRUE(lua_isfunction(lua, -1)) << handler;
        lua_pop(lua, 1);
    }
    EXPECT_EQ(m_game->GetScriptSystem()->GetFibers().GetHandlerCount(), 1) << "the initialise handler has run";
    Frames(1);
    EXPECT_EQ(m_game->GetScriptSystem()->GetFibers().GetHandlerCount(), 0);
}

TEST_F(TutorialScriptTest, TheFirstStoryLevelShowsTheMovesUntilABlockSwings)
{
    Start();
    StartLevel(PLAY_MODE_STORY, 1);
    Frames(14);
    EXPECT_EQ(Shown(FRAME_LEFT), -1) << "the level settles first";
    Frames(2);
    EXPECT_EQ(Shown(FRAME_LEFT), CLIP_TARGET);
    Frames(68);
    EXPECT_EQ(Shown(FRAME_LEFT), CLIP_PICK);
    EXPECT_FALSE(Store().IsTutorialComplete(LESSON_MOVES));

    Events().FireBlockHighlightSelected(&m_clock);
    EXPECT_TRUE(Store().IsTutorialComplete(LESSON_MOVES));
    EXPECT_THAT(TestSupport::ReadFile(m_dataHome.StoreFile()), testing::HasSubstr("TutorialsCompleted='1'"));

    // Given once: the level again shows nothing.
    StartLevel(PLAY_MODE_STORY, 1);
    Frames(200);
    EXPECT_EQ(Shown(FRAME_LEFT), -1);
    EXPECT_EQ(Shown(FRAME_BOTTOM), -1);
    EXPECT_EQ(m_game->GetScriptSystem()->GetTimers().GetTimerCount(), 0);
}

// Each tip shows when it applies: the shape to build, then how a block is
// picked, and only once the player has had time to pick one, how a picked
// block swings into a lit cell. The clips come one at a time, each out until
// it has been read.
TEST_F(TutorialScriptTest, TheLitCellTipWaitsUntilABlockCanHaveBeenPicked)
{
    Start();
    StartLevel(PLAY_MODE_STORY, 1);
    struct stSeen
    {
        int clip;
        int from; // frames of 100 ms after the level started
        int until;
    };
    std::vector<stSeen> seen;
    int bottom = 0; // frames in which the bottom frame was out
    for (int frame = 1; frame <= 400; ++frame)
    {
        Frames(1);
        bottom += Shown(FRAME_BOTTOM) != -1;
        const int clip = Shown(FRAME_LEFT);
        if (clip != -1 && (seen.empty() || seen.back().until != frame - 1 || seen.back().clip != clip))
            seen.push_back({clip, frame, frame});
        else if (clip != -1)
            seen.back().until = frame;
    }
    EXPECT_EQ(bottom, 0) << "the lesson's tips all come in the left frame";
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].clip, CLIP_TARGET);
    EXPECT_EQ(seen[1].clip, CLIP_PICK);
    EXPECT_EQ(seen[2].clip, CLIP_SWING);
    for (const stSeen& tip : seen)
        EXPECT_GE(tip.until - tip.from, 60) << "clip " << tip.clip << " is out six seconds to be read";
    EXPECT_GE(seen[2].from - seen[1].until, 80) << "after the picking tip the player has time to pick a block";
    EXPECT_FALSE(Store().IsTutorialComplete(LESSON_MOVES)) << "no block has swung";
}

// A player who swings a block before a tip has come needs it no more: the
// lesson stops where the player is.
TEST_F(TutorialScriptTest, ATipThatNoLongerAppliesIsNotShown)
{
    Start();
    StartLevel(PLAY_MODE_STORY, 1);
    Frames(20);
    ASSERT_EQ(Shown(FRAME_LEFT), CLIP_TARGET);
    Events().FireBlockHighlightSelected(&m_clock);
    EXPECT_TRUE(Store().IsTutorialComplete(LESSON_MOVES));
    std::vector<int> later; // the clips shown after the swing, in turn
    for (int frame = 1; frame <= 400; ++frame)
    {
        Frames(1);
        for (int shown : {Shown(FRAME_LEFT), Shown(FRAME_BOTTOM)})
            if (shown != -1 && (later.empty() || later.back() != shown))
                later.push_back(shown);
    }
    EXPECT_EQ(later, std::vector<int>({CLIP_TARGET})) << "the tip that was out, read to its end";
    EXPECT_EQ(m_game->GetScriptSystem()->GetTimers().GetTimerCount(), 0);
}

TEST_F(TutorialScriptTest, APlayerWhoDoesNotMoveIsRemindedHowBlocksSwing)
{
    Start();
    StartLevel(PLAY_MODE_STORY, 1);
    Events().FireSelectedBlockCannotMove(&m_clock);
    EXPECT_EQ(Shown(FRAME_BOTTOM), CLIP_PICK) << "a block with nowhere to go";
    Frames(260);
    EXPECT_EQ(Shown(FRAME_LEFT), CLIP_SWING) << "a while after the picking tip, no block has swung";
    EXPECT_FALSE(Store().IsTutorialComplete(LESSON_MOVES));
}

TEST_F(TutorialScriptTest, TheClockIsExplainedOnTheSecondLevelAndGoldAtTheFirstCoin)
{
    Start();
    StartLevel(PLAY_MODE_STORY, 2);
    Frames(16);
    EXPECT_EQ(Shown(FRAME_BOTTOM), CLIP_CLOCK);
    Frames(70);
    EXPECT_TRUE(Store().IsTutorialComplete(LESSON_CLOCK));

    Events().FireCollectCollected(2, 10, 0);
    EXPECT_FALSE(Store().IsTutorialComplete(LESSON_GOLD)) << "a cursed coin takes gold";
    Events().FireCollectCollected(1, 10, 0);
    EXPECT_EQ(Shown(FRAME_BOTTOM), CLIP_GOLD);
    EXPECT_TRUE(Store().IsTutorialComplete(LESSON_GOLD));
}

TEST_F(TutorialScriptTest, FreePlayHasNoTutorial)
{
    Start();
    StartLevel(PLAY_MODE_FREEPLAY, 1);
    Events().FireSelectedBlockCannotMove(&m_clock);
    Events().FireCollectCollected(1, 10, 0);
    Frames(250);
    EXPECT_EQ(Shown(FRAME_LEFT), -1);
    EXPECT_EQ(Shown(FRAME_BOTTOM), -1);
    for (int lesson : {LESSON_MOVES, LESSON_GOLD, LESSON_CLOCK})
        EXPECT_FALSE(Store().IsTutorialComplete(lesson));
}
