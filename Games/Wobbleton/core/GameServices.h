#pragma once

class CEntityList;
class CGame;
class CGameData;
class CGameEvents;
class CGameLevel;
class CGameStateFactory;
class CGameStateManager;
class CGameStore;
class CGameUI;
class CHUD;
class CLevelManager;
struct IGameTimerSink;
struct IStageControls;

// The one way every part of the game reaches the game's services through the
// game accessor. Each returns null while there is no game (before its
// Initialise, after its Shutdown), so a caller that outlives it does nothing.
namespace GameServices
{
// Every one-shot wait reports its progress once a second.
const int PROGRESS_INTERVAL_MS = 1000;

CGame* GetGame();
// The game context's event hub, entity list and level manager.
CGameEvents* GetEvents();
CEntityList* GetEntityList();
CLevelManager* GetLevelManager();
// The number of the story's current level; 0 without a game.
unsigned short GetCurrentLevelNumber();
// The state factory and its state manager.
CGameStateFactory* GetStateFactory();
CGameStateManager* GetStateManager();
// The level part of the live stage or mini-game; null when none is live.
CGameLevel* GetCurrentLevel();
// The live stage's controls, or null when the current level state is no
// stage (a mini-game) or there is none.
IStageControls* GetLiveStage();
// The game's data and the player's store in it.
CGameData* GetGameData();
CGameStore* GetStore();
// The game's UI and its HUD.
CGameUI* GetGameUI();
CHUD* GetGameHUD();

// A one-shot timer of durationMs for sink; a timer id still holds is
// stopped first, so that only the newest wait can complete.
void StartTimer(int& id, IGameTimerSink* sink, int durationMs);
// Stops the timer when id holds one; id becomes -1.
void StopTimer(int& id);
}
