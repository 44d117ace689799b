#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CRouteKit.h"
#include "foundation/CTextWidget.h"
#include "foundation/IRouteKitSink.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

// A cut scene between levels: a slide show of images that travel together
// along routes run one after the other, a heading and a description on one
// chosen image, subtitles timed from the start with a narration, a soundtrack
// and a skip button. When its time is up or the player skips, the scene is
// recorded and the game goes on to the world map, the main menu or the next
// step of the story.
//
// Section "Scenes" maps "cutscene<id>" (the id the level manager chose) to a
// scene name; "cutscene.<name>" holds the scene: "moveToWorldMap" (default
// on), "moveToMainMenu", "showTitlesOnFrame" (the image, from 1, that carries
// the titles), "subtitle1"... with "subtitleplaypoints" (ms from the start,
// one each), "soundtrack", "soundnarration", "duration" (ms), the routes
// "path1"... and the image widgets "image1"..., "heading" and "description".
// Image i shows for the duration of route i; images past the last route stay
// until the scene ends.
class CCutScene : public CGameStateImpl, public IGameTimerSink, public IRouteKitSink, public CClickSink
{
public:
    explicit CCutScene(const wchar_t* stateName);
    ~CCutScene() override;

    bool Load() override;
    void Enter() override;
    void Exit() override;
    void Update(float dt) override;
    void Release() override;

    void OnTimerProgress(int, int, int) override {}
    void OnTimerComplete(int timerId) override;

    void OnStarted(IRouteKit*) override {}
    void OnProgress(IRouteKit* route, float t) override;
    void OnFinished(IRouteKit* route) override;

    void OnClick(const wchar_t* name) override;

    // Records the scene and moves on; only the first call acts.
    void Finish();
    void ShowWidgets(bool show);
    void StartNextRoute();
    void AdvanceImages();
    void UpdateSubtitles();

    int GetCurrentImage() const { return m_currentImage; }
    int GetImageCount() const { return m_images.GetSize(); }
    int GetRouteCount() const { return m_routes.GetSize(); }
    // The route running or last run; the routes before it have finished.
    int GetCurrentRoute() const { return m_currentRoute; }
    int GetDuration() const { return m_duration; }
    int GetFinishTimer() const { return m_finishTimer; }
    bool IsNarrationStarted() const { return m_narrationStarted; }
    int GetSubtitlesLeft() const { return m_subtitles.GetSize(); }

private:
    bool LoadContent(const wchar_t* section);
    bool LoadRoutes(const wchar_t* section);
    bool LoadImages(const wchar_t* section);
    bool BindSkipButton();
    void ShowTitles(bool show);

    int m_finishTimer; // -1: none
    int m_currentImage;
    int m_showTitlesOnFrame;      // from 1
    int m_duration;               // ms
    unsigned m_imageSwitchTick;   // 0: no more switching
    unsigned m_subtitleStartTick; // 0: not entered
    // Sized once while empty and never grown or shortened: the objects know
    // their wrappers by address. A finished route stays, inert, until the
    // scene goes.
    QuorrelGames::qeArray<CRouteKit, const CRouteKit&> m_routes;
    QuorrelGames::qeArray<CImageWidget, const CImageWidget&> m_images;
    QuorrelGames::qeArray<int, int> m_routeDurations; // ms, route i at index i
    CButtonWidget m_skipButton;
    QuorrelGames::qeString m_section;
    QuorrelGames::qeString m_soundtrack;
    QuorrelGames::qeString m_narration;
    int m_currentRoute;
    bool m_nextRoutePending;
    bool m_moveToWorldMap;
    bool m_moveToMainMenu;
    bool m_narrationStarted;
    bool m_finishing; // Finish has acted
    // A shade over whatever scene lies behind, under the pictures and the
    // words, so the pale words read on a pale sky too.
    CImageWidget m_background;
    CTextWidget m_subtitleText;
    CTextWidget m_headingText;
    CTextWidget m_descriptionText;
    QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&> m_subtitles;
    QuorrelGames::qeArray<int, int> m_subtitlePlayPoints; // ms from the start
};
