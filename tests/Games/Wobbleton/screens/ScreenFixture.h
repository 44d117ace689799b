#pragma once
// The game's screens against the run tree's modules: the renderer's GUI keeps
// the widgets and turns the simulated mouse into clicks, SoundHub plays the
// screens' sounds into the trace, and a game that is reachable through the
// accessor holds the player store (in a data-store folder of the test's own),
// the level manager and the state factory. Game timers run on the test clock.

#include <memory>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/IStageControls.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/core/TempDataHome.h"
#include "tests/Objects/PanelKit/GuiFixture.h"

class CGameStore;
class CLevelManager;

// One widget description: pixels, no fades, so that a change shows at once.
std::string Widget(const std::string& kind, const std::string& name, int x, int y, int width = 60, int height = 30,
                   const std::string& more = "");

// Stands in for the stage where the screens over it need one: it keeps
// what they ask of it.
class CFakeStage : public CGameStateImpl, public CGameLevel, public IStageControls
{
public:
    CFakeStage(const wchar_t* stateName, int playMode) : CGameStateImpl(stateName), m_playMode(playMode) {}

    int GetPlayMode() override { return m_playMode; }
    void SetBlockInputEnabled(bool enabled) override { m_blockInput = enabled; }

    int m_playMode;
    bool m_blockInput = true;
};

class CScreenFixture : public CGuiFixture
{
protected:
    // Four sectors of two levels each: levels 1-8.
    static constexpr const char* LEVELS = "<Levels MaxLevelsPerSectors='2,2,2,2' levelsPath='levels' "
                                          "freeplaylevelsPath='free'/>";

    void SetUp() override;
    void TearDown() override;

    // The settings: the screens' sounds, the story layout, the layouts of
    // the screens over a level and the sections given; the level manager
    // reads the layout again.
    void Screens(const std::string& sections, const std::string& levels = LEVELS);
    // A level comes with its menu and result screens: the includes of the
    // game's own layouts of those the sections do not describe.
    static std::string OverlayLayouts(const std::string& sections);
    // Writes the store file and has the store read it.
    void StoreFile(const std::string& text);
    // A store with the one profile of a game in progress: unlocked sectors
    // and free-play parts as given.
    void StoreWithProgress(int unlockedSectors, int freeplayParts);
    std::string WrittenStore() const;
    // The store file removed: WrittenStore then shows only what a later save
    // writes.
    void RemoveStoreFile();
    // Makes every later save of the store fail.
    void BlockStoreFile();

    // The clock moves on by ms and the game timers that are due fire.
    void Wait(int ms);

    static bool Visible(const wchar_t* name);
    static bool Enabled(const wchar_t* name);
    static int Frame(const wchar_t* name);
    static std::string Text(const wchar_t* name);
    static QuorrelGames::tagPOINT2D Position(const wchar_t* name);
    // Clicks the middle of the widget, as the player would.
    void ClickWidget(const wchar_t* name);
    static bool Playing(const wchar_t* sound);

    // The descriptions of the HUD's widgets and of the mute check box, for
    // StartUI; each shows and hides at once.
    static std::string UIWidgets();
    // The in-game menu's widgets: its panel, heading and buttons.
    static std::string InGameMenuWidgets();
    // Binds the HUD and the overlay's mute check box, as the game's start-up
    // does.
    void StartUI();

    // A live stage in the play mode, made by the state factory as the
    // current level.
    CFakeStage& StartStage(int playMode);
    // The live state of that id, or null.
    CGameState* LiveState(int id);

    CGameStore& Store();
    CLevelManager& Levels();
    CGameStateFactory& Factory() { return *m_game->GetStateFactory(); }

    // The game's state classes, with the stand-in for the stage.
    std::vector<stGameStateClass> m_classes;
    bool m_uiStarted = false;
    CTestClock m_clock;
    CTempDataHome m_dataHome;
    std::unique_ptr<CGame> m_game;
};
