#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/screens/CClickSink.h"

// The closing screen of the story, reached as a step of it: a heading, the
// island's blocks stacked under the sun, a line to close the story and one
// button back to the main menu.
class CGameComplete : public CGameStateImpl, public CClickSink
{
public:
    explicit CGameComplete(const wchar_t* stateName);

    bool Load() override;
    void Enter() override;
    void Exit() override;
    void Release() override {}

    void OnClick(const wchar_t* name) override;

private:
    void Show(bool show);

    CImageWidget m_background;
    CImageWidget m_fadeBackground;
    CImageWidget m_picture;
    CTextWidget m_heading;
    CTextWidget m_words;
    CButtonWidget m_mainMenuButton;
};
