#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "platform/base/Utils/qeString.h"

// Closes a story level: records the progress in the player store, plays the
// level-solved sound and offers the next step of the story and, except after
// the last level of a sector, the main menu.
class CLevelComplete : public CGameStateImpl, public CClickSink
{
public:
    explicit CLevelComplete(const wchar_t* stateName);

    bool Load() override;
    void Enter() override;
    void Exit() override;
    void Release() override {}

    void OnClick(const wchar_t* name) override;

    void Show(bool show);

private:
    CImageWidget m_background;
    CButtonWidget m_nextButton;
    CButtonWidget m_mainMenuButton;
    CTextWidget m_heading;
    CTextWidget m_description;
    // The description after a save that succeeded, and after one that failed.
    QuorrelGames::qeString m_savedText;
    QuorrelGames::qeString m_notSavedText;
};
