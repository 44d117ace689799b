#pragma once

#include "foundation/IGame.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameData.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "Games/Wobbleton/scripts/CGameScriptSystem.h"

// The game: owner of the library's whole state, reached by the host through
// its four operations. Members are built in order (script system, game
// context, game data, UI container, state factory) and destroyed in reverse.
class CGame final : public IGame
{
public:
    CGame();
    // A game whose states come from another table of classes (count
    // entries): tests give it their own stage and mini-games.
    CGame(const stGameStateClass* classes, int count);
    ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    bool Initialise() override;
    void Shutdown() override;
    void SetActive(bool active) override;
    // Acts on phase 2 only.
    void Update(int phase, float frameTime) override;

    CGameContext* GetGameContext() { return &m_context; }
    CGameData* GetGameData() { return &m_data; }
    CGameUI* GetGameUI() { return &m_ui; }
    // The state factory; its state manager opens and closes overlays.
    CGameStateFactory* GetStateFactory() { return &m_stateFactory; }
    CGameScriptSystem* GetScriptSystem() { return &m_scriptSystem; }

private:
    CGameScriptSystem m_scriptSystem;
    CGameContext m_context;
    CGameData m_data;
    CGameUI m_ui;
    CGameStateFactory m_stateFactory;
};
