#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/screens/CClickSink.h"

class CCrazyCollects;

// The panels of the crazy collects over a fading background: the entry
// panel (background, text, start and main-menu buttons) and the exit panel
// (background, text, main-menu and next-level buttons). No cue, no wait.
class CCrazyCollectsUI : public CClickSink
{
public:
    CCrazyCollectsUI();
    virtual ~CCrazyCollectsUI() = default;
    CCrazyCollectsUI(const CCrazyCollectsUI&) = delete;
    CCrazyCollectsUI& operator=(const CCrazyCollectsUI&) = delete;

    // Binds the images, the buttons and the texts; false at the first that
    // cannot be made.
    bool Init(CCrazyCollects* owner);
    void ShowPanel(bool show, bool entry);
    void Release() {}

    void OnClick(const wchar_t* name) override;

private:
    CCrazyCollects* m_owner;
    CImageWidget m_fadeBackground;
    CImageWidget m_entryBackground;
    CImageWidget m_exitBackground;
    CButtonWidget m_startButton;
    CButtonWidget m_entryMainMenuButton;
    CButtonWidget m_exitMainMenuButton;
    CButtonWidget m_nextLevelButton;
    CTextWidget m_entryText;
    CTextWidget m_exitText;
};
