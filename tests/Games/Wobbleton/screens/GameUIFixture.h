#pragma once
// Tests of the game's UI against the game's fake tree: real widgets in the
// fake renderer's GUI, real routes, the sounds written down; a game that is
// reachable through the accessor but not started, whose states come from a
// table of test states, so that a test can make a level live; and the test
// clock, which drives the game timers.

#include <memory>
#include <string>

#include "foundation/CRenderer.h"
#include "foundation/IRenderGUI.h"
#include "foundation/KeyCodes.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"

// A stage or mini-game as far as the UI sees it: a state with a level part,
// in which Escape opens the in-game menu unless a panel of the level is up.
class CTestLevelState : public CGameStateImpl, public CGameLevel
{
public:
    using CGameStateImpl::CGameStateImpl;

    bool OnKeyDown(int key) override
    {
        if (key == KEY_ESCAPE && CanOpenMenu())
            ScreenParts::OpenInGameMenu();
        return false;
    }
    bool CanOpenMenu() override { return !panelShown; }

    bool panelShown = false;
};

// A screen that opens over a level; it counts its entries.
class CTestScreenState : public CGameStateImpl
{
public:
    using CGameStateImpl::CGameStateImpl;

    void Enter() override
    {
        ++entered;
        CGameStateImpl::Enter();
    }

    int entered = 0;
};

class CGameUIFixture : public CGameModulesFixture
{
protected:
    void SetUp() override
    {
        CGameModulesFixture::SetUp();
        static const stGameStateClass CLASSES[] = {
            {GAME_STATE_STAGE, L"state_stage", STATE_CREATE_STAGE, CreateGameState<CTestLevelState>,
             GetGameLevelPart<CTestLevelState>, nullptr},
            {GAME_STATE_IN_GAME_MENU, L"state_ingamemenu", STATE_CREATE_SINGLE, CreateGameState<CTestScreenState>,
             nullptr, nullptr},
            {GAME_STATE_SINKING_SHIP, L"state_sinkingship", STATE_CREATE_MINIGAME, CreateGameState<CTestLevelState>,
             GetGameLevelPart<CTestLevelState>, nullptr},
        };
        m_game = std::make_unique<CGame>(CLASSES, static_cast<int>(std::size(CLASSES)));
        CGameAccessor::GetInstance(m_game.get());
        Taken();
    }

    void TearDown() override
    {
        m_game->GetStateFactory()->Shutdown();
        CGameAccessor::DestroyInstance();
        CGameTimerManager::DestroyInstance();
        m_game.reset();
        CGameModulesFixture::TearDown();
    }

    CGame& Game() { return *m_game; }

    // The HUD's widgets, each shown and hidden at once, and its pulse.
    static std::string HudWidgets()
    {
        std::string widgets = "<Pulser pulseinduration='200' pulseoutduration='100' pulseidleduration='50'/>";
        for (const char* image : {"hud_background", "TargetViewFrame", "LevelImage", "MovesImage", "CollectImage",
                                  "TimeImage", "timewarning"})
            widgets += std::string("<image.") + image + " size='40,40' fadeOnDisplay='0'/>";
        for (const char* text : {"LevelText", "MovesText", "CollectText", "TimeText"})
            widgets += std::string("<text.") + text + " size='60,20' fadeOnDisplay='0'/>";
        for (const char* button : {"menubutton", "BuyTimeButton"})
            widgets += std::string("<button.") + button + " size='80,30' fadeOnDisplay='0'/>";
        return widgets;
    }

    // Makes the state with the id live and switches to it, as the factory
    // does at a frame; the new level's time limit is limitMs (0: none).
    CTestLevelState* EnterLevel(int id, int limitMs)
    {
        CGameStateFactory& factory = *m_game->GetStateFactory();
        factory.QueueState(id, PLAY_MODE_STORY);
        factory.SwitchTo(id);
        factory.Update(0.0f);
        auto* level = static_cast<CTestLevelState*>(factory.GetCurrentLevelState());
        if (level)
            level->SetTimeLimit(limitMs);
        return level;
    }

    // The live state with the id, or null.
    CGameState* LiveState(int id)
    {
        CGameStateFactory& factory = *m_game->GetStateFactory();
        for (int i = 0; i < factory.GetLiveStateCount(); ++i)
            if (factory.GetLiveState(i)->GetID() == id)
                return factory.GetLiveState(i);
        return nullptr;
    }

    // The clock moves on and the game timers run.
    void Advance(unsigned int ms)
    {
        m_clock.Advance(ms);
        CGameTimerManager::GetInstance()->Update(0.0f);
    }

    static IRenderGUI* Gui() { return CRenderer().GetGUI(); }
    static HGUIWidget Find(const wchar_t* name) { return Gui()->FindWidget(name); }
    static bool Visible(const wchar_t* name)
    {
        HGUIWidget widget = Find(name);
        return widget && Gui()->IsWidgetVisible(widget);
    }
    static bool Enabled(const wchar_t* name)
    {
        HGUIWidget widget = Find(name);
        return widget && Gui()->IsWidgetEnabled(widget);
    }
    static std::wstring Text(const wchar_t* name)
    {
        QuorrelGames::qeString text;
        if (HGUIWidget widget = Find(name))
            Gui()->GetText(widget, text);
        return std::wstring(static_cast<const wchar_t*>(text));
    }
    // Where the widget is on the 800 by 600 screen, in pixels.
    static QuorrelGames::tagPOINT2D TopLeft(const wchar_t* name)
    {
        QuorrelGames::tagPOINT2D topLeft, size;
        if (HGUIWidget widget = Find(name))
            Gui()->GetWidgetRect(widget, &topLeft, &size);
        return topLeft;
    }

    CTestClock m_clock;
    std::unique_ptr<CGame> m_game;
};
