#pragma once
// The game's script system inside a game of the fake tree whose levels are
// the test's own: a stage that is only its play mode, and a mini-game.

#include <memory>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IStageControls.h"
#include "tests/Games/Wobbleton/scripts/ScriptFixture.h"

// A stage that is only its play mode (its queued argument), and a mini-game.
class CPlayModeStage : public CGameStateImpl, public CGameLevel, public IStageControls
{
public:
    CPlayModeStage(const wchar_t* stateName, int playMode) : CGameStateImpl(stateName), m_playMode(playMode) {}

    int GetPlayMode() override { return m_playMode; }
    void SetBlockInputEnabled(bool) override {}

private:
    int m_playMode;
};

class CMiniGame : public CGameStateImpl, public CGameLevel
{
public:
    using CGameStateImpl::CGameStateImpl;
};

inline CGameState* CreateStage(const wchar_t* stateName, int playMode)
{
    return new CPlayModeStage(stateName, playMode);
}

inline const stGameStateClass LEVEL_CLASSES[] = {
    {GAME_STATE_STAGE, L"state_stage", STATE_CREATE_STAGE, CreateStage, GetGameLevelPart<CPlayModeStage>, nullptr},
    {GAME_STATE_CRAZY_COLLECTS, L"state_crazycollects", STATE_CREATE_MINIGAME, CreateGameState<CMiniGame>,
     GetGameLevelPart<CMiniGame>, nullptr},
};

// The game's script system inside the game, against the fake tree; its
// levels are the test's own.
class CGameScriptFixture : public CScriptFixture
{
protected:
    void TearDown() override
    {
        Stop();
        CGameTimerManager::DestroyInstance();
        CScriptFixture::TearDown();
    }

    // A new game starts with the scripts.
    // sections are settings of the test's own.
    void Start(const std::vector<std::string>& chunks, const std::string& sections = "")
    {
        // The story's layout, without which the game does not start.
        Scripts(chunks, GameUi() + "<Levels MaxLevelsPerSectors='3,4'/>" + sections);
        m_game = std::make_unique<CGame>(LEVEL_CLASSES, static_cast<int>(std::size(LEVEL_CLASSES)));
        ASSERT_TRUE(m_game->Initialise());
        PrimeTimers();
    }

    void Stop()
    {
        if (m_game)
            m_game->Shutdown();
        m_game.reset();
    }

    CGameEvents& Events() { return *m_game->GetGameContext()->GetEvents(); }
    CGameScriptSystem& ScriptSystem() { return *m_game->GetScriptSystem(); }
    std::vector<std::string> Trace() { return CScriptFixture::Trace(ScriptSystem()); }

    // Time passes by ms, then one frame of the game.
    void GameFrame(int ms)
    {
        m_clock.Advance(ms);
        m_game->Update(FRAME_PHASE_UPDATE, ms / 1000.0f);
    }

    std::unique_ptr<CGame> m_game;
};
