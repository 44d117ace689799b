#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/screens/CClickSink.h"

// The main menu: continue the story on the world map, open free play, start
// a new game (asking first when there is progress to lose) or quit. It plays
// the menu music while it is up and shows the mute check box.
class CMainMenu : public CGameStateImpl, public CClickSink
{
public:
    explicit CMainMenu(const wchar_t* stateName);

    bool Load() override;
    void Enter() override;
    void Exit() override;
    void Release() override {}

    void OnClick(const wchar_t* name) override;

    void ShowMainPanel(bool show);
    void ShowNewGamePanel(bool show);
    // A new story from its first step; the profile's progress is reset.
    void StartNewGame();

private:
    CImageWidget m_background;
    CImageWidget m_newGameBackground;
    CButtonWidget m_newGameButton;
    CButtonWidget m_quitButton;
    CButtonWidget m_continueButton;
    CButtonWidget m_optionsButton;
    CButtonWidget m_freeplayButton;
    CButtonWidget m_newGameYesButton;
    CButtonWidget m_newGameNoButton;
    CTextWidget m_newGameHeading;
    CTextWidget m_newGameDescription;
    CTextWidget m_newGameQuestion;
};
