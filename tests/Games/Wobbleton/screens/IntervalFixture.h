#pragma once
// The mini-games, their panels and the scenes between levels against the run
// tree's modules: the renderer keeps the scene and the GUI and turns the
// simulated mouse into clicks, SoundHub plays into the trace, the object
// manager makes real meshes, routes, particle systems and widgets, and a game
// reachable through the accessor holds the player store (in a data-store
// folder of the test's own), the level manager, the HUD and the state
// factory. Game timers and the level clock run on the test clock.

#include <memory>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "platform/Windows/TickCount.h"
#include "tests/Games/Wobbleton/core/TempDataHome.h"
#include "tests/Objects/PanelKit/GuiFixture.h"

class CGameState;
class CGameStore;
class CLevelManager;

// One widget description in pixels, without fades, so that a change shows
// at once.
std::string Widget(const std::string& kind, const std::string& name, int x = 0, int y = 0, int width = 60,
                   int height = 30, const std::string& more = "");

class CIntervalFixture : public CGuiFixture
{
protected:
    // Four sectors of two levels each: levels 1-8.
    static constexpr const char* LEVELS = "<Levels MaxLevelsPerSectors='2,2,2,2' levelsPath='levels'/>";

    void SetUp() override;
    void TearDown() override;

    // The settings: the mini-games' sounds, the story layout and the
    // sections given; the level manager reads the layout again.
    void Settings(const std::string& sections, const std::string& levels = LEVELS);
    // Writes a file below the media folder (the settings' base path).
    void MediaFile(const std::string& path, const std::string& text);
    // A store with one profile: its first sector open, nothing played.
    void FreshStore();
    std::string WrittenStore() const;

    // The clock moves on by ms and the game timers that are due fire.
    void Wait(int ms);
    // Game frames of ms each, as the game runs them: the clock moves on,
    // the objects are updated, then the game context (timers, hub) and the
    // state set; the HUD is left alone.
    void Frames(int count, int ms = 20);

    static bool Visible(const wchar_t* name);
    static bool Enabled(const wchar_t* name);
    static std::string Text(const wchar_t* name);
    static QuorrelGames::tagPOINT2D Position(const wchar_t* name);
    // Clicks the middle of the widget, as the player would.
    void ClickWidget(const wchar_t* name);
    static bool Playing(const wchar_t* sound);

    // The live state of that id, or null.
    CGameState* LiveState(int id);

    CGameStore& Store();
    CLevelManager& Levels();
    CGameStateFactory& Factory() { return *m_game->GetStateFactory(); }

    std::vector<stGameStateClass> m_classes;
    CTestClock m_clock;
    CTempDataHome m_dataHome;
    std::unique_ptr<CGame> m_game;
};
