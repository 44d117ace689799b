#pragma once

#include "Games/Wobbleton/core/GameStateClasses.h"

class CGameEvents;
class CGameStateFactory;
class CGameStore;
class CHUD;
class CLevelManager;
class CPanelKit;
struct IGameObject;
struct IGameTimerSink;
struct IGUIEventSink;

// What the mini-games, their panels and the scenes between levels share: the
// game's members they reach through the game accessor, their one-shot
// timers, sounds, and the moves of the story they make.
namespace IntervalParts
{
// The exit panels offer their next-level button only after this wait.
const int NEXT_LEVEL_DELAY_MS = 2000;
// Every one-shot wait reports its progress once a second.
const int PROGRESS_INTERVAL_MS = 1000;

// Makes the object from its description under name and registers it by
// name with the flags (OBJECT_UPDATE: updated every frame); false when the
// object is missing or the name is taken.
bool CreateObject(const wchar_t* name, IGameObject* object, int flags);
// Binds the button by name, as BindWidget does, and its clicks go to sink.
bool BindButton(const wchar_t* name, CPanelKit& button, IGUIEventSink* sink);

// The game's members; null while there is no game.
CGameStateFactory* GetStateFactory();
CGameStore* GetStore();
CLevelManager* GetLevelManager();
CGameEvents* GetEvents();
CHUD* GetHUD();

// A one-shot timer of durationMs for sink; a timer id still holds is
// stopped first, so that only the newest wait can complete.
void StartTimer(int& id, IGameTimerSink* sink, int durationMs);
// Stops the timer when id holds one; id becomes -1.
void StopTimer(int& id);

void PlaySound(const wchar_t* name);
void StopSound(const wchar_t* name);

// Asks for a switch of the state set at its next update.
void SwitchTo(int stateId);
// Opens an overlay over the running state, which it pauses.
void PushState(int stateId);
// The next step of the story.
void Advance();
}
