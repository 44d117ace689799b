/*
 * Keeps a list of registrations, each a sink paired with a kind. A fired event calls every sink
 * under its kind through the interface type that its Fire operation casts to. Events go out at
 * once, inside the Fire call. Commands wait in a queue instead, and each Update hands on at most
 * the oldest one. Registrations hold raw pointers, so a sink must unregister before it is
 * destroyed.
 */
#include "Games/Wobbleton/core/CGameEvents.h"

#include "Games/Wobbleton/core/ICollectsEventsSink.h"
#include "Games/Wobbleton/core/IGameCommandSink.h"
#include "Games/Wobbleton/core/IGameInputEventsSink.h"
#include "Games/Wobbleton/core/IStageEventsSink.h"
#include "Games/Wobbleton/core/IStateEventsSink.h"

// Nothing to set up; always succeeds.
bool CGameEvents::Initialise()
{
    return true;
}

void CGameEvents::Shutdown() {}

void CGameEvents::Register(int kind, IGameEventsSink* sink)
{
    // The same sink may register under several kinds, but only once per kind, so it is never
    // called twice for one event.
    if (!sink || Find(sink, kind) != -1)
        return;
    m_events.Add(stGameEvent{sink, kind});
}

void CGameEvents::Unregister(int kind, IGameEventsSink* sink)
{
    if (!sink)
        return;
    // Only the pair for this kind is removed; the sink's other kinds stay.
    const int index = Find(sink, kind);
    if (index != -1)
        m_events.RemoveAt(index);
}

int CGameEvents::Find(IGameEventsSink* sink, int kind) const
{
    // Linear search in registration order; -1 when the pair is absent.
    for (int i = 0; i < m_events.GetSize(); ++i)
        if (m_events[i].sink == sink && m_events[i].kind == kind)
            return i;
    return -1;
}

void CGameEvents::Update(float)
{
    DispatchCommand();
}

// The count is re-read at every step and the registration at the current
// index is used: a sink registered during a call is called in the same walk,
// and one removed during a call shifts the later ones down by one.
template <class SINK, class CALL>
void CGameEvents::Fire(int kind, CALL call)
{
    for (int i = 0; i < m_events.GetSize(); ++i)
        if (m_events[i].kind == kind)
            call(static_cast<SINK*>(m_events[i].sink));
}

void CGameEvents::DispatchCommand()
{
    if (m_commands.GetSize() == 0)
        return;
    // Copied by value, so the lambda's values stay valid whatever a sink does to the queue.
    const stGameCommand command = m_commands[0];
    Fire<IGameCommandSink>(GAME_EVENTS_COMMAND,
                           [&](IGameCommandSink* sink) { sink->OnCommand(command.id, command.argument); });
    // Removed only after every sink has seen it; three queued commands take three updates to
    // deliver.
    m_commands.RemoveAt(0);
}

void CGameEvents::FireCollectSelected(void* node)
{
    // A null node fires nothing, so input sinks never receive one.
    if (node)
        Fire<IGameInputEventsSink>(GAME_EVENTS_INPUT,
                                   [&](IGameInputEventsSink* sink) { sink->OnCollectSelected(node); });
}

void CGameEvents::FireBlockHighlightSelected(void* node)
{
    if (node)
        Fire<IGameInputEventsSink>(GAME_EVENTS_INPUT,
                                   [&](IGameInputEventsSink* sink) { sink->OnBlockHighlightSelected(node); });
}

void CGameEvents::FireBlockSelected(void* node)
{
    if (node)
        Fire<IGameInputEventsSink>(GAME_EVENTS_INPUT, [&](IGameInputEventsSink* sink) { sink->OnBlockSelected(node); });
}

void CGameEvents::FireSelectedBlockCannotMove(void* node)
{
    if (node)
        Fire<IGameInputEventsSink>(GAME_EVENTS_INPUT,
                                   [&](IGameInputEventsSink* sink) { sink->OnSelectedBlockCannotMove(node); });
}

void CGameEvents::FireSelectionCancelled()
{
    // Carries no data, so the lambda captures nothing.
    Fire<IGameInputEventsSink>(GAME_EVENTS_INPUT, [](IGameInputEventsSink* sink) { sink->OnSelectionCancelled(); });
}

// Collect events have no null check; their values reach the sinks unchanged.
void CGameEvents::FireCollectDropped(int type, int lifespanMs)
{
    Fire<ICollectsEventsSink>(GAME_EVENTS_COLLECTS,
                              [&](ICollectsEventsSink* sink) { sink->OnCollectDropped(type, lifespanMs); });
}

void CGameEvents::FireCollectCollected(int type, int value, int potIndex)
{
    Fire<ICollectsEventsSink>(GAME_EVENTS_COLLECTS,
                              [&](ICollectsEventsSink* sink) { sink->OnCollectCollected(type, value, potIndex); });
}

void CGameEvents::FireCollectExpired(int type)
{
    Fire<ICollectsEventsSink>(GAME_EVENTS_COLLECTS, [&](ICollectsEventsSink* sink) { sink->OnCollectExpired(type); });
}

void CGameEvents::FireCollectCollided(int type)
{
    Fire<ICollectsEventsSink>(GAME_EVENTS_COLLECTS, [&](ICollectsEventsSink* sink) { sink->OnCollectCollided(type); });
}

void CGameEvents::FireStateCreated(int stateId)
{
    Fire<IStateEventsSink>(GAME_EVENTS_STATES, [&](IStateEventsSink* sink) { sink->OnStateCreated(stateId); });
}

void CGameEvents::FireStateChanged(int stateId)
{
    Fire<IStateEventsSink>(GAME_EVENTS_STATES, [&](IStateEventsSink* sink) { sink->OnStateChanged(stateId); });
}

void CGameEvents::FireIntroFinished()
{
    Fire<IStateEventsSink>(GAME_EVENTS_STATES, [](IStateEventsSink* sink) { sink->OnIntroFinished(); });
}

void CGameEvents::FireLevelStarted(unsigned short level)
{
    // The level is passed on as an unsigned short, unchanged.
    Fire<IStageEventsSink>(GAME_EVENTS_STAGE, [&](IStageEventsSink* sink) { sink->OnLevelStarted(level); });
}

void CGameEvents::FireShapeSolved(unsigned short level)
{
    Fire<IStageEventsSink>(GAME_EVENTS_STAGE, [&](IStageEventsSink* sink) { sink->OnShapeSolved(level); });
}

// The node is passed on even when null, unlike the input events.
void CGameEvents::FireObjectPicked(void* node, int pickKind)
{
    Fire<IStageEventsSink>(GAME_EVENTS_STAGE, [&](IStageEventsSink* sink) { sink->OnObjectPicked(node, pickKind); });
}

void CGameEvents::FireTimePurchased(int remainingMs)
{
    Fire<IStageEventsSink>(GAME_EVENTS_STAGE, [&](IStageEventsSink* sink) { sink->OnTimePurchased(remainingMs); });
}
