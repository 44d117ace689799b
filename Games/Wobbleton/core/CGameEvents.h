#pragma once

#include "Games/Wobbleton/core/IGameEventsSink.h"
#include "platform/base/Utils/qeArray.h"

// One registration of the hub: a sink under one kind.
struct stGameEvent
{
    IGameEventsSink* sink;
    int kind;
};

// A command waiting for the GAME_EVENTS_COMMAND sinks.
struct stGameCommand
{
    int id;
    int argument;
};

// The event hub: gameplay parts tell each other what happened without
// knowing each other. Events are delivered at once, to every sink of the
// event's kind in registration order. A sink registers the part of itself
// that is the interface of its kind (for example static_cast<IStateEventsSink*>(this)
// under GAME_EVENTS_STATES); the hub never checks that a sink still exists.
class CGameEvents
{
public:
    CGameEvents() = default;
    CGameEvents(const CGameEvents&) = delete;
    CGameEvents& operator=(const CGameEvents&) = delete;

    bool Initialise();
    void Shutdown();
    // A null sink or a pair already registered is ignored.
    void Register(int kind, IGameEventsSink* sink);
    void Unregister(int kind, IGameEventsSink* sink);
    int Find(IGameEventsSink* sink, int kind) const;
    void Update(float dt);
    // Hands the oldest queued command to every kind-2 sink.
    void DispatchCommand();

    // GAME_EVENTS_INPUT; the operations with a node do nothing for a null node.
    void FireCollectSelected(void* node);
    void FireBlockHighlightSelected(void* node);
    void FireBlockSelected(void* node);
    void FireSelectedBlockCannotMove(void* node);
    void FireSelectionCancelled();
    // GAME_EVENTS_COLLECTS.
    void FireCollectDropped(int type, int lifespanMs);
    void FireCollectCollected(int type, int value, int potIndex);
    void FireCollectExpired(int type);
    void FireCollectCollided(int type);
    // GAME_EVENTS_STATES.
    void FireStateCreated(int stateId);
    void FireStateChanged(int stateId);
    void FireIntroFinished();
    // GAME_EVENTS_STAGE.
    void FireLevelStarted(unsigned short level);
    void FireShapeSolved(unsigned short level);
    void FireObjectPicked(void* node, int pickKind);
    void FireTimePurchased(int remainingMs);

private:
    template <class SINK, class CALL>
    void Fire(int kind, CALL call);

    QuorrelGames::qeArray<stGameEvent, const stGameEvent&> m_events;
    QuorrelGames::qeArray<stGameCommand, const stGameCommand&> m_commands;
};
