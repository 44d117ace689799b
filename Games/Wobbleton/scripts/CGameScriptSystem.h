#pragma once

#include "Games/Wobbleton/core/ICollectsEventsSink.h"
#include "Games/Wobbleton/core/IGameInputEventsSink.h"
#include "Games/Wobbleton/core/IStageEventsSink.h"
#include "Games/Wobbleton/scripts/CScriptSystem.h"

class CGameEvents;

// The game's own script events.
enum
{
    SCRIPT_EVENT_LEVEL_STARTED = 5001,
    SCRIPT_EVENT_BLOCK_HIGHLIGHT_SELECTED = 5002,
    SCRIPT_EVENT_SELECTED_BLOCK_CANNOT_MOVE = 5003,
    SCRIPT_EVENT_COLLECT_COLLECTED = 5004,
};

// The game's script system: the game events of the hub that the scripts are
// told about (a level started, a block's target picked, a block that cannot
// move, a collect gathered) and the game's QC_ functions (image clips, the
// play mode, tutorials).
class CGameScriptSystem : public CScriptSystem,
                          public IStageEventsSink,
                          public IGameInputEventsSink,
                          public ICollectsEventsSink
{
public:
    // Tutorials are numbered from 1 to this in the scripts; the store keeps
    // no other number, as it keeps only the game's sectors and levels.
    static constexpr int TUTORIAL_LIMIT = 100;

    CGameScriptSystem() = default;
    ~CGameScriptSystem() override;

    // Joins the hub's stage, input and collects events, then starts the
    // scripts.
    bool Initialise() override;
    // Leaves the hub, then shuts the scripts down.
    void Shutdown() override;
    void RegisterFunctions() override;
    // Events 5001 to 5004; the others as every script system does.
    void HandleEvent(const stScriptEvent& event) override;

    void OnLevelStarted(unsigned short level) override;
    void OnShapeSolved(unsigned short) override {}
    void OnObjectPicked(void*, int) override {}
    void OnTimePurchased(int) override {}

    void OnCollectSelected(void*) override {}
    void OnBlockHighlightSelected(void* node) override;
    void OnBlockSelected(void*) override {}
    void OnSelectedBlockCannotMove(void* node) override;
    void OnSelectionCancelled() override {}

    void OnCollectDropped(int, int) override {}
    void OnCollectCollected(int type, int value, int potIndex) override;
    void OnCollectReserved(int) override {}
    void OnCollectExpired(int) override {}
    void OnCollectCollided(int) override {}

private:
    void Dispatch(int eventId, const int* value);

    static int QC_ActivateImageClip(lua_State* lua);
    static int QC_GetPlayMode(lua_State* lua);
    static int QC_IsTutorialComplete(lua_State* lua);
    static int QC_SetTutorialComplete(lua_State* lua);
};
