#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "platform/base/Utils/qeString.h"

// Over a level or mini-game that was lost: the level-failed sound, a heading
// that says why (the layout's text, or its "sunktext" over a ship that went
// down), and the choice of trying again or going to the main menu.
class CGameOver : public CGameStateImpl, public CClickSink
{
public:
    explicit CGameOver(const wchar_t* stateName);

    bool Load() override;
    void Enter() override;
    void Exit() override;
    void Release() override {}

    void OnClick(const wchar_t* name) override;

    void Show(bool show);

private:
    CImageWidget m_background;
    CButtonWidget m_restartButton;
    CButtonWidget m_mainMenuButton;
    CTextWidget m_heading;
    QuorrelGames::qeString m_outOfTimeHeading;
    QuorrelGames::qeString m_sunkHeading;
};
