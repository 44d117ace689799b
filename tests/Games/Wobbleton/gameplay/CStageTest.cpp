#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderMesh.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/gameplay/CCollect.h"
#include "Games/Wobbleton/screens/CIntroScene.h"
#include "Games/Wobbleton/screens/CLevelSolved.h"
#include "platform/base/Windows/MessageBox.h"
#include "tests/Games/Wobbleton/core/CCountingScreen.h"
#include "tests/Games/Wobbleton/gameplay/StageFixture.h"
#include "tests/support/CallLog.h"

namespace
{
enum
{
    KEY_ESCAPE = 1,
    KEY_ENTER = 28,
    KEY_D = 32,
    KEY_PAD_ENTER = 156,
};

// Boards of 4 by 3 by 4 cells (slot = x + 4y + 12z).
const stTestBoard PAIR = {"4,3,4", {{13}, {14}}, ""};
// One move of the block at 13 to 25 builds it.
const stTestBoard DIAGONAL = {"4,3,4", {{13}, {24}}, ""};
const std::string RAIN = "<CollectSystem UsingCollects='1' DropArea='-2,-2,2,2' DropHeight='8'/>"
                         "<CollectSpawner StartTimeDelay='1000' collectType1='gold'/>"
                         "<RainCollectSpawner RainEnabled='1' StartTimeDelay='200' CollectSpawnDelay='100'/>"
                         "<CollectPool cacheLimit='3'/>";

class StageTest : public CStageFixture
{
protected:
    void SetUp() override
    {
        CStageFixture::SetUp();
        Settings("<include file='settings/collects.xml'/>");
    }

    CStage* Start(const std::string& sections, int frames = 2)
    {
        WriteLevel(1, PAIR, DIAGONAL, sections);
        CStage* stage = StartLevel(1, frames);
        EXPECT_NE(stage, nullptr);
        TakeSounds();
        m_events.Take();
        return stage;
    }

    // Builds the shape with the one move.
    void Solve()
    {
        ASSERT_TRUE(ClickBlock(13));
        ASSERT_TRUE(ClickHighlight(25));
        Run(1000);
    }

    bool IsLive(int id) { return Factory().IsLive(id); }
    bool Played(const std::vector<std::string>& sounds, const char* sound)
    {
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }

    // Starts a level the game refuses: no stage is made, and the player's one
    // message for the level is given back (the overlays made with it have no
    // widgets here and say so in messages of their own).
    std::string RefusedLevelMessage(int level)
    {
        CMessageBoxRecorder messages;
        testing::internal::CaptureStderr();
        Levels().SetStartLevel(level);
        EXPECT_TRUE(Levels().Advance());
        Frames(2);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Stage(), nullptr);
        std::string text;
        for (const CMessageBoxRecorder::stMessage& message : messages.Messages())
            if (message.text.find(L"The level cannot be loaded") == 0)
            {
                EXPECT_TRUE(text.empty()) << "one message for the level";
                text = TestSupport::Narrow(message.text.c_str());
            }
        return text;
    }
};

TEST_F(StageTest, TheIntroRunsOverTheStageAndThenTheClockStarts)
{
    Settings("<include file='settings/collects.xml'/><state_introscene duration='500'/>");
    WriteLevel(1, PAIR, DIAGONAL, "<Stage duration='60000' themetrack='Stage_Music'/>");
    Levels().SetStartLevel(1);
    ASSERT_TRUE(Levels().Advance());
    Frame();
    CStage* stage = Stage();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetPlayMode(), PLAY_MODE_STORY);
    EXPECT_TRUE(stage->IsPaused()) << "the intro is over the stage";
    EXPECT_TRUE(IsLive(GAME_STATE_INTRO_SCENE));
    EXPECT_FALSE(stage->IsIntroShown());
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Started(1)"}));
    EXPECT_TRUE(Played(TakeSounds(), "Stage_Music"));

    Run(300);
    EXPECT_EQ(stage->GetRemainingTime(), 60000) << "no time passes during the intro";
    Run(300);
    EXPECT_TRUE(stage->IsIntroShown());
    EXPECT_FALSE(stage->IsPaused());
    EXPECT_TRUE(stage->IsActive());
    Run(1000);
    EXPECT_LT(stage->GetRemainingTime(), 60000);
    EXPECT_GE(stage->GetRemainingTime(), 58900);
}

TEST_F(StageTest, TheSettingsOfTheLevelAndItsDefaults)
{
    CStage* stage = Start("<Stage themetrack='Stage_Music' levelcompleteduration='2500' allowtimepurchases='0' "
                          "instructor='WitchDoctor'/>");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetThemeTrack(), L"Stage_Music");
    EXPECT_EQ(stage->GetLevelCompleteDuration(), 2500);
    EXPECT_FALSE(stage->AllowsTimePurchases());
    EXPECT_TRUE(stage->HasInstructor());
    EXPECT_FALSE(stage->HasTimeLimit());
    EXPECT_FALSE(stage->IsQuickCompleteOn());
    EXPECT_TRUE(stage->GetInstructor()->GetMesh()->IsVisible());

    // Without a "Stage" section: no music, no time limit, time for sale.
    Factory().ReleaseStage();
    CStage* plain = Start("");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->GetThemeTrack().IsEmpty());
    EXPECT_EQ(plain->GetLevelCompleteDuration(), 0);
    EXPECT_TRUE(plain->AllowsTimePurchases());
    EXPECT_FALSE(plain->HasInstructor());
}

TEST_F(StageTest, ALevelThatCannotBeLoadedLeavesTheStoreAlone)
{
    const std::string store = "<store><profile name='player' Active='1' LastLevelComplete='1'/></store>";
    TestSupport::WriteFile(m_dataHome.StoreFile(), store);
    ASSERT_TRUE(Store().Load());
    // Levels 1 and 3 start their sectors: the won mark leads to them.
    const struct
    {
        const char* what;
        int level;
        const char* file; // null: no file
        const char* message;
    } cases[] = {
        {"no file", 1, nullptr, "level1.xml: the file is missing"},
        {"not XML", 3, "<Level><Stage", "level3.xml: line 1"},
        {"a board without its size", 1, "<Level><BlockArrangement numblocks='1' blockname='b'/></Level>",
         "level1.xml, section \"BlockArrangement\", key \"gridsize\""},
    };
    for (const auto& c : cases)
    {
        if (c.file)
            WriteLevelFile(c.level, c.file);
        testing::internal::CaptureStderr();
        Levels().SetStartLevel(c.level);
        ASSERT_TRUE(Levels().Advance());
        Frames(3);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(IsLive(GAME_STATE_STAGE)) << c.what;
        EXPECT_EQ(Stage(), nullptr) << c.what;
        EXPECT_NE(errors.find("Error: The level cannot be loaded: "), std::string::npos) << c.what << ": " << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
        EXPECT_NE(errors.find("; back to the world map.\n"), std::string::npos) << c.what << ": " << errors;
        EXPECT_TRUE(Store().IsLastLevelComplete()) << c.what;
        EXPECT_EQ(TestSupport::ReadFile(m_dataHome.StoreFile()), store) << c.what;
    }

    // The next level that loads clears the mark.
    WriteLevel(1, PAIR, DIAGONAL);
    StartLevel(1);
    ASSERT_NE(Stage(), nullptr);
    EXPECT_FALSE(Store().IsLastLevelComplete());
    EXPECT_NE(TestSupport::ReadFile(m_dataHome.StoreFile()).find("LastLevelComplete='0'"), std::string::npos);
}

// A section missing from the level file is missing from that file: the
// error names it.
TEST_F(StageTest, ALevelWithoutItsBoardIsRefusedNamingItsFile)
{
    TestSupport::WriteFile(m_dataHome.StoreFile(), "<store><profile name='player' Active='1'/></store>");
    ASSERT_TRUE(Store().Load());
    WriteLevelFile(1, "<Level><CameraSystem StartPosition='0,0,0' RoamFollowOffset='0,12,4' "
                      "RoamTargetOffset='0,1,0' DefaultTightness='4'/><PlayerInput RotateSpeed='90'/></Level>");
    Levels().SetStartLevel(1);
    testing::internal::CaptureStderr();
    const bool advanced = Levels().Advance();
    Frames(3);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(advanced);
    EXPECT_EQ(Stage(), nullptr);
    EXPECT_NE(errors.find("level1.xml, section \"BlockArrangement\", key \"gridsize\""), std::string::npos) << errors;
    EXPECT_EQ(errors.find("unknown file"), std::string::npos) << errors;
}

// A level whose collects are refused: the player's one message names the
// level file, the section and the key, and what is wrong with the value.
TEST_F(StageTest, ALevelWhoseCollectsAreRefusedNamesTheFileSectionAndKey)
{
    const std::string collects = "<CollectSystem UsingCollects='1' DropArea='-2,-2,2,2' DropHeight='8'/>"
                                 "<CollectSpawner StartTimeDelay='1000' collectType1='gold'/>";
    const struct
    {
        const char* sections;
        const char* names;
    } cases[] = {
        {"<CollectPool cacheLimit='0'/>", "section \"CollectPool\", key \"cacheLimit\": 0 collects"},
        {"<CollectPool cacheLimit='-1'/>", "section \"CollectPool\", key \"cacheLimit\": -1 collects"},
        {"", "section \"CollectPool\", key \"cacheLimit\": 0 collects"},
        {"<CollectPool cacheLimit='2'/><CollectAnimator pathPoolCount='-1'/>",
         "section \"CollectAnimator\", key \"pathPoolCount\": -1 routes"},
    };
    int level = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sections);
        WriteLevel(level, PAIR, DIAGONAL, collects + c.sections);
        const std::string text = RefusedLevelMessage(level);
        const std::string file = "level" + std::to_string(level) + ".xml, ";
        EXPECT_NE(text.find("The level cannot be loaded: "), std::string::npos) << text;
        EXPECT_NE(text.find(file + c.names), std::string::npos) << text;
        EXPECT_NE(text.find("; back to the world map."), std::string::npos) << text;
        ++level;
    }
}

// A level whose file holds a value the game refuses: a count, a name that
// names nothing, a duration or a place past its bounds. The player's one
// message names the level file, the section, the key and the value, and the
// player is back on the world map.
TEST_F(StageTest, ALevelWithARefusedValueNamesItsFileSectionKeyAndValue)
{
    const std::string collects = "<CollectSystem UsingCollects='1' DropArea='-2,-2,2,2' DropHeight='8'/>"
                                 "<CollectPool cacheLimit='2'/>";
    const struct
    {
        const char* what;
        const char* from; // the text of the plain level to replace; empty: more is added
        std::string to;
        const char* names;
    } cases[] = {
        {"no blocks", "numblocks='2' blockname='block'", "numblocks='0' blockname='block'",
         "section \"BlockArrangement\", key \"numblocks\": 0 blocks: a board places 1 or more"},
        {"blocks below none", "numblocks='2' blockname='block'", "numblocks='-5' blockname='block'",
         "section \"BlockArrangement\", key \"numblocks\": -5 blocks"},
        {"no target blocks", "numblocks='2' blockname='target'", "numblocks='0' blockname='target'",
         "section \"TargetBlocks\", key \"numblocks\": 0 blocks"},
        {"no block name", "blockname='block'", "blockname=''",
         "section \"BlockArrangement\", key \"blockname\": missing"},
        {"a block name of no blocks", "blockname='block'", "blockname='-1'",
         "section \"-1.1\", key \"index\": missing: none of the 2 blocks \"-1.1\" to \"-1.2\" has a slot"},
        {"an instructor named -1", "", "<Stage instructor='-1'/>",
         "section \"Stage\", key \"instructor\": \"-1\" names nothing: the settings have no section \"pygmy.-1\""},
        {"a pot named -1", "", "<GoldPots pot1='-1'/>",
         "section \"GoldPots\", key \"pot1\": \"-1\" names nothing: the settings have no section \"pot.-1\""},
        {"a pot without a mesh", "", "<GoldPots pot1='p'/><pot.p effectoffset='0,1,0'/>",
         "section \"pot.p\", key \"mesh\": missing"},
        {"a pot's mesh of no description", "", "<GoldPots pot1='p'/><pot.p mesh='-1'/>",
         "section \"pot.p\", key \"mesh\": \"-1\" names nothing: the settings have no section \"mesh.-1\""},
        {"a mesh without its shape", "", "<GoldPots pot1='p'/><pot.p mesh='Bare'/><mesh.Bare castShadows='1'/>",
         "section \"mesh.Bare\", key \"mesh\": missing: a mesh names its shape"},
        {"a mesh that cannot be made", "",
         "<GoldPots pot1='p'/><pot.p mesh='Odd'/><mesh.Odd mesh='GoldCoin.mesh' renderset='-1'/>",
         "section \"mesh.Odd\": nothing can be made of it"},
        {"a collect of no description", "",
         collects + "<CollectSpawner collectType1='k'/><collectType.k collect='-1' type='1'/>",
         "section \"collectType.k\", key \"collect\": \"-1\" names nothing: the settings have no section "
         "\"collect.-1\""},
        {"a time limit of 24 days", "", "<Stage duration='2147483647'/>",
         "section \"Stage\", key \"duration\": \"2147483647\" is past the bounds of a duration, 0 to 3600000 ms"},
        {"a time limit of 1e40", "", "<Stage duration='1e40'/>", "section \"Stage\", key \"duration\": \"1e40\""},
        {"a last view below none", "", "<Stage levelcompleteduration='-1'/>",
         "section \"Stage\", key \"levelcompleteduration\": \"-1\""},
        {"a camera looking at 1e40", "RoamFollowOffset='0,12,4'",
         "RoamFollowOffset='0,12,4' LookAtPosition='1e40,1e40,1e40'",
         "section \"CameraSystem\", key \"LookAtPosition\": \"1e40,1e40,1e40\" is past the bounds of a position, "
         "-10000 to 10000 on each axis"},
        {"a camera following from 1e40", "RoamFollowOffset='0,12,4'", "RoamFollowOffset='0,1e40,4'",
         "section \"CameraSystem\", key \"RoamFollowOffset\": \"0,1e40,4\""},
        {"a target view off the screen", "position='790,10'", "position='-20000,10'",
         "section \"TargetShapeView\", key \"position\": \"-20000,10\""},
        {"samples a day apart", "", "<SampleRandomiser frequencyMin='1000' frequencyMax='86400000'/>",
         "section \"SampleRandomiser\", key \"frequencyMax\": \"86400000\""},
    };
    int level = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteLevel(level, PAIR, DIAGONAL, *c.from ? "" : c.to);
        if (*c.from)
        {
            const std::string file =
                m_dir.File("levels/level" + std::to_string(level) + "/level" + std::to_string(level) + ".xml");
            std::string text = TestSupport::ReadFile(file);
            const size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos);
            TestSupport::WriteFile(file, text.replace(at, std::string(c.from).size(), c.to));
        }
        const std::string text = RefusedLevelMessage(level);
        const std::string file = "level" + std::to_string(level) + ".xml, ";
        EXPECT_NE(text.find("The level cannot be loaded: "), std::string::npos) << text;
        EXPECT_NE(text.find(file + c.names), std::string::npos) << text;
        EXPECT_NE(text.find("; back to the world map."), std::string::npos) << text;
        level = level % 4 + 1;
    }
}

// Every duration and place of a level at its bound: the level loads.
TEST_F(StageTest, ALevelWithValuesAtTheirBoundsLoads)
{
    WriteLevel(1, PAIR, DIAGONAL,
               "<Stage duration='3600000' levelcompleteduration='3600000'/>"
               "<SampleRandomiser frequencyMin='0' frequencyMax='3600000'/>");
    const std::string file = m_dir.File("levels/level1/level1.xml");
    std::string text = TestSupport::ReadFile(file);
    const std::string camera = "RoamFollowOffset='0,12,4'";
    text.replace(text.find(camera), camera.size(), "RoamFollowOffset='0,10000,-10000' LookAtPosition='10000,0,0'");
    TestSupport::WriteFile(file, text);
    testing::internal::CaptureStderr();
    CStage* stage = StartLevel(1);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_NE(stage, nullptr) << errors;
    EXPECT_EQ(stage->GetRemainingTime(), 3600000);
    EXPECT_EQ(stage->GetLevelCompleteDuration(), 3600000);
}

TEST_F(StageTest, AFreePlayLevelThatCannotBeLoadedGoesBackToTheList)
{
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Levels().StartFreeplayLevel(3));
    Frames(2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Stage(), nullptr);
    EXPECT_NE(errors.find("back to the level list"), std::string::npos) << errors;
}

TEST_F(StageTest, EscapeOpensTheMenuUnlessPlayHasStopped)
{
    CStage* stage = Start("<Stage levelcompleteduration='60000'/>");
    ASSERT_NE(stage, nullptr);
    Key(KEY_ESCAPE);
    EXPECT_TRUE(stage->IsPaused());
    Factory().GetStateManager().PopState(GAME_STATE_IN_GAME_MENU);
    EXPECT_FALSE(stage->IsPaused());

    Solve();
    EXPECT_TRUE(stage->IsPlayStopped());
    Key(KEY_ESCAPE);
    EXPECT_FALSE(stage->IsPaused());
    // Other keys still reach the player input, whose camera turns by itself.
    EXPECT_FALSE(stage->GetPlayerInput()->HasCameraControl());
}

// A screen that cannot be loaded.
class CUnloadableScreen : public CGameStateImpl
{
public:
    using CGameStateImpl::CGameStateImpl;
    bool Load() override { return false; }
};

struct stFailedOverlay
{
    const char* name;
    int id;
    // The start of the one message the player is given.
    const char* message;
    // Whether Escape opens the menu all the same.
    bool escapePauses;
};

void PrintTo(const stFailedOverlay& overlay, std::ostream* out) { *out << overlay.name; }

const stFailedOverlay FAILED_OVERLAYS[] = {
    {"intro", GAME_STATE_INTRO_SCENE, "The level's intro cannot be loaded", true},
    {"in-game menu", GAME_STATE_IN_GAME_MENU, "The in-game menu cannot be loaded", false},
};

class FailedOverlayTest : public StageTest, public testing::WithParamInterface<stFailedOverlay>
{
protected:
    void SetUp() override
    {
        for (stGameStateClass& stateClass : m_classes)
            if (stateClass.id == GetParam().id)
                stateClass.create = CreateGameState<CUnloadableScreen>;
        StageTest::SetUp();
    }
};

// An overlay of the level that cannot be loaded is named once, and the level
// is never left paused for want of it: play begins, the clock runs and
// Escape, without a menu, leaves the level going on.
TEST_P(FailedOverlayTest, TheLevelGoesOnAndThePlayerIsToldOnce)
{
    CMessageBoxRecorder messages;
    CStage* stage = Start("<Stage duration='20000'/>");
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->IsPaused());
    EXPECT_TRUE(stage->IsIntroShown()) << "play has begun";
    int left = stage->GetRemainingTime();
    Run(1000);
    EXPECT_LT(stage->GetRemainingTime(), left) << "the clock runs";

    Key(KEY_ESCAPE);
    EXPECT_EQ(stage->IsPaused(), GetParam().escapePauses);
    Factory().GetStateManager().PopState(GAME_STATE_IN_GAME_MENU);
    left = stage->GetRemainingTime();
    Key(KEY_ESCAPE);
    Factory().GetStateManager().PopState(GAME_STATE_IN_GAME_MENU);
    Run(1000);
    EXPECT_LT(stage->GetRemainingTime(), left) << "the clock still runs";
    EXPECT_FALSE(stage->IsPaused());

    int told = 0;
    for (const auto& message : messages.Messages())
        if (TestSupport::Narrow(message.text.c_str()).rfind(GetParam().message, 0) == 0)
            ++told;
    EXPECT_EQ(told, 1);
}

INSTANTIATE_TEST_SUITE_P(Overlays, FailedOverlayTest, testing::ValuesIn(FAILED_OVERLAYS),
                         [](const testing::TestParamInfo<stFailedOverlay>& info)
                         { return info.param.id == GAME_STATE_INTRO_SCENE ? "Intro" : "InGameMenu"; });

TEST_F(StageTest, ASwingStandsStillUnderTheMenu)
{
    CStage* stage = Start("");
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(ClickBlock(13));
    ASSERT_TRUE(ClickHighlight(25));
    Frames(3);
    CBlock* block = stage->GetArrangement()->GetBlockSet().GetBlock(0);
    QuorrelGames::tagPOINT3D before, after;
    block->GetPosition(&before);
    float q[4], q2[4];
    Scene()->GetNodeOrientation(block->GetPivot(), q, RENDER_SPACE_WORLD);
    Key(KEY_ESCAPE);
    Run(1000);
    Scene()->GetNodeOrientation(block->GetPivot(), q2, RENDER_SPACE_WORLD);
    EXPECT_FLOAT_EQ(q[0], q2[0]);
    EXPECT_NE(block->GetMode(), BLOCK_IDLE);
    Factory().GetStateManager().PopState(GAME_STATE_IN_GAME_MENU);
    Run(1000);
    EXPECT_EQ(block->GetMode(), BLOCK_IDLE);
    EXPECT_EQ(BlockSlots(), std::vector<int>({25, 14}));
}

TEST_F(StageTest, SolvedWithoutRainTheCameraTurnsThenTheLevelCompletes)
{
    CStage* stage = Start("<Stage levelcompleteduration='3000' duration='60000'/>");
    ASSERT_NE(stage, nullptr);
    Solve();
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Solved(1)"}));
    EXPECT_TRUE(stage->IsPlayStopped());
    EXPECT_TRUE(stage->GetPlayerInput()->IsAutoRotating());
    EXPECT_FALSE(stage->GetArrangement()->IsInputEnabled());
    EXPECT_FALSE(Scene()->IsViewportVisible(RENDER_SCENE_TARGET));
    EXPECT_NE(stage->GetCompletionTimerId(), -1);
    EXPECT_FALSE(stage->IsPaused());

    // The block landed 0.4 s into the second; the camera turns 3 s.
    Run(2000);
    EXPECT_FALSE(stage->IsPaused());
    Run(1000);
    // The level-complete screen is pushed over the stage.
    EXPECT_TRUE(stage->IsPaused());
    EXPECT_FALSE(stage->GetPlayerInput()->IsAutoRotating());
    EXPECT_EQ(stage->GetCompletionTimerId(), -1);
}

TEST_F(StageTest, ASecondSolveRestartsTheCompletionTimer)
{
    Settings("<include file='settings/collects.xml'/><General LevelQuickComplete='1'/>");
    CStage* stage = Start("<Stage levelcompleteduration='1000'/>");
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->IsQuickCompleteOn());
    Key(KEY_ENTER);
    EXPECT_TRUE(stage->IsPlayStopped());
    const int first = stage->GetCompletionTimerId();
    Run(500);
    Key(KEY_PAD_ENTER);
    EXPECT_NE(stage->GetCompletionTimerId(), -1);
    Run(700);
    EXPECT_FALSE(stage->IsPaused()) << "the first timer's end is ignored" << first;
    Run(500);
    EXPECT_TRUE(stage->IsPaused());
}

TEST_F(StageTest, WithoutQuickCompleteEnterDoesNothing)
{
    CStage* stage = Start("");
    ASSERT_NE(stage, nullptr);
    Key(KEY_ENTER);
    EXPECT_FALSE(stage->IsPlayStopped());
}

TEST_F(StageTest, AFreePlayLevelCompletesOnItsOwnScreen)
{
    WriteLevel(2, PAIR, DIAGONAL, "", true);
    CStage* stage = StartFreeplayLevel(2);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetPlayMode(), PLAY_MODE_FREEPLAY);
    Solve();
    Run(100);
    EXPECT_TRUE(stage->IsPaused());
    EXPECT_EQ(stage->GetCompletionTimerId(), -1);
}

TEST_F(StageTest, TimeRunningOutEndsTheLevelAsLost)
{
    CStage* stage = Start("<Stage duration='11000' themetrack='Stage_Music'/>");
    ASSERT_NE(stage, nullptr);
    CTimeCounter* time = m_game->GetGameUI()->GetHUD()->GetTimeCounter();
    Run(500);
    EXPECT_FALSE(time->GetPulser().IsRunning());
    Run(1000);
    EXPECT_TRUE(time->GetPulser().IsRunning()) << "10 s or less: the warning";
    Run(10000);
    EXPECT_TRUE(stage->IsTimedOut());
    EXPECT_FALSE(stage->GetArrangement()->IsActive());
    EXPECT_TRUE(stage->IsPaused()) << "the game-over screen is over the stage";
    EXPECT_FALSE(time->GetPulser().IsRunning());
    EXPECT_FALSE(stage->IsPlayStopped());
    const std::vector<std::string> calls = CallLog().Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SoundHub.Stop(Stage_Music)"), calls.end());
}

// The level-solved screen's part is played by the test: the rain starts, the
// screen goes and the clock runs on the rain's time.
TEST_F(StageTest, SolvedWithRainTheLevelCompletesWhenTheRainsTimeIsUp)
{
    CStage* stage = Start("<Stage duration='60000' levelcompleteduration='500'/>" + RAIN);
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->GetCollectSystem()->GetSpawner()->IsRainEnabled());
    Solve();
    EXPECT_TRUE(stage->IsPlayStopped());
    EXPECT_TRUE(stage->IsPaused()) << "the level-solved screen is over the stage";
    EXPECT_EQ(stage->GetCompletionTimerId(), -1);

    stage->SetTimeLimit(2000);
    CCollectSpawner* spawner = stage->GetCollectSystem()->GetSpawner();
    spawner->StartRain();
    spawner->SetRainEnabled(false);
    stage->SetBlockInputEnabled(false);
    Factory().GetStateManager().PopState(-1);
    stage->Start();
    Run(1000);
    EXPECT_GT(stage->GetCollectSystem()->GetCollectCount(), 0) << "it rains";
    EXPECT_EQ(stage->GetCompletionTimerId(), -1);
    Run(1100);
    EXPECT_TRUE(stage->IsTimedOut());
    EXPECT_NE(stage->GetCompletionTimerId(), -1) << "the rain's end completes the level";
    EXPECT_TRUE(stage->GetPlayerInput()->IsAutoRotating());
    Run(600);
    EXPECT_TRUE(stage->IsPaused()) << "the level-complete screen";
}

// A story of two sectors of two levels with free play, played from a store
// that resumes at level 2, the first sector's last.
const std::string STORY_SETTINGS = "<include file='settings/collects.xml'/><General AllowFreeplay='1'/>"
                                   "<state_levelsolved countdownduration='1000' countdownnumimages='2' "
                                   "rainduration='2000'/>";
const std::string STORE_AT_LEVEL_2 =
    "<store><profile name='player' Active='1' UnlockedSectors='1' LastSavedLevelForSector='2'/></store>";

// The store's profile and general values as a save writes them, from the
// first sector's end on.
std::string KeptProgress(const std::string& lastComplete, int unlocked, const std::string& saved, int freeplayParts)
{
    return "LastLevelComplete='" + lastComplete + "' GoldCount='0' UnlockedSectors='" + std::to_string(unlocked) +
           "' DiscoveredSectors='' LastSavedLevelForSector='" + saved +
           "' IntervalsCompleted='' CutScenesCompleted='' TutorialsCompleted='' />\n<general "
           "NumFreeplayUnlockedParts='" +
           std::to_string(freeplayParts) + "'";
}

// A story level is won the moment its shape stands: the store keeps it
// before the camera's turn, the level-solved panel or the rain that follow,
// so that a game ended there keeps it and Continue goes on after it.
TEST_F(StageTest, ASolvedStoryLevelIsKeptAtOnce)
{
    Settings(STORY_SETTINGS);
    const struct
    {
        const char* what;
        int level;
        std::string sections;
        const char* saved;
        std::string kept;
    } cases[] = {
        {"a level without a rain, its camera turning", 1, "<Stage levelcompleteduration='3000'/>", "1",
         KeptProgress("0", 1, "2", 0)},
        {"a level with a rain, on its panel", 1, RAIN, "1", KeptProgress("0", 1, "2", 0)},
        {"a sector's last level, on its panel", 2, RAIN, "2", KeptProgress("1", 2, "2,1", 1)},
        {"a sector's last level without a rain", 2, "<Stage levelcompleteduration='3000'/>", "2",
         KeptProgress("1", 2, "2,1", 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::WriteFile(m_dataHome.StoreFile(), "<store><profile name='player' Active='1' UnlockedSectors='1' "
                                                       "LastSavedLevelForSector='" +
                                                           std::string(c.saved) + "'/></store>");
        ASSERT_TRUE(Store().Load());
        WriteLevel(c.level, PAIR, DIAGONAL, c.sections);
        ASSERT_NE(StartLevel(c.level), nullptr);
        EXPECT_EQ(TestSupport::ReadFile(m_dataHome.StoreFile()).find(c.kept), std::string::npos)
            << "kept before the level was solved";
        Solve();
        EXPECT_EQ(States().find(std::to_string(GAME_STATE_LEVEL_COMPLETE) + "*"), std::string::npos)
            << "before the level-complete screen: " << States();
        const std::string written = TestSupport::ReadFile(m_dataHome.StoreFile());
        EXPECT_NE(written.find(c.kept), std::string::npos) << written;
    }
}

// A free-play level is no part of the story: its solve leaves the story's
// progress as it was.
TEST_F(StageTest, ASolvedFreePlayLevelLeavesTheStoryAlone)
{
    Settings(STORY_SETTINGS);
    TestSupport::WriteFile(m_dataHome.StoreFile(), STORE_AT_LEVEL_2);
    ASSERT_TRUE(Store().Load());
    // The story stands after its level 2, whose record would open a sector.
    Levels().SetStartLevel(3);
    WriteLevel(2, PAIR, DIAGONAL, "", true);
    ASSERT_NE(StartFreeplayLevel(2), nullptr);
    const std::string before = TestSupport::ReadFile(m_dataHome.StoreFile());
    Solve();
    EXPECT_EQ(TestSupport::ReadFile(m_dataHome.StoreFile()), before);
    EXPECT_EQ(Store().GetUnlockedSectors(), 1);
    EXPECT_EQ(Store().GetNumFreeplayUnlockedParts(), 0);
}

// However the level-solved panel over a sector's last level is left, the
// sector opens the next one once, and one free-play part with it.
TEST_F(StageTest, ASectorsEndCountsOnceHoweverItsPanelIsLeft)
{
    Settings(STORY_SETTINGS);
    const char* const ways[] = {"the rain, then the level-complete screen", "the main menu", "the game's end"};
    for (const char* way : ways)
    {
        SCOPED_TRACE(way);
        TestSupport::WriteFile(m_dataHome.StoreFile(), STORE_AT_LEVEL_2);
        ASSERT_TRUE(Store().Load());
        WriteLevel(2, PAIR, DIAGONAL, "<Stage levelcompleteduration='500'/>" + RAIN);
        ASSERT_NE(StartLevel(2), nullptr);
        Solve();
        CLevelSolved* panel = nullptr;
        for (int i = 0; i < Factory().GetLiveStateCount(); ++i)
            if (Factory().GetLiveState(i)->GetID() == GAME_STATE_LEVEL_SOLVED)
                panel = dynamic_cast<CLevelSolved*>(Factory().GetLiveState(i));
        ASSERT_NE(panel, nullptr) << States();
        ASSERT_TRUE(panel->IsActive()) << States();
        if (way == ways[0])
        {
            panel->OnClick(L"levelsolved_go_button");
            // The countdown's second, the rain's two and the camera's turn.
            Run(1000);
            Run(2000);
            Run(1000);
            EXPECT_NE(States().find(std::to_string(GAME_STATE_LEVEL_COMPLETE) + "*"), std::string::npos) << States();
            EXPECT_TRUE(Stage()->IsPaused()) << "the level-complete screen is over the stage";
        }
        else if (way == ways[1])
            panel->OnClick(L"levelsolved_main_menu_button");
        EXPECT_EQ(Store().GetUnlockedSectors(), 2);
        EXPECT_EQ(Store().GetNumFreeplayUnlockedParts(), 1);
        const std::string written = TestSupport::ReadFile(m_dataHome.StoreFile());
        EXPECT_NE(written.find(KeptProgress("1", 2, "2,1", 1)), std::string::npos) << written;
    }
}

TEST_F(StageTest, BoughtTimeLetsTheCuesSoundAgain)
{
    CStage* stage = Start("<Stage duration='10200'/>");
    ASSERT_NE(stage, nullptr);
    // The reminder sounded as the clock started, below 30 s.
    Run(500);
    std::vector<std::string> sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "General_TimeRunningOutCritical"), 1);

    // Exactly 10000 ms left after the purchase: the critical cue stays played.
    stage->AddTime(10000 - stage->GetRemainingTime());
    Events().FireTimePurchased(10000);
    Run(200);
    EXPECT_TRUE(TakeSounds().empty());

    stage->AddTime(30000);
    Events().FireTimePurchased(stage->GetRemainingTime());
    EXPECT_FALSE(m_game->GetGameUI()->GetHUD()->GetTimeCounter()->GetPulser().IsRunning());
    Run(200);
    EXPECT_TRUE(TakeSounds().empty()) << "above both thresholds again";
    Run(12000);
    sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "General_TimeRunningOutReminder"), 1);
    Run(20000);
    sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "General_TimeRunningOutCritical"), 1);
}

TEST_F(StageTest, ARandomisedLevelNeverStartsSolved)
{
    // The file's layout is the target itself.
    const stTestBoard four = {"4,3,4", {{13}, {14}, {25}, {26}}, "Randomise='1'"};
    const stTestBoard square = {"4,3,4", {{13}, {14}, {25}, {26}}, ""};
    WriteLevel(1, four, square);
    Levels().SetStartLevel(1);
    ASSERT_TRUE(Levels().Advance());
    Frame();
    ASSERT_NE(Stage(), nullptr);
    EXPECT_TRUE(Stage()->GetArrangement()->IsSolved()) << "as loaded";
    Frame();
    EXPECT_TRUE(Stage()->IsIntroShown());
    EXPECT_FALSE(Stage()->GetArrangement()->IsSolved()) << "shuffled";
    // Every block stands in a cell of its own, and the grid knows it.
    std::vector<int> slots = BlockSlots();
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(std::unique(slots.begin(), slots.end()), slots.end());
    for (int slot : slots)
        EXPECT_EQ(Stage()->GetArrangement()->GetGrid().GetKind(slot), CELL_TAKEN) << slot;
}

TEST_F(StageTest, ReleasedTheStageHearsNothingMore)
{
    CStage* stage = Start("<Stage levelcompleteduration='3000'/>");
    ASSERT_NE(stage, nullptr);
    Solve();
    ASSERT_NE(stage->GetCompletionTimerId(), -1);
    Factory().ReleaseStage();
    EXPECT_EQ(Stage(), nullptr);
    // Nobody is left to call: the timer was stopped, the sinks unregistered.
    Run(1000);
    Events().FireShapeSolved(1);
    Events().FireIntroFinished();
    Events().FireBlockSelected(reinterpret_cast<void*>(1));
    CPackages packages;
    EXPECT_FALSE(packages.GetInterface()->HasSection(L"BlockArrangement")) << "the level's package is gone";
}
}

namespace
{
const stGameStateClass MENU_CLASSES[] = {
    {GAME_STATE_MAIN_MENU, L"state_mainmenu", STATE_CREATE_SINGLE, CreateGameState<CCountingScreen>, nullptr, nullptr},
    {GAME_STATE_INTRO_SCENE, L"state_introscene", STATE_CREATE_REPLACE, CreateGameState<CIntroScene>, nullptr, nullptr},
    {GAME_STATE_STAGE, L"state_stage", STATE_CREATE_STAGE, CStage::Create, GetGameLevelPart<CStage>, nullptr},
};

TEST_F(StageTest, ALevelThatCannotBeLoadedGoesBackToTheScreenItWasStartedFrom)
{
    // A game whose only screen is the main menu.
    m_game->GetStateFactory()->Shutdown();
    CGameAccessor::DestroyInstance();
    m_game = std::make_unique<CGame>(MENU_CLASSES, static_cast<int>(std::size(MENU_CLASSES)));
    CGameAccessor::GetInstance(m_game.get());
    Settings();
    Factory().QueueState(GAME_STATE_MAIN_MENU, PLAY_MODE_STORY);
    Factory().SwitchTo(GAME_STATE_MAIN_MENU);
    Frame();
    auto* menu = static_cast<CCountingScreen*>(Factory().GetLiveState(0));
    ASSERT_EQ(menu->entered, 1);

    testing::internal::CaptureStderr();
    Levels().SetStartLevel(1);
    ASSERT_TRUE(Levels().Advance());
    Frame();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("back to the main menu"), std::string::npos) << errors;
    EXPECT_EQ(Stage(), nullptr);
    EXPECT_EQ(menu->exited, 1);
    EXPECT_EQ(menu->entered, 2);
    EXPECT_TRUE(menu->IsActive());

    // Once the level is there, it plays.
    WriteLevel(1, PAIR, DIAGONAL);
    ASSERT_NE(StartLevel(1), nullptr);
    EXPECT_EQ(menu->exited, 2);
}
}

namespace
{
// Collects dropping over the board, the time running and the instructor
// idling: a level in full play.
const int LEVEL_MS = 20000;
const std::string IN_PLAY = "<Stage duration='" + std::to_string(LEVEL_MS) +
                            "' levelcompleteduration='500' instructor='WitchDoctor'/>"
                            "<CollectSystem UsingCollects='1' DropArea='-1.5,-1,1.5,1' DropHeight='8'/>"
                            "<CollectSpawner StartTimeDelay='100' collectType1='often'/>"
                            "<collectType.often collect='GoldCoin' type='1' maxActive='4' spawndelaytime='600'/>"
                            "<CollectPool cacheLimit='5'/>"
                            "<CollectAnimator pathPoolCount='2' pathDuration='2000' spinspeed='720' hopheight='3,2'/>"
                            "<GoldPots particleCacheLimit='2' pot1='left'/>";

class LeavingALevelTest : public StageTest
{
public:
    // What comes before the way out: the in-game menu opened over the level,
    // the level solved (the camera's turn over and the level-complete screen
    // up), or its time run out (the game-over screen up).
    void OpenTheMenu() { Key(KEY_ESCAPE); }
    void SolveIt()
    {
        Solve();
        Run(600);
    }
    void RunOutOfTime() { Run(LEVEL_MS); }

    // The ways out, as the screens' buttons take them: they do no more than
    // these calls of the factory and the level manager.
    void ToTheMainMenu() { Factory().SwitchTo(GAME_STATE_MAIN_MENU); }
    void ToTheLevelList() { Factory().SwitchTo(GAME_STATE_FREE_PLAY); }
    void Again() { Levels().Restart(); }
    void ToTheNextLevel() { Levels().Advance(); }
};

struct stWayOut
{
    const char* name;
    bool freePlay;
    void (LeavingALevelTest::*before)();
    void (LeavingALevelTest::*leave)();
    // Another level is played at once, with timers of its own.
    bool nextLevel;
};

using Leaving = LeavingALevelTest;
const stWayOut WAYS_OUT[] = {
    {"quit to the main menu", false, &Leaving::OpenTheMenu, &Leaving::ToTheMainMenu, false},
    {"restart", false, &Leaving::OpenTheMenu, &Leaving::Again, true},
    {"choose level", true, &Leaving::OpenTheMenu, &Leaving::ToTheLevelList, false},
    {"solved, then the main menu", false, &Leaving::SolveIt, &Leaving::ToTheMainMenu, false},
    {"solved, then the next level", false, &Leaving::SolveIt, &Leaving::ToTheNextLevel, true},
    {"solved in free play, then the level list", true, &Leaving::SolveIt, &Leaving::ToTheLevelList, false},
    {"out of time, then the main menu", false, &Leaving::RunOutOfTime, &Leaving::ToTheMainMenu, false},
    {"out of time, then again", false, &Leaving::RunOutOfTime, &Leaving::Again, true},
};

// Whichever way the player leaves a level with collects in the air, one on
// its way to the pot, nothing of it stays in the scene and none of its
// timers runs on: the next screen stands still.
TEST_F(LeavingALevelTest, NothingOfTheLevelOutlivesItByAnyWayOut)
{
    const int timersWithoutALevel = CGameTimerManager::GetInstance()->GetTimerCount();
    for (const stWayOut& way : WAYS_OUT)
    {
        SCOPED_TRACE(way.name);
        WriteLevel(1, PAIR, DIAGONAL, IN_PLAY, way.freePlay);
        WriteLevel(2, PAIR, DIAGONAL, IN_PLAY);
        CStage* stage = way.freePlay ? StartFreeplayLevel(1) : StartLevel(1);
        ASSERT_NE(stage, nullptr);
        Run(3000);
        CCollectSystem* collects = stage->GetCollectSystem();
        ASSERT_GE(collects->GetCollectCount(), 2) << "collects in play";
        // One is clicked: it hops towards the pot on a route of its own.
        Events().FireCollectSelected(collects->GetCollect(0)->GetNode());
        ASSERT_FALSE(collects->GetCollect(0)->IsActive()) << "on its way to the pot";
        Run(100);
        (this->*way.before)();

        // Where each shows, and what picks it out there.
        struct stSeen
        {
            QuorrelGames::tagPOINT3D at;
            unsigned int flags;
        };
        std::vector<stSeen> seen;
        CRenderer renderer;
        for (int i = 0; i < collects->GetCollectCount(); ++i)
        {
            CCollect* collect = collects->GetCollect(i);
            stSeen one;
            collect->GetPosition(&one.at);
            one.flags = renderer.GetMesh()->GetQueryFlags(renderer.GetMesh()->GetEntity(collect->GetNode()));
            ASSERT_NE(one.flags, 0u);
            seen.push_back(one);
        }

        (this->*way.leave)();
        Frames(3);
        if (!way.nextLevel)
        {
            EXPECT_EQ(Stage(), nullptr) << "the level went with what it made";
            EXPECT_EQ(CGameTimerManager::GetInstance()->GetTimerCount(), timersWithoutALevel)
                << "a timer of the level runs on";
        }
        else
        {
            // A new level, told by what it holds rather than by where it
            // lies: its clock is whole again and nothing has dropped yet,
            // where the old one had played seconds and had collects about.
            ASSERT_NE(Stage(), nullptr);
            EXPECT_GE(Stage()->GetRemainingTime(), LEVEL_MS - 3 * FRAME_MS) << "a new level";
            EXPECT_EQ(Stage()->GetCollectSystem()->GetCollectCount(), 0) << "a new level";
        }
        // Nothing of the level shows where its collects were, nor a frame later.
        for (int frame = 0; frame < 2; ++frame)
        {
            for (const stSeen& one : seen)
            {
                const QuorrelGames::tagPOINT3D above(one.at.x, one.at.y + 20.0f, one.at.z);
                const QuorrelGames::tagPOINT3D down(0.0f, -1.0f, 0.0f);
                HRenderNode hit = nullptr;
                float distance = 0.0f;
                EXPECT_EQ(Scene()->RayQuery(RENDER_SCENE_MAIN, &above, &down, nullptr, one.flags, &hit, &distance), 0u)
                    << "a collect at " << one.at.x << "," << one.at.y << "," << one.at.z;
            }
            Frame();
        }
        // The next row starts from the menus.
        Factory().ReleaseStage();
        Frames(2);
    }
}
}
