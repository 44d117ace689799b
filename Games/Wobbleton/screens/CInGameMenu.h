#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/screens/CClickSink.h"

// The pause menu of a level or mini-game, pushed over it: the sounds that
// play are silenced while it is open; it resumes, restarts, quits to the main
// menu and, in free play, goes back to the level list.
class CInGameMenu : public CGameStateImpl, public CClickSink
{
public:
    explicit CInGameMenu(const wchar_t* stateName);

    bool Load() override;
    void Enter() override;
    void Exit() override;
    // Escape closes the menu; every key stops here.
    bool OnKeyDown(int key) override;
    void Release() override {}

    void OnClick(const wchar_t* name) override;

    void Show(bool show);

private:
    CImageWidget m_background;
    CTextWidget m_heading;
    CButtonWidget m_resumeButton;
    CButtonWidget m_restartButton;
    CButtonWidget m_optionsButton;
    CButtonWidget m_quitButton;
    CButtonWidget m_chooseLevelButton;
};
