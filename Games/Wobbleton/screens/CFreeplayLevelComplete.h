#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CEditBoxWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "platform/base/Utils/qeString.h"

// The result of a solved free-play level, over the stage: the moves needed
// and the level's record. Fewer moves than the record bring up the record
// panel, which asks for a name and stores the new record; then the player
// chooses the level list, the main menu or the same level again.
class CFreeplayLevelComplete : public CGameStateImpl, public CClickSink, public IGameTimerSink
{
public:
    explicit CFreeplayLevelComplete(const wchar_t* stateName);
    ~CFreeplayLevelComplete() override;

    bool Load() override;
    void Enter() override;
    void Exit() override;
    void Release() override {}

    void OnClick(const wchar_t* name) override;

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int timerId) override;

    // The moves of the level just played and the level's record.
    void ShowResults();

    int GetBestMoves() const { return m_bestMoves; }
    const QuorrelGames::qeString& GetBestName() const { return m_bestName; }

private:
    void ShowResultGroup(bool show);
    void ShowChoiceGroup(bool show);
    void ShowBeatItPanel(bool show);
    void StopTimers();

    CImageWidget m_background;
    CImageWidget m_beatItBackground;
    CButtonWidget m_chooseLevelButton;
    CButtonWidget m_mainMenuButton;
    CButtonWidget m_playAgainButton;
    CButtonWidget m_theBestButton;
    CTextWidget m_movesCount;
    CTextWidget m_oldBest;
    CTextWidget m_solvedHeading;
    CTextWidget m_beatHeading;
    CTextWidget m_movesDescription;
    CTextWidget m_enterName;
    CEditBoxWidget m_nameBox;
    int m_revealTimer;
    int m_focusTimer;
    int m_bestMoves;
    QuorrelGames::qeString m_bestName;
};
