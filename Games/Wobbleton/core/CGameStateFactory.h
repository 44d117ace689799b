#pragma once

#include <new>

#include "Games/Wobbleton/core/CGameStateManager.h"
#include "platform/base/Utils/qeArray.h"

class CGameLevel;
class CGameState;
class CGameEvents;

// What a queued id does before its new state is made.
enum EGameStateCreation
{
    STATE_CREATE_SINGLE,   // nothing is made while a state with the id is live
    STATE_CREATE_REPLACE,  // a live state with the id is released first
    STATE_CREATE_STAGE,    // the running mini-game, then a live stage, are released first
    STATE_CREATE_MINIGAME, // the stage, then a live state with the id, are released first
    STATE_CREATE_CUTSCENE, // the stage, the running mini-game, then a live state with the id, are released first
};

// What becomes of the player when a state cannot load. Either way they are
// told which screen failed and why.
enum EGameStateFailure
{
    // When the state is the one being switched to: back to the main menu,
    // world map or level list they came from, else to the world map (the
    // level list for a free-play level). Otherwise they stay where they are.
    STATE_FAILURE_RETURN,
    // The game cannot go on without the screen: the program ends.
    STATE_FAILURE_END,
};

// The class behind one state id. create makes the state with its name (also
// its settings section) and the queued argument (the play mode a new stage
// takes); levelPart, for the stage and the mini-games, gives the state's
// level part, which then becomes the current level; layoutFile names the
// state's widget layout file, or is null for a state without one; title is
// what the player calls the screen (the state name when null) and failure
// what follows when it cannot load.
struct stGameStateClass
{
    int id;
    const wchar_t* stateName;
    EGameStateCreation creation;
    CGameState* (*create)(const wchar_t* stateName, int argument);
    CGameLevel* (*levelPart)(CGameState* state);
    const wchar_t* layoutFile;
    const wchar_t* title = nullptr;
    EGameStateFailure failure = STATE_FAILURE_RETURN;
};

// The usual forms of create and levelPart.
template <class STATE>
CGameState* CreateGameState(const wchar_t* stateName, int)
{
    return new (std::nothrow) STATE(stateName);
}

template <class STATE>
CGameLevel* GetGameLevelPart(CGameState* state)
{
    return static_cast<STATE*>(state);
}

// The only place where game states are created, registered, switched and
// destroyed. Others queue states by id and request switches; both happen at
// the next per-frame update, never inside the caller's own call. It owns the
// state manager and every live state.
class CGameStateFactory
{
public:
    // The game's own state classes.
    CGameStateFactory();
    // Another table of classes (count entries); an id not in it, or whose
    // class has no create, is dropped when its turn comes.
    CGameStateFactory(const stGameStateClass* classes, int count);
    ~CGameStateFactory();
    CGameStateFactory(const CGameStateFactory&) = delete;
    CGameStateFactory& operator=(const CGameStateFactory&) = delete;

    bool Initialise();
    // Queues the id unless it is queued already; argument: 1 story level,
    // 2 free-play level (the play mode of a new stage), one value for the
    // whole queue. Always true.
    bool QueueState(int id, int argument);
    // Replaces any pending switch. Always true.
    bool SwitchTo(int id);
    void Update(float dt);
    // Destroys every live state.
    void Shutdown();

    bool IsLive(int id) const;
    void ReleaseState(int id);
    void DestroyState(CGameState*& slot);
    void RemoveFinished();
    void ReleaseMiniGame();
    void ReleaseStage();
    void CreateQueuedStates();

    // The level part of the live stage or mini-game, or null.
    CGameLevel* GetCurrentLevel() const { return m_currentLevel; }
    // The live stage or mini-game itself, or null.
    CGameState* GetCurrentLevelState() const { return m_currentLevelState; }

    CGameStateManager& GetStateManager() { return m_stateManager; }
    int GetLiveStateCount() const { return m_liveStates.GetSize(); }
    CGameState* GetLiveState(int index) const { return m_liveStates[index]; }
    int GetPendingSwitch() const { return m_pendingSwitch; }
    int GetQueueLength() const { return m_queue.GetSize(); }
    int GetQueuedState(int index) const { return m_queue[index]; }
    int GetQueuedArgument() const { return m_queuedArgument; }

private:
    const stGameStateClass* FindClass(int id) const;
    CGameState* FindLive(int id) const;
    CGameState* FindRunningMiniGame() const;
    void CreateState(int id);
    // Releases and deletes the state; it is no longer the current level.
    void DeleteState(CGameState* state);
    // A state that did not load: the player is told why, then goes back or
    // the program ends, as its class says.
    void LeaveFailedState(const stGameStateClass& stateClass, int argument);

    CGameStateManager m_stateManager;
    CGameLevel* m_currentLevel;
    QuorrelGames::qeArray<CGameState*, CGameState*> m_liveStates;
    QuorrelGames::qeArray<int, int> m_queue;
    int m_pendingSwitch;
    int m_queuedArgument;
    CGameState* m_currentLevelState;
    const stGameStateClass* m_classes;
    int m_classCount;
    // A screen the game cannot go without failed: nothing more is made or
    // switched to while the program ends.
    bool m_ending;
};
