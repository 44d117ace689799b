#pragma once
// The stage against a tree of its own: the real renderer (scenes, meshes,
// picking through the cursor, viewports), the real settings store with the
// game's own mesh descriptions and the sections the test writes, the run
// tree's object libraries, and the recording object manager and sound module,
// so that the sounds played are in the call log. The game is the game's own,
// with its real state classes and the layouts of the screens a level opens
// over itself (the in-game menu and the results), its store read from the
// test's data folder, reachable through the accessor but not started; its
// HUD is not bound. Levels are files the test writes; the tick count is the
// test's.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/IRenderScene.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IStageEventsSink.h"
#include "Games/Wobbleton/gameplay/CStage.h"
#include "platform/base/Utils/tagPOINT3D.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/core/TempDataHome.h"
#include "tests/support/TestSupport.h"

// Writes the stage events down: "Started(level)", "Solved(level)",
// "Picked(kind)" and "Purchased(ms)".
class CStageEvents : public IStageEventsSink
{
public:
    void OnLevelStarted(unsigned short level) override { events.push_back("Started(" + std::to_string(level) + ")"); }
    void OnShapeSolved(unsigned short level) override { events.push_back("Solved(" + std::to_string(level) + ")"); }
    void OnObjectPicked(void* node, int kind) override { events.push_back("Picked(" + std::to_string(kind) + ")"); }
    void OnTimePurchased(int ms) override { events.push_back("Purchased(" + std::to_string(ms) + ")"); }

    std::vector<std::string> Take();

    std::vector<std::string> events;
};

// A board of a level file: its size and its blocks as (slot, type, type
// index), with the given extra keys of its section.
struct stTestBoard
{
    std::string gridSize = "4,3,4";
    std::vector<std::vector<int>> blocks; // {slot, type, typeindex}
    std::string extra;
};

class CStageFixture : public testing::Test
{
protected:
    static const int FRAME_MS = 20;

    void SetUp() override;
    void TearDown() override;

    // The game's own meshes and the sections given; the story of two sectors
    // of two levels, whose files are in the test's folder.
    void Settings(const std::string& sections = "");
    // A level file: the board, the target and the sections given, with a
    // camera, player input and target view of the test's.
    void WriteLevel(int number, const stTestBoard& board, const stTestBoard& target, const std::string& sections = "",
                    bool freeplay = false);
    void WriteLevelFile(int number, const std::string& text, bool freeplay = false);
    static std::string BoardSections(const char* section, const char* prefix, const stTestBoard& board);

    // Starts the story level as the world map does, then runs the frames
    // that create and enter the stage and end its intro.
    CStage* StartLevel(int level, int frames = 2);
    CStage* StartFreeplayLevel(int number, int frames = 2);
    CStage* Stage();

    // One frame as the program runs it: the clock moves on, the object
    // manager's objects, then the game.
    void Frame();
    void Frames(int count);
    void Run(int ms);

    // The pixel of the main view at which a world point shows.
    static bool Project(const QuorrelGames::tagPOINT3D& point, int& x, int& y);
    // Puts the cursor over the point and clicks, as the player would.
    bool ClickAt(const QuorrelGames::tagPOINT3D& point);
    bool ClickBlock(int slot);
    // The thin tile of the highlight that stands for slot.
    bool ClickHighlight(int slot);
    bool MoveMouseTo(const QuorrelGames::tagPOINT3D& point);
    void RightClick();
    void Key(int key);
    void KeyDown(int key);
    void KeyUp(int key);

    QuorrelGames::tagPOINT3D SlotPosition(int slot);
    // The slots of the highlights shown, in their order.
    std::vector<int> HighlightedSlots();
    // The slots of the board's blocks, in list order.
    std::vector<int> BlockSlots();
    // The live states' ids, active ones marked with '*', paused with '-'.
    std::string States();
    // The sounds played since the last look.
    std::vector<std::string> TakeSounds();

    static IRenderScene* Scene();
    CGameStateFactory& Factory() { return *m_game->GetStateFactory(); }
    CLevelManager& Levels() { return *m_game->GetGameContext()->GetLevelManager(); }
    CGameEvents& Events() { return *m_game->GetGameContext()->GetEvents(); }
    CGameStore& Store() { return *m_game->GetGameData()->GetStore(); }

    TestSupport::CTempDir m_dir;
    CTempDataHome m_dataHome;
    std::unique_ptr<CTestClock> m_clock;
    // The game's state classes, which a test may change before SetUp.
    std::vector<stGameStateClass> m_classes{GetGameStateClasses(), GetGameStateClasses() + GetGameStateClassCount()};
    std::unique_ptr<CGame> m_game;
    CStageEvents m_events;
    std::string m_sections;
};
