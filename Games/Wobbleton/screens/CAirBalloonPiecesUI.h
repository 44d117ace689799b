#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "foundation/IGUIEventSink.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "platform/Utils/qeString.h"

class CAirBalloonPieces;

// The panels of the air-balloon games: the entry panel (background, heading,
// three lines of description, start and main-menu buttons), the exit panel
// (background, heading, a line of description and the next-level button,
// offered 2000 ms after the panel appears) and, during play, the item icon
// and counter. The backgrounds and texts are named by each variant.
class CAirBalloonPiecesUI : public IGUIEventSink, public IGameTimerSink
{
public:
    // The names of the variant's own widgets, in the order of the fields.
    struct stNames
    {
        const wchar_t* entryBackground;
        const wchar_t* exitBackground;
        const wchar_t* entryHeading;
        const wchar_t* entryDescription1;
        const wchar_t* entryDescription2;
        const wchar_t* entryDescription3;
        const wchar_t* exitHeading;
        const wchar_t* exitDescription1;
    };

    CAirBalloonPiecesUI();
    virtual ~CAirBalloonPiecesUI();
    CAirBalloonPiecesUI(const CAirBalloonPiecesUI&) = delete;
    CAirBalloonPiecesUI& operator=(const CAirBalloonPiecesUI&) = delete;

    void SetNames(const stNames& names);
    // Binds the images, the buttons and the texts; false at the first that
    // cannot be made.
    bool Init(CAirBalloonPieces* owner);
    // The entry panel, the exit panel or neither.
    void ShowPanel(bool show, bool entry);
    // The icon and "count/goal".
    void ShowCounter(bool show, int count, int goal);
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
    CAirBalloonPieces* m_owner;
    CImageWidget m_entryBackground;
    CImageWidget m_exitBackground;
    CImageWidget m_itemIcon;
    CButtonWidget m_startButton;
    CButtonWidget m_mainMenuButton;
    CButtonWidget m_nextLevelButton;
    CTextWidget m_itemCounter;
    CTextWidget m_entryHeading;
    CTextWidget m_entryDescription1;
    CTextWidget m_entryDescription2;
    CTextWidget m_entryDescription3;
    CTextWidget m_exitHeading;
    CTextWidget m_exitDescription1;
    QuorrelGames::qeString m_entryBackgroundName;
    QuorrelGames::qeString m_exitBackgroundName;
    QuorrelGames::qeString m_entryHeadingName;
    QuorrelGames::qeString m_entryDescription1Name;
    QuorrelGames::qeString m_entryDescription2Name;
    QuorrelGames::qeString m_entryDescription3Name;
    QuorrelGames::qeString m_exitHeadingName;
    QuorrelGames::qeString m_exitDescription1Name;
    bool m_shown;
    int m_nextLevelTimer; // -1: none
};
