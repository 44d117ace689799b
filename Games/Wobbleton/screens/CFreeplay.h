#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "Games/Wobbleton/screens/CFreeplayPage.h"
#include "platform/base/Utils/qeArray.h"

// Free play: single puzzles outside the story, eight to a page, one page for
// each story sector; the pages unlocked in the story can be browsed. A click
// on a level shows the loading screen and starts it a second later.
class CFreeplay : public CGameStateImpl, public CClickSink, public IGameTimerSink
{
public:
    static const int LEVELS_PER_PAGE = 8;

    explicit CFreeplay(const wchar_t* stateName);
    ~CFreeplay() override;

    bool Load() override;
    void Enter() override;
    void Exit() override;
    void Release() override;

    void OnClick(const wchar_t* name) override;

    void OnTimerProgress(int, int, int) override {}
    void OnTimerComplete(int timerId) override;

    void Show(bool show);
    // Turns by delta pages within the unlocked ones and shows the one reached.
    void ChangePage(int delta);
    // The level of slot slotNumber (from 1) of the current page.
    void StartLevel(int slotNumber);

    int GetCurrentPage() const { return m_currentPage; }
    int GetPageCount() const { return m_pages.GetSize(); }
    int GetChosenLevel() const { return m_chosenLevel; }

private:
    bool LoadPages();

    // Sized once and never grown: each page's widgets are bound in place.
    QuorrelGames::qeArray<CFreeplayPage, const CFreeplayPage&> m_pages;
    CButtonWidget m_previousButton;
    CButtonWidget m_nextButton;
    CButtonWidget m_menuButton;
    CImageWidget m_loadingScreen;
    int m_currentPage;
    int m_startTimer;
    int m_chosenLevel;
};
