#pragma once
// The mini-games, their panels and the scenes between levels on the screens'
// fixture: the run tree's modules and object libraries make real meshes,
// routes, particle systems and widgets, and the game's HUD is bound. Each
// mini-game's settings package is written where the fixture's "IntervalsPath"
// points.

#include <string>
#include <vector>

#include "Games/Wobbleton/core/GameStateClasses.h"
#include "platform/base/Utils/tagPOINT3D.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"
#include "tests/support/TestSupport.h"

class CIntervalFixture : public CScreenFixture
{
protected:
    void SetUp() override;

    // The settings: the mini-games' and the scenes' sounds, the story layout,
    // where the packages are, the HUD's and the in-game menu's widgets and
    // the sections given.
    void Settings(const std::string& sections, const std::string& levels = LEVELS);
    // Writes the settings package of the interval: its sections, inside the
    // package's root element.
    void Package(const std::string& interval, const std::string& sections);
    // A store with one profile: its first sector open, nothing played.
    void FreshStore() { StoreWithProgress(1, 0); }

    // Queues the in-game menu and the mini-game of that id and switches to
    // the mini-game, as the level manager does; the update makes, loads and
    // enters it. Null when it did not load.
    template <class MINIGAME>
    MINIGAME* StartMiniGame(int id)
    {
        // The menu that opens over it, made with it as the story makes it.
        Factory().QueueState(GAME_STATE_IN_GAME_MENU, 1);
        Factory().QueueState(id, 1);
        Factory().SwitchTo(id);
        Factory().Update(0.0f);
        return dynamic_cast<MINIGAME*>(LiveState(id));
    }
    // A key pressed and released, as the state-input object hands it on.
    void Key(int key);
    // The two ways a player asks for the in-game menu: Escape, or a click on
    // the HUD's menu button, where it shows (handed to the button: the
    // fixture's HUD widgets lie on top of each other).
    enum EMenuWay
    {
        MENU_BY_ESCAPE,
        MENU_BY_BUTTON,
    };
    void AskForTheMenu(EMenuWay way);
    static bool MenuShown() { return Visible(L"ingamemenu_background"); }
    // The cursor over that point of the scene and a click there, as the
    // state-input object hands it on; false when the point is out of view.
    bool ClickScene(const QuorrelGames::tagPOINT3D& point);
    // The orientation (w, x, y, z) of the level's player-input pivot, on
    // which its camera hangs.
    static std::vector<float> PivotOrientation(CGameLevel& level);
    // Game frames of ms each, as the game runs them: the clock moves on, the
    // objects are updated, then the game context (timers, hub) and the state
    // set.
    void Frames(int count, int ms = 20);

    // Where the mini-games' packages are ("IntervalsPath").
    TestSupport::CTempDir m_intervals;
};
