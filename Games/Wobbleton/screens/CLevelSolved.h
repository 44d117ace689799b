#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CClickSink.h"

// Over a solved story level that has a collect rain to offer: "go" starts a
// countdown of images, at whose last image the rain begins; when the
// countdown ends the screen closes and the stage runs the rain against its
// own time limit. The other button leads to the main menu, with the level's
// progress saved as the level-complete screen saves it.
class CLevelSolved : public CGameStateImpl, public CClickSink, public IGameTimerSink
{
public:
    explicit CLevelSolved(const wchar_t* stateName);
    ~CLevelSolved() override;

    bool Load() override;
    void Enter() override;
    void Exit() override;
    void Release() override {}

    void OnClick(const wchar_t* name) override;

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int timerId) override;

    void NextCountdownImage();

    bool IsRaining() const { return m_rainStarted; }

private:
    void ShowPanel(bool show);
    void StartRain();

    CImageWidget m_background;
    CImageWidget m_fadeBackground;
    CImageWidget m_countdown;
    CButtonWidget m_goButton;
    CButtonWidget m_menuButton;
    // Says that the level is solved.
    CTextWidget m_heading;
    int m_countdownTimer;
    int m_imageCount;
    int m_nextImage;
    int m_countdownDuration;
    int m_rainDuration;
    // The rain of this countdown has started: it starts once, at the last
    // image or at the latest when the countdown ends.
    bool m_rainStarted;
};
