#pragma once

#include <functional>

class CButtonWidget;
class CInterval;
struct IGameObject;
struct IGameTimerSink;

// What the mini-games and the scenes between levels share beside the
// screens' parts: the objects they make by name and the moves of the story
// they make.
namespace IntervalParts
{
// The exit panels offer their next-level button only after this wait.
const int NEXT_LEVEL_DELAY_MS = 2000;

// Makes the object from its description under name and registers it by
// name with the flags (OBJECT_UPDATE: updated every frame); false when the
// object is missing or the name is taken.
bool CreateObject(const wchar_t* name, IGameObject* object, int flags);

// The next step of the story.
void Advance();

// The buttons of an air-balloon or ship panel, by name.
struct stPanelButtons
{
    const wchar_t* start;
    const wchar_t* mainMenu;
    const wchar_t* nextLevel;
};

// The buttons and cues of an air-balloon or ship panel shown or hidden:
// start and main menu on the entry panel; on the exit panel next level
// waits for the panel's wait (waitId, for sink) before it is offered; the
// interval's cue sounds as a panel shows.
void ShowPanelButtons(bool show, bool entry, CButtonWidget& startButton, CButtonWidget& mainMenuButton,
                      CButtonWidget& nextLevelButton, int& waitId, IGameTimerSink* sink);
// A click on an air-balloon or ship panel: start hands the game to the
// player (start); main menu and next level leave it, recording a won game
// first. The start and next-level buttons are disabled as they act, so a
// double click acts once.
void OnPanelClick(const wchar_t* name, const stPanelButtons& names, CInterval* game, const std::function<void()>& start,
                  CButtonWidget& startButton, CButtonWidget& nextLevelButton);
// The exit panel's wait (waitId) is over when timerId is it: the next-level
// button is offered.
void OnPanelWaitOver(int timerId, int& waitId, CButtonWidget& nextLevelButton);
}
