#pragma once

class CGameState;
class CGameStateFactory;
class CGameStateManager;
class CGameStore;
class CLevelManager;
class CPanelKit;
struct IGUIEventSink;
struct IStageControls;

// What the screens share beside the UI's helpers: their buttons, the game's
// members they reach through the game accessor, sounds, the mouse cursor, the
// overlay's mute check box and the live stage.
namespace ScreenParts
{
// Binds the button as BindWidget does, and its clicks go to sink.
bool BindButton(const wchar_t* name, CPanelKit& button, IGUIEventSink* sink);

// The game's members; null while there is no game.
CGameStateFactory* GetStateFactory();
CGameStateManager* GetStateManager();
CGameStore* GetStore();
CLevelManager* GetLevelManager();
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
}
