#pragma once

class CGameLevel;
class CGameState;
class CGameStateFactory;
class CGameStateManager;
class CGameStore;
class CLevelManager;
class CPanelKit;
struct IGUIEventSink;
struct IStageControls;

// What the screens share: binding their widgets, the game's members they
// reach through the game accessor, sounds, the mouse cursor, and the few
// calls they make of the game's UI layers and of the live stage.
namespace ScreenParts
{
// Binds the wrapper to the widget of that name: built from its settings
// section, updated every frame and registered by name. False when the widget
// is not described or the name is taken.
bool BindWidget(const wchar_t* name, CPanelKit& widget);
// The same, and the button's clicks go to sink.
bool BindButton(const wchar_t* name, CPanelKit& button, IGUIEventSink* sink);

// The game's members; null while there is no game.
CGameStateFactory* GetStateFactory();
CGameStateManager* GetStateManager();
CGameStore* GetStore();
CLevelManager* GetLevelManager();
// The level part of the live stage or mini-game, or null.
CGameLevel* GetCurrentLevel();
// The live stage's controls, or null when the current level state is no
// stage (a mini-game) or there is none.
IStageControls* GetLiveStage();

// Asks for a switch of the state set at its next update.
void SwitchTo(int stateId);

void PlaySound(const wchar_t* name);
void StopSound(const wchar_t* name);

// Shows or hides the plain mouse cursor.
void ShowMouseCursor(bool visible);

// The overlay's mute check box.
void ShowMuteControl(bool visible);
// The HUD's menu button, which opens the in-game menu over a level.
void ShowHudMenuButton(bool visible);
// The moves of the level just played, from the HUD's moves counter.
int GetMovesCount();
// The HUD's time counter shows the level's remaining time, without the
// buy-time button.
void ShowRainTime();
}
