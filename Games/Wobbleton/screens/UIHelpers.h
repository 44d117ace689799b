#pragma once

class CGameLevel;
class CHUD;
class CPanelKit;

// What the parts of the game's UI share.

// Binds widget to the GUI widget described under name: the object manager
// builds it from its settings section and updates it every frame. False when
// no widget of that name is described.
bool BindWidget(const wchar_t* name, CPanelKit& widget);
// The level part of the live stage or mini-game; null when none is live.
CGameLevel* GetCurrentLevel();
// The game's HUD; null without a game.
CHUD* GetGameHUD();
