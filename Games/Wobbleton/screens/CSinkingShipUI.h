#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "foundation/IGUIEventSink.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "platform/Utils/qeString.h"

class CSinkingShip;

// The panels of the sinking and the flooding ship: the entry panel
// (background, heading, description, start and main-menu buttons) and the
// exit panel (background, heading, description and the next-level button,
// offered 2000 ms after the panel appears). The backgrounds and texts are
// the sinking ship's unless the flooding ship names its own.
class CSinkingShipUI : public IGUIEventSink, public IGameTimerSink
{
public:
    struct stNames
    {
        const wchar_t* entryBackground;
        const wchar_t* exitBackground;
        const wchar_t* entryHeading;
        const wchar_t* entryDescription;
        const wchar_t* exitHeading;
        const wchar_t* exitDescription;
    };

    CSinkingShipUI();
    virtual ~CSinkingShipUI();
    CSinkingShipUI(const CSinkingShipUI&) = delete;
    CSinkingShipUI& operator=(const CSinkingShipUI&) = delete;

    void SetNames(const stNames& names);
    // Binds the images, the buttons and the texts; false at the first that
    // cannot be made.
    bool Init(CSinkingShip* owner);
    // The entry panel, the exit panel or neither.
    void ShowPanel(bool show, bool entry);
    bool IsShown() const { return m_shown; }
    // Stops the next-level wait, which would call a panel that is gone.
    void Release();

    void OnClick(const wchar_t* name) override;
    void OnHover(const wchar_t*, bool) override {}
    void OnPress(const wchar_t*, bool, int) override {}
    void OnDrag(const wchar_t*, int, int) override {}

    void OnTimerProgress(int, int, int) override {}
    void OnTimerComplete(int timerId) override;

    int GetNextLevelTimer() const { return m_nextLevelTimer; }

private:
    CSinkingShip* m_owner;
    CImageWidget m_entryBackground;
    CImageWidget m_exitBackground;
    CButtonWidget m_startButton;
    CButtonWidget m_mainMenuButton;
    CButtonWidget m_nextLevelButton;
    CTextWidget m_entryHeading;
    CTextWidget m_entryDescription;
    CTextWidget m_exitHeading;
    CTextWidget m_exitDescription;
    QuorrelGames::qeString m_entryBackgroundName;
    QuorrelGames::qeString m_exitBackgroundName;
    QuorrelGames::qeString m_entryHeadingName;
    QuorrelGames::qeString m_entryDescriptionName;
    QuorrelGames::qeString m_exitHeadingName;
    QuorrelGames::qeString m_exitDescriptionName;
    bool m_shown;
    int m_nextLevelTimer; // -1: none
};
