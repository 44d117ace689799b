/*
 * Helpers for the air-balloon and ship panels between levels. ShowPanelButtons lays out the entry
 * or exit panel; for an exit panel it also starts a wait timer whose id goes into the caller's
 * waitId. OnPanelWaitOver matches that id and offers next level. OnPanelClick turns a clicked name
 * into starting the game, going to the main menu or taking the next story step.
 */
#include "Games/Wobbleton/screens/IntervalParts.h"

#include "foundation/CButtonWidget.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CInterval.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

namespace IntervalParts
{
bool CreateObject(const wchar_t* name, IGameObject* object, int flags)
{
    CSceneMarshal sceneMarshal;
    // False without an object or a scene-marshal interface; otherwise the marshal's own result.
    return object && sceneMarshal.GetInterface() && sceneMarshal.CreateNamedObject(name, object, flags, true);
}

void Advance()
{
    if (CLevelManager* levels = GameServices::GetLevelManager())
        levels->Advance();
}

void OnPanelClick(const wchar_t* name, const stPanelButtons& names, CInterval* game, const std::function<void()>& start,
                  CButtonWidget& startButton, CButtonWidget& nextLevelButton)
{
    if (!name)
        return;
    const QuorrelGames::qeString clicked(name);
    if (clicked.Compare(names.start) == 0)
    {
        // Without a game, the start button stays enabled and start is not called.
        if (!game)
            return;
        startButton.SetEnabled(false);
        start();
    }
    else if (clicked.Compare(names.mainMenu) == 0)
    {
        if (game)
            game->RecordCompletion();
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
    }
    else if (clicked.Compare(names.nextLevel) == 0)
    {
        if (game)
            game->RecordCompletion();
        nextLevelButton.SetEnabled(false);
        Advance();
    }
}

void ShowPanelButtons(bool show, bool entry, CButtonWidget& startButton, CButtonWidget& mainMenuButton,
                      CButtonWidget& nextLevelButton, int& waitId, IGameTimerSink* sink)
{
    const bool showEntry = show && entry;
    mainMenuButton.SetVisible(showEntry);
    startButton.SetVisible(showEntry);
    // Start is enabled exactly when it is shown; next level is hidden on each call.
    startButton.SetEnabled(showEntry);
    // Offered only when the exit panel's wait is over.
    nextLevelButton.SetVisible(false);
    nextLevelButton.SetEnabled(false);
    if (show && !entry)
        GameServices::StartTimer(waitId, sink, NEXT_LEVEL_DELAY_MS);
    if (show)
        ScreenParts::PlaySound(entry ? L"General_PreInterval" : L"General_PostInterval");
}

void OnPanelWaitOver(int timerId, int& waitId, CButtonWidget& nextLevelButton)
{
    // Other timers leave waitId and the button as they are.
    if (timerId != waitId)
        return;
    waitId = -1;
    nextLevelButton.SetVisible(true);
    nextLevelButton.SetEnabled(true);
}
}
