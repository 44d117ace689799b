#pragma once

#include "foundation/CImageWidget.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "platform/base/Utils/qeArray.h"

// The first screen of every run: the splash images one after another, each
// appearing after a pause, staying a while and disappearing, with the mouse
// cursor hidden; then the main menu. Nothing the player does shortens it.
class CGameLogos : public CGameStateImpl, public IGameTimerSink
{
public:
    explicit CGameLogos(const wchar_t* stateName);
    ~CGameLogos() override;

    // Binds a logo for each splash image whose file exists; false without a
    // splash list or when a splash widget is missing.
    bool Load() override;
    void Enter() override;
    void Exit() override;
    void Release() override;

    void OnTimerProgress(int, int, int) override {}
    void OnTimerComplete(int timerId) override;

    int GetLogoCount() const { return m_logos.GetSize(); }
    CImageWidget& GetLogo(int index) { return m_logos[index]; }

private:
    // The pause before the current logo shows.
    void StartLogo();
    void StopTimers();

    // Bound in place and never moved: a widget knows its wrapper by address.
    QuorrelGames::qeArray<CImageWidget, const CImageWidget&> m_logos;
    int m_appearTimer;
    int m_disappearTimer;
    int m_showTimer;
    int m_current;
    int m_fadeDuration;
    int m_waitDuration;
};
